// The road's "onboarding" entry of --crossgame (roads/contacts/CrossGameRoad.h): the three introductions of the social
// features one after the other, as a host would start them, with a scripted player:
// - the first introduction (not a minor): `crossgame: onboarding: N entries shown` once it is ready (0 when it has
//   nothing to show), then the continue button;
// - the online onboarding: `crossgame: online onboarding: page I of N` on each page; the status page's continue,
//   then the consent declined (`crossgame: online status consent -> OPT_OUT` from the decline callback);
// - the consent question alone: `crossgame: online toggle shown`, then confirmed (`... -> OPT_IN`);
// then `crossgame: tutorials completed [TYPES]` (the player's completed tutorial types read back from the social
// service) and `crossgame: closed, blocker N` (the blockers still held when the three screens had closed, summed).
// Each screen waits kFramesOnScreen frames once it (or its page) is on screen before the player acts, so a picture
// taken on its line shows it whole.
#include "contacts/crossgame/CrossGameScreenKit.h"
#include "contacts/crossgame/CrossGameServiceRegistry.h"
#include "contacts/crossgame/MultipleDisplayGuiController.h"
#include "contacts/crossgame/OnboardingGuiControllers.h"
#include "contacts/crossgame/OnboardingScreenTemplates.h"
#include "core/Format.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/WeakRef.h"
#include "protocol/runtime/EnumNames.h"
#include "roads/contacts/CrossGameRoad.h"
#include "social/api/ISocialService.h"
#include "social/client/OnboardingService.h"

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::App
{
namespace
{

namespace CrossGameSocial = Corvane::Platform::CrossGameSocial;
using CrossGameSocial::InitialOnboardingGuiController;
using CrossGameSocial::OnboardingEntryScreen;
using CrossGameSocial::OnlineOnboardingGuiController;
using CrossGameSocial::StandaloneOnlineToggleGuiController;
using CrossGameSocial::Internal::MakeFrom;
using CrossGameSocial::Internal::OnboardingScreenTemplates;
using CrossGameSocial::Internal::TransitionState;
using TutorialType = Corvane::Platform::SocialClientApis::IOnboardingService::TutorialType;

constexpr int kFramesOnScreen = 10;

enum class Stage
{
    Initial,
    Online,
    Standalone,
    Reading,
    Done,
};

struct OnboardingScript
{
    Stage Current = Stage::Initial;
    Engine::WeakRef<OnboardingEntryScreen> Screen; // the screen of the stage, once made
    bool Opened = false;                           // the host opened it (its Initialize answered true)
    bool Acted = false;                            // the player's last act on the current page is done
    bool CloseCompleted = false;
    int FramesShown = 0;
    int PageShown = -1; // the online onboarding's page last printed
    int BlockersHeld = 0;
    std::unique_ptr<CrossGameSocial::CrossGameServiceRegistry> Reader;
    std::unique_ptr<Corvane::Platform::SocialClientApis::OnboardingService> Tutorials;
};

std::string TypesText(const std::vector<TutorialType>& types)
{
    std::string text;
    for (const auto type : types)
    {
        if (!text.empty())
            text.append(", ");
        text.append(Protocol::EnumNameOrNumber(type));
    }
    return Core::Format("[{0}]", text);
}

// The host's callbacks with the script's own close flag.
CrossGameSocial::OnboardingScreenCallbacks CallbacksFor(const CrossGameHost& host,
                                                        const std::shared_ptr<OnboardingScript>& script)
{
    auto printed = host.MakeCallbacks();
    return {.OnOpen = printed.OnOpen,
            .OnClose = printed.OnClose,
            .OnOpenComplete = printed.OnOpenComplete,
            .OnCloseComplete =
                [script, onCloseComplete = printed.OnCloseComplete]
            {
                onCloseComplete();
                script->CloseCompleted = true;
            },
            .OnError = printed.OnError};
}

template <typename TScreen>
TScreen* MakeScreen(CrossGameHost& host, OnboardingScript& script,
                    const std::shared_ptr<Engine::ObjectTemplate>& screenTemplate)
{
    auto* screen = MakeFrom<TScreen>(host.Runtime(), screenTemplate.get(), &host.ScreenParent());
    script.Screen = Engine::MakeWeakRef<OnboardingEntryScreen>(screen);
    script.Opened = false;
    script.Acted = false;
    script.CloseCompleted = false;
    script.FramesShown = 0;
    script.PageShown = -1;
    if (screen == nullptr)
        host.Fail("an introduction's screen could not be made");
    return screen;
}

// Opens the screen after a true answer; a false one goes on to the next stage at once.
void OpenWhenReady(CrossGameHost& host, const std::shared_ptr<OnboardingScript>& script,
                   Corvane::Platform::Promises::Future<bool> ready, const char* what)
{
    ready
        .OnSucceeded(
            [script, what](bool show)
            {
                auto* screen = script->Screen.Get();
                if (screen == nullptr)
                    return;
                if (!show)
                {
                    CrossGameHost::Print(Core::Format("{0}: nothing to show", what));
                    script->CloseCompleted = true; // nothing was opened: the stage ends
                    return;
                }
                script->Opened = true;
                screen->Open();
            })
        .OnFailed(
            [&host](const Corvane::Platform::Promises::ExceptionPtr& error) {
                host.Fail(Core::Format("an introduction could not start: {0}",
                                       (error != nullptr ? error->what() : "unknown")));
            })
        .Dispose();
}

void StartInitial(CrossGameHost& host, const std::shared_ptr<OnboardingScript>& script)
{
    auto* screen =
        MakeScreen<InitialOnboardingGuiController>(host, *script, OnboardingScreenTemplates::InitialOnboarding());
    if (screen == nullptr)
        return;
    const auto& services = host.Services();
    auto ready = screen->Initialize(services.RpcManager, services.DeviceManager, {}, false, CallbacksFor(host, script));
    ready.OnSucceeded(
        [script](bool show)
        {
            const auto* live = dynamic_cast<InitialOnboardingGuiController*>(script->Screen.Get());
            const auto shown = show && live != nullptr ? live->DisplayedFeatureWidgetInfo().size() : 0u;
            CrossGameHost::Print(Core::Format("onboarding: {0} entries shown", shown));
        });
    OpenWhenReady(host, script, std::move(ready), "onboarding");
}

void StartOnline(CrossGameHost& host, const std::shared_ptr<OnboardingScript>& script)
{
    auto* screen =
        MakeScreen<OnlineOnboardingGuiController>(host, *script, OnboardingScreenTemplates::OnlineOnboarding());
    if (screen == nullptr)
        return;
    const auto& services = host.Services();
    OpenWhenReady(host, script,
                  screen->Initialize(
                      services.RpcManager, services.DeviceManager, nullptr, nullptr, "", "", CallbacksFor(host, script),
                      {.OnToggleConfirm = [] { CrossGameHost::Print("online status consent -> OPT_IN"); },
                       .OnToggleDecline =
                           []
                       {
                           CrossGameHost::Print("online status consent -> OPT_OUT");
                       }}),
                  "online onboarding");
}

void StartStandalone(CrossGameHost& host, const std::shared_ptr<OnboardingScript>& script)
{
    auto* screen = MakeScreen<StandaloneOnlineToggleGuiController>(host, *script,
                                                                   OnboardingScreenTemplates::StandaloneOnlineToggle());
    if (screen == nullptr)
        return;
    const auto& services = host.Services();
    screen->Initialize(
        services.RpcManager, services.DeviceManager, nullptr, "",
        [] { CrossGameHost::Print("online status consent -> OPT_IN"); },
        [] { CrossGameHost::Print("online status consent -> OPT_OUT"); }, CallbacksFor(host, script));
    CrossGameHost::Print("online toggle shown");
    script->Opened = true;
    screen->Open();
}

void ReadCompletedTutorials(CrossGameHost& host, const std::shared_ptr<OnboardingScript>& script)
{
    script->Reader = std::make_unique<CrossGameSocial::CrossGameServiceRegistry>(host.Services());
    auto* social = script->Reader->Locator().TryGet<Corvane::Platform::SocialClientApis::ISocialService>();
    if (social == nullptr)
    {
        host.Fail("no social service to read the completed tutorials from");
        return;
    }
    script->Tutorials = std::make_unique<Corvane::Platform::SocialClientApis::OnboardingService>(*social);
    script->Tutorials->GetCompletedTutorials()
        .OnSucceeded(
            [&host, script](const std::vector<TutorialType>& completed)
            {
                CrossGameHost::Print(Core::Format("tutorials completed {0}", TypesText(completed)));
                script->Current = Stage::Done;
                host.Closed(script->BlockersHeld);
            })
        .OnFailed(
            [&host](const Corvane::Platform::Promises::ExceptionPtr& error)
            {
                host.Fail(Core::Format("the completed tutorials could not be read: {0}",
                                       (error != nullptr ? error->what() : "unknown")));
            })
        .Dispose();
}

// The player's act on the screen of the stage once it has been on screen long enough.
void Act(OnboardingScript& script, OnboardingEntryScreen& screen)
{
    if (screen.CurrentState() != TransitionState::OpenComplete)
        return;
    if (auto* initial = dynamic_cast<InitialOnboardingGuiController*>(&screen))
    {
        if (!script.Acted && ++script.FramesShown > kFramesOnScreen)
        {
            script.Acted = true;
            initial->CompleteOnboarding();
        }
        return;
    }
    if (auto* online = dynamic_cast<OnlineOnboardingGuiController*>(&screen))
    {
        auto* pages = online->OnboardingScreens();
        if (pages == nullptr)
            return;
        const int page = pages->SelectedIndex();
        if (page != script.PageShown)
        {
            script.PageShown = page;
            script.FramesShown = 0;
            script.Acted = false;
            CrossGameHost::Print(Core::Format("online onboarding: page {0} of {1}", page + 1, pages->NumItems()));
        }
        if (script.Acted || ++script.FramesShown <= kFramesOnScreen || pages->PreviousDisplayItem() != nullptr)
            return;
        script.Acted = true;
        auto* current = pages->CurrentDisplayItem();
        if (current == nullptr)
            return;
        if (auto* toggle =
                current->Owner().GetComponentInChildren<CrossGameSocial::Internal::OnlineToggleOnboardingGuiController>(
                    Engine::IncludeInactive::Yes))
            toggle->OnDeclineToggle();
        else
            current->OnNext();
        return;
    }
    if (auto* standalone = dynamic_cast<StandaloneOnlineToggleGuiController*>(&screen))
        if (!script.Acted && ++script.FramesShown > kFramesOnScreen)
        {
            script.Acted = true;
            if (auto* toggle = standalone->OnlineToggleComponent())
                toggle->OnConfirmToggle();
        }
}

void Step(CrossGameHost& host, const std::shared_ptr<OnboardingScript>& script)
{
    if (script->Current == Stage::Reading || script->Current == Stage::Done)
        return;
    auto* screen = script->Screen.Get();
    if (screen == nullptr)
    {
        host.Fail("an introduction's screen went before it closed");
        return;
    }
    if (!script->CloseCompleted)
    {
        if (script->Opened)
            Act(*script, *screen);
        return;
    }
    // The stage's screen has closed (or had nothing to show): its blocker, then the next stage.
    script->BlockersHeld += screen->Parts().BlockerCount();
    host.Runtime().Destroy(screen->Owner());
    script->Screen = {};
    switch (script->Current)
    {
    case Stage::Initial:
        script->Current = Stage::Online;
        StartOnline(host, script);
        return;
    case Stage::Online:
        script->Current = Stage::Standalone;
        StartStandalone(host, script);
        return;
    default:
        script->Current = Stage::Reading;
        ReadCompletedTutorials(host, script);
        return;
    }
}

} // namespace

void RunCrossGameOnboarding(CrossGameHost& host)
{
    auto script = std::make_shared<OnboardingScript>();
    StartInitial(host, script);
    host.EachFrame([&host, script] { Step(host, script); });
}

} // namespace Ruvadi::App
