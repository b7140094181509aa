/*
 * Plays the friends screens through from the map: accept an invite, scan a code on the add screen,
 * return to the list and remove a friend. LateUpdate waits for a quiet map and calls Open, which
 * installs the observers and pushes the list; from then on Advance checks the current step each
 * frame. Observers only set flags, and Wait clears them on entering a step. Wait therefore comes
 * before the action whose answer the step needs. m_stopAt ends the run early for the shorter
 * variants.
 */
#include "roads/social/FriendsRoad.h"

#include "app/common/AppLog.h"
#include "app/common/CameraImageFile.h"
#include "boot/IAuthManager.h"
#include "boot/services/IQRCodeManager.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/constants/UIScreenConst.h"
#include "engine/DeviceCameras.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Texture2D.h"
#include "engine/ui/Button.h"
#include "roads/base/PopupScreensWatch.h"
#include "roads/base/ShownButtons.h"
#include "social/friends/AddFriendScreenController.h"
#include "social/friends/FriendsListScreenController.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/api/UIScreenData.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/screens/Prompts.h"
#include "ui/screens/api/PromptEvents.h"

#include <algorithm>
#include <optional>

namespace Ruvadi::App
{
namespace
{

namespace Elements = UI::Framework;
using Core::Constants::UIScreenConst;
using Social::Friends::AddFriendScreenController;
using Social::Friends::FriendsListScreenController;
using Social::Friends::FriendSubController;
constexpr const char* kObjectName = "[friends-road]";

// Gives null in three cases alike: no UI manager, no controller under the id, or a controller of
// another type. Callers test one pointer for all of them.
template <class Controller> Controller* Find(const char* id)
{
    const auto* ui = Core::Singleton<Elements::IUIManager>::Get(); // none before the UI manager starts
    return ui != nullptr ? dynamic_cast<Controller*>(ui->GetController(id)) : nullptr;
}

FriendsListScreenController* List()
{
    return Find<FriendsListScreenController>(FriendsListScreenController::_controllerId);
}

AddFriendScreenController* AddFriend()
{
    return Find<AddFriendScreenController>(AddFriendScreenController::_controllerId);
}

bool CurrentIs(std::string_view screenId)
{
    const auto current = Core::Singleton<Elements::IUIManager>::Require().CurrScreen();
    return current != nullptr && current->ScreenId() == screenId;
}

// A tap on the button as its view control reports one.
void Tap(Elements::ButtonElement& button)
{
    button.OnInteraction(button.FullId(), Elements::InteractionType::Click);
}

// Counts the rows that are not invites. The steps compare this number before and after an action
// to see that a friend was really added or removed.
std::size_t FriendRows(const FriendsListScreenController& list)
{
    return static_cast<std::size_t>(
        std::ranges::count_if(list.Rows(), [](const auto& row) { return !row->IsInvite(); }));
}

std::string KeyOf(const std::optional<Elements::LocaleWrapper>& text, const std::string& literal)
{
    // A literal text wins over a locale key and is quoted to tell them apart. With neither, the
    // result is "-".
    if (!literal.empty())
        return "\"" + literal + "\"";
    return text ? text->Key : std::string("-");
}

} // namespace

void FriendsRoad::Attach(Engine::Runtime& runtime, const AppOptions& options)
{
    // The component is created even without the option and then finished at once. The constructor
    // is told which of the two cases it is.
    auto& road = runtime.CreateObject(kObjectName, &runtime.PersistentScene())
                     .AddComponent<FriendsRoad>(options.Friends.empty() ? Asked::No : Asked::Yes);
    if (options.Friends.empty())
        return road.Finish();
    // m_stopAt names the step that Wait must not enter. "list" thus ends once the invite is
    // accepted, and "add" once the add screen is up. Any other value leaves m_stopAt untouched.
    if (options.Friends == "list")
        road.m_stopAt = Step::WaitForAddScreen;
    else if (options.Friends == "add")
        road.m_stopAt = Step::WaitForInvite;
}

void FriendsRoad::Open()
{
    // Guests are turned away before any observer is set or screen pushed, and the refusal is
    // logged as the result of the run.
    if (Core::Singleton<Boot::IAuthManager>::Require().IsLoggedInUsingGuestLogin())
    {
        AppLog().Info("friends: refused (guest login)");
        Finish();
        return;
    }
    auto* list = List();
    auto* add = AddFriend();
    // The pointers are tested first, so HasElements and Scanner are called only on controllers
    // that exist.
    if (list == nullptr || add == nullptr || !list->HasElements() || add->Scanner() == nullptr)
    {
        FinishWithLine("friends: the friends screens are not there");
        return;
    }
    // Installed before the push below, so a rebuild that the opening itself causes is already
    // seen.
    list->SetRebuildObserver([this](const std::string& line) { OnRebuilt(line); });
    add->SetObserver({.Scanned = [](const std::string& code) { AppLog().Info("add friend: scanned \"{0}\"", code); },
                      .Answered =
                          [this](const std::string& code, const std::string& result)
                      {
                          AppLog().Info("add friend: invite {0} -> {1}", code, result);
                          m_answered = true;
                      }});
    // Remembers the latest prompt, so that the invite's answer can later be closed by its own
    // data. A null prompt is stored too, but not logged.
    m_events = Core::StaticCh<UI::Screens::EvtOpenPrompt>::Subscribe(
        [this](const UI::Screens::EvtOpenPrompt& e)
        {
            m_lastPrompt = e.Data;
            if (e.Data != nullptr)
                AppLog().Info("prompt: {0} / {1}", KeyOf(e.Data->Header, e.Data->HeaderLiteral),
                              KeyOf(e.Data->Description, e.Data->DescriptionLiteral));
        });
    // Must come before the push: Wait clears m_rebuilt, and called afterwards it could wipe out a
    // rebuild the push had just reported, leaving the step to time out.
    Wait(Step::WaitForRows);
    Core::Singleton<Elements::IUIManager>::Require().Push(std::make_shared<Elements::UIScreenData>(
        std::string(UIScreenConst::FriendsId), Elements::UIScreenData::ContextMap{}, true, std::nullopt, false,
        std::string()));
}

void FriendsRoad::OnRebuilt(const std::string& line)
{
    AppLog().Info("{0}", line);
    m_rebuilt = true;
}

// Enters a step with a new frame count and cleared flags, or finishes the road if the step is the
// one to stop at. In that case m_step stays as it was, so a caller that may meet the stop step
// must check Finished() before it acts.
void FriendsRoad::Wait(Step step)
{
    if (step == m_stopAt)
        return Finish();
    m_step = step;
    m_frames = 0;
    m_rebuilt = false;
    m_answered = false;
}

void FriendsRoad::LateUpdate()
{
    if (Finished())
        return;
    if (m_step == Step::WaitForMap)
    {
        // List() is tested here as well, so the road does not open until the list controller is
        // registered.
        if (!Landed() || FightHoldsTheScreens() || !CurrentIs(UIScreenConst::MapId) || List() == nullptr)
            return;
        // The map's own prompts and the popup sequence go first: the screens open over a quiet map. A popup no one
        // reads on every run the player closes.
        // A popup in the way is one the popup sequence shows, which the settling counts as busy.
        const bool inTheWay = CloseThePopupInTheWay();
        // A popup found in this frame holds the opening back even if the prompts count as settled,
        // so the screens open in a later frame at the earliest.
        if (PromptsSettledFor(kPromptsSettleFrames) && !inTheWay)
            Open();
        return;
    }
    // The count restarts with each step, so the limit is for one step and not for the whole run.
    // The line gives the step as its number in the enum.
    if (++m_frames > kAnswerFrames)
    {
        FinishWithLine(Core::Format("friends: step {0} was not answered", static_cast<int>(m_step)));
        return;
    }
    Advance();
}

void FriendsRoad::Advance()
{
    // Looked up anew each frame and never stored, so a controller that goes away ends the run
    // instead of leaving an old pointer in use.
    auto* screen = List();
    if (screen == nullptr)
    {
        FinishWithLine("friends: the friends list went away");
        return;
    }
    auto& list = *screen;
    switch (m_step)
    {
    case Step::WaitForRows:
    {
        // Both are needed: rows that have been rebuilt, and the friends screen on top, since the
        // tap below is meant for a screen that shows.
        if (!m_rebuilt || !CurrentIs(UIScreenConst::FriendsId))
            return;
        const auto invite = std::ranges::find_if(list.Rows(), [](const auto& row) { return row->IsInvite(); });
        if (invite == list.Rows().end())
        {
            FinishWithLine("friends: no invite to accept");
            return;
        }
        // Taken before the tap, because the rows may change as soon as the invite is accepted.
        m_friendsBefore = FriendRows(list);
        Wait(Step::WaitForAccept);
        Tap((*invite)->AcceptButton());
        return;
    }
    case Step::WaitForAccept:
        // A rebuild alone does not prove the accept. With 3 friends before, the step waits for at
        // least 4, and m_rebuilt stays set while it waits, so a later growth still counts.
        if (!m_rebuilt || FriendRows(list) <= m_friendsBefore)
            return;
        Wait(Step::WaitForAddScreen);
        // In the "list" variant Wait has just finished the road, and the add screen must not be
        // opened.
        if (!Finished())
            Tap(*list.AddFriendButton());
        return;
    case Step::WaitForAddScreen:
    {
        if (!CurrentIs(UIScreenConst::AddFriendId))
            return;
        // Handled before Wait, which would finish the road at this step without setting the blank
        // picture.
        if (m_stopAt == Step::WaitForInvite)
        {
            // The picture's camera looks at a blank page: nothing to decode, so no invite covers the screen.
            GetRuntime().Extension<Engine::DeviceCameras>().SetSource(Engine::DeviceCameras::StillImage(CodeOnWhite(
                Core::Singleton<Boot::Services::IQRCodeManager>::Require(), "", kCameraWidth, kCameraHeight)));
            Finish();
            return;
        }
        // Clears m_answered before the camera gets the code, so an answer to this scan cannot be
        // lost.
        Wait(Step::WaitForInvite);
        if (!Finished())
            GetRuntime().Extension<Engine::DeviceCameras>().SetSource(Engine::DeviceCameras::StillImage(
                CodeOnWhite(Core::Singleton<Boot::Services::IQRCodeManager>::Require(), kScannedCode, kCameraWidth,
                            kCameraHeight)));
        return;
    }
    case Step::WaitForInvite:
        // The flag is set for whatever result the invite had; the result itself is only logged.
        if (!m_answered)
            return;
        // Only the answer's own prompt: another feature's prompt stays for its own road.
        Core::StaticCh<UI::Screens::EvtClosePrompt>::Send(UI::Screens::EvtClosePrompt{.Prompt = m_lastPrompt});
        // Entered before Pop, so a rebuild of the list caused by the return is counted for the new
        // step.
        Wait(Step::WaitForListAgain);
        Core::Singleton<Elements::IUIManager>::Require().Pop(false);
        return;
    case Step::WaitForListAgain:
    {
        if (!m_rebuilt || !CurrentIs(UIScreenConst::FriendsId))
            return;
        // Picks the first friend in list order, which need not be the one accepted earlier.
        const auto friendRow = std::ranges::find_if(list.Rows(), [](const auto& row) { return !row->IsInvite(); });
        if (friendRow == list.Rows().end())
        {
            FinishWithLine("friends: no friend to remove");
            return;
        }
        // Counted again, because the number from before the accept is out of date by now.
        m_friendsBefore = FriendRows(list);
        Wait(Step::WaitForConfirm);
        Tap((*friendRow)->RemoveButton());
        return;
    }
    // Tried again each frame until PressShown reports success, so the prompt may take some frames
    // to appear, within the step's limit.
    case Step::WaitForConfirm:
        // The confirmation's own button, pressed on the prompt screen as a tap does once it shows.
        if (PressShown(GetRuntime(), PopupScreensShown::kPromptFirstButton))
            Wait(Step::WaitForRemove);
        return;
    case Step::WaitForRemove:
        // The last step mirrors the accept: with 4 friends before, the road ends when a rebuilt
        // list holds 3 or fewer.
        if (m_rebuilt && FriendRows(list) < m_friendsBefore)
            Finish();
        return;
    // LateUpdate deals with this step before it calls Advance, so the case only completes the
    // switch over the enum.
    case Step::WaitForMap:
        return;
    }
}

} // namespace Ruvadi::App
