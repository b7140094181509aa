// The road's "friend" entry of --crossgame (roads/contacts/CrossGameRoad.h): the friend profile of the fixture's friend
// Quill, opened as a host opens it, and a scripted player who, once the profile shows, reads it, gives the friend a
// nickname in its settings, sends the first game invite it offers and closes the profile. Lines:
// `crossgame: friend profile: online true|false, G games, can invite N` when the profile is first shown,
// `crossgame: nickname modal shown, nickname typed` once the nickname's modal has opened and the player has typed
// into it, `crossgame: nickname -> SUCCESS|FAILURE` when the nickname's request has ended, `crossgame: game invite KEY
// -> SUCCESS|FAILURE` when the invite's has (or `crossgame: game invite none` when none is offered), then the host's
// `crossgame: closed, blocker N`.
#include "contacts/crossgame/ChangeNicknameModalController.h"
#include "contacts/crossgame/CrossGameScreenKit.h"
#include "contacts/crossgame/FriendCorvaneProfileGuiController.h"
#include "contacts/crossgame/FriendProfileSettingGuiController.h"
#include "contacts/crossgame/FriendProfileTemplates.h"
#include "contacts/crossgame/GameLinkWidgets.h"
#include "contacts/crossgame/MessageModalController.h"
#include "core/Format.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/ui/InputField.h"
#include "roads/contacts/CrossGameRoad.h"

#include <memory>
#include <optional>
#include <string>

namespace Ruvadi::App
{
namespace
{

namespace CrossGame = Corvane::Platform::CrossGameSocial;
using CrossGame::FriendCorvaneProfileGuiController;

// The fixture's friend (plugin/fakegame/data/SocialAccounts.txtpb) and the nickname the player gives them.
constexpr const char* kFriendAccountId = "cvx-9102";
constexpr const char32_t* kNickname = U"Quilly";
// The frames the player looks at a screen once it has opened, before acting on it (so a picture taken
// --screenshot-after frames after a line shows the screen at rest).
constexpr int kLookFrames = 10;

// What the scripted player does next, in order.
enum class Phase
{
    WaitForProfile,
    OpenSettings,
    OpenNickname,
    Submit,
    WaitForNickname,
    CloseSettings,
    WaitForReload,
    SendInvite,
    WaitForInvite,
    CloseProfile,
    WaitForClose,
};

struct FriendScript
{
    Engine::WeakRef<FriendCorvaneProfileGuiController> Screen;
    Phase Now = Phase::WaitForProfile;
    std::optional<std::string> NicknameFailure; // set once the nickname's request has ended
    std::optional<std::string> InviteFailure;   // likewise for the invite
    std::optional<int> BlockerAtClose;          // the blocker's count when the close completed
    int LoadsBeforeSettingsClosed = 0;
    int Looked = 0; // frames the player has looked at the screen of the phase

    // Whether the player has looked long enough at the opened screen; counts the frame otherwise.
    bool LookedAt(const Corvane::Platform::GuiFrameworkCommon::GuiController* screen)
    {
        if (screen == nullptr ||
            screen->CurrentState() != Corvane::Platform::GuiFrameworkCommon::TransitionState::OpenComplete)
            return false;
        if (Looked < kLookFrames)
        {
            ++Looked;
            return false;
        }
        Looked = 0;
        return true;
    }
};

std::string Outcome(const std::string& failure)
{
    return failure.empty() ? std::string("SUCCESS") : Core::Format("FAILURE ({0})", failure);
}

// The screen shows and takes input: opened, loaded, nothing blocking.
bool Settled(const FriendCorvaneProfileGuiController& screen)
{
    return screen.CurrentState() == Corvane::Platform::GuiFrameworkCommon::TransitionState::OpenComplete &&
           screen.LastShown().has_value() && screen.BlockerCount() == 0;
}

void Play(CrossGameHost& host, const std::shared_ptr<FriendScript>& shared)
{
    FriendScript& script = *shared;
    const std::weak_ptr<FriendScript> weak = shared;
    auto* screen = script.Screen.Get();
    if (screen == nullptr)
    {
        if (script.BlockerAtClose)
            host.Closed(*script.BlockerAtClose);
        else
            host.Fail("the friend profile went before its close completed");
        return;
    }
    auto* settings = screen->SettingsScreen();
    switch (script.Now)
    {
    case Phase::WaitForProfile:
        if (!Settled(*screen))
            return;
        // The line comes as the profile shows, the player looks at it before the next step.
        CrossGameHost::Print(Core::Format("friend profile: online {0}, {1} games, can invite {2}",
                                          screen->LastShown()->Online ? "true" : "false", screen->LastShown()->Games,
                                          screen->LastShown()->InviteAppKeys.size()));
        script.Now = Phase::OpenSettings;
        return;
    case Phase::OpenSettings:
        if (!script.LookedAt(screen))
            return;
        screen->OpenSettings();
        script.Now = Phase::OpenNickname;
        return;
    case Phase::OpenNickname:
    {
        if (!script.LookedAt(settings))
            return;
        auto* button = settings->GetFields().ChangeNickname.Get();
        if (button == nullptr || !button->Owner().ActiveInHierarchy())
        {
            host.Fail("the friend settings show no nickname button");
            return;
        }
        button->SetOnSubmitFinished(
            [weak](const std::string& failure)
            {
                if (const auto live = weak.lock())
                    live->NicknameFailure = failure;
            });
        button->OpenChangeNicknameModal();
        script.Now = Phase::Submit;
        return;
    }
    case Phase::Submit:
    {
        auto* button = settings != nullptr ? settings->GetFields().ChangeNickname.Get() : nullptr;
        auto* modal = button != nullptr ? button->OpenModal() : nullptr;
        if (modal == nullptr ||
            modal->CurrentState() != Corvane::Platform::GuiFrameworkCommon::TransitionState::OpenComplete)
            return;
        auto* input = modal->GetFields().NicknameInput.Get();
        if (input != nullptr && input->GetText().empty())
        {
            for (const char32_t* c = kNickname; *c != 0; ++c)
                input->Type(*c);
            CrossGameHost::Print("nickname modal shown, nickname typed");
        }
        if (!script.LookedAt(modal))
            return; // the player looks at the typed nickname before OK
        modal->SubmitNickname();
        script.Now = Phase::WaitForNickname;
        return;
    }
    case Phase::WaitForNickname:
    {
        if (!script.NicknameFailure)
            return;
        auto* button = settings != nullptr ? settings->GetFields().ChangeNickname.Get() : nullptr;
        // A success closes the modal; the settings read the profile again.
        if (button != nullptr && button->OpenModal() != nullptr && script.NicknameFailure->empty())
            return;
        if (screen->BlockerCount() != 0)
            return;
        CrossGameHost::Print(Core::Format("nickname -> {0}", Outcome(*script.NicknameFailure)));
        if (auto* modal = button != nullptr ? button->OpenModal() : nullptr)
            modal->Close(); // a refused nickname leaves its modal open
        script.Now = Phase::CloseSettings;
        return;
    }
    case Phase::CloseSettings:
        if (settings == nullptr || settings->GetFields().ChangeNickname.Get()->OpenModal() != nullptr)
            return;
        script.LoadsBeforeSettingsClosed = screen->LoadsStarted();
        settings->Close(); // the profile reloads
        script.Now = Phase::WaitForReload;
        return;
    case Phase::WaitForReload:
        if (settings != nullptr || screen->LoadsStarted() == script.LoadsBeforeSettingsClosed || !Settled(*screen))
            return;
        script.Now = Phase::SendInvite;
        return;
    case Phase::SendInvite:
    {
        auto* invites = screen->GetFields().SendGameInviteWidget.Get();
        const auto items = invites != nullptr && invites->Owner().ActiveInHierarchy()
                               ? invites->SendGameInviteItems()
                               : std::vector<CrossGame::Internal::SendGameInviteItem*>();
        if (items.empty() || items.front() == nullptr)
        {
            CrossGameHost::Print("game invite none");
            script.Now = Phase::CloseProfile;
            return;
        }
        invites->SetOnSendFinished(
            [weak](const std::string& appKey, const std::string& failure)
            {
                CrossGameHost::Print(Core::Format("game invite {0} -> {1}", appKey, Outcome(failure)));
                if (const auto live = weak.lock())
                    live->InviteFailure = failure;
            });
        items.front()->OnClick();
        script.Now = Phase::WaitForInvite;
        return;
    }
    case Phase::WaitForInvite:
    {
        if (!script.InviteFailure || screen->BlockerCount() != 0)
            return;
        // The success message: the player reads it and closes it.
        auto* invites = screen->GetFields().SendGameInviteWidget.Get();
        if (auto* message = invites != nullptr ? invites->OpenMessage() : nullptr)
        {
            if (script.LookedAt(message))
                message->ClickClose();
            return;
        }
        script.Now = Phase::CloseProfile;
        return;
    }
    case Phase::CloseProfile:
        screen->Close();
        script.Now = Phase::WaitForClose;
        return;
    case Phase::WaitForClose:
        return; // the close-complete step destroys the screen; the next frame ends the entry
    }
}

} // namespace

void RunCrossGameFriend(CrossGameHost& host)
{
    auto& runtime = host.Runtime();
    auto* screen = CrossGame::Internal::MakeFrom<FriendCorvaneProfileGuiController>(
        runtime, CrossGame::Internal::FriendProfileTemplates::FriendProfile().get(), &host.ScreenParent());
    if (screen == nullptr)
    {
        host.Fail("the friend profile's document did not load");
        return;
    }
    auto script = std::make_shared<FriendScript>();
    script->Screen = Engine::MakeWeakRef(screen);
    auto callbacks = host.MakeCallbacks();
    const auto& services = host.Services();
    screen->Initialize(
        kFriendAccountId, services.RpcManager, services.DeviceManager, host.CallingAppKey(),
        std::move(callbacks.OnOpen), std::move(callbacks.OnOpenComplete), std::move(callbacks.OnClose),
        [onCloseComplete = std::move(callbacks.OnCloseComplete), weak = std::weak_ptr<FriendScript>(script)]
        {
            onCloseComplete();
            const auto live = weak.lock();
            auto* closed = live != nullptr ? live->Screen.Get() : nullptr;
            if (closed == nullptr)
                return;
            live->BlockerAtClose = closed->BlockerCount();
            closed->GetRuntime().Destroy(closed->Owner());
        },
        [] { CrossGameHost::Print("friend removed"); }, std::move(callbacks.OnError));
    screen->Open();
    host.EachFrame([&host, script] { Play(host, script); });
}

} // namespace Ruvadi::App
