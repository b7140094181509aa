// The road's "own" entry of --crossgame (roads/contacts/CrossGameRoad.h): the player's own cross-game profile opened as
// a host would, its drawing printed as `crossgame: own profile: G games, I invites, P previews, joined YEAR, D KM`.
// The scripted player looks at it, dismisses the incoming invites through their dismiss control (when it shows any),
// which redraws the previews with the games of the dismissed invites among them (`crossgame: invites dismissed: I
// invites, P previews`), looks again and closes the profile through its close control.
#include "contacts/crossgame/CrossGameScreenKit.h"
#include "contacts/crossgame/MyCorvaneProfileGuiController.h"
#include "contacts/crossgame/MyCorvaneProfileTemplates.h"
#include "core/Format.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/WeakRef.h"
#include "engine/ui/Button.h"
#include "roads/contacts/CrossGameRoad.h"

#include <memory>
#include <string>

namespace Ruvadi::App
{

namespace
{

namespace Cross = Corvane::Platform::CrossGameSocial;
using Cross::MyCorvaneProfileGuiController;

// Frames the profile may take to open, load, redraw and close before the entry gives up (the fake answers within a
// few).
constexpr int kMaxFrames = 900;
// The frames the player looks at a drawing before acting on it (so a picture taken --screenshot-after frames after
// its line shows it at rest).
constexpr int kLookFrames = 10;
// The incoming invites' dismiss control in the profile's document.
constexpr const char* kDismissPath = "Profile/Scroll/Body/Invites/Header/Dismiss";

// What the scripted player does next, in order.
enum class Phase
{
    WaitForDrawing,
    Dismiss,
    WaitForRedrawing,
    Close,
    WaitForClose,
};

struct OwnProfileScript
{
    Engine::WeakRef<MyCorvaneProfileGuiController> Screen;
    Phase Now = Phase::WaitForDrawing;
    bool Closed = false;
    int BlockerAtClose = 0;
    std::string Failure;
    int Frames = 0;
    int Looked = 0; // frames the player has looked at the current drawing
};

// The profile's own dismiss control, as the player presses it; null when the document has none.
Engine::Button* DismissControl(const MyCorvaneProfileGuiController& screen)
{
    auto* node = screen.Owner().GetTransform().Find(kDismissPath);
    return node != nullptr ? node->Owner().GetComponent<Engine::Button>() : nullptr;
}

} // namespace

void RunCrossGameOwn(CrossGameHost& host)
{
    auto& runtime = host.Runtime();
    auto* screen = Cross::Internal::MakeFrom<MyCorvaneProfileGuiController>(
        runtime, Cross::Internal::MyCorvaneProfileTemplates::Screen().get(), &host.ScreenParent());
    if (screen == nullptr)
    {
        host.Fail("the own profile's screen did not load");
        return;
    }
    auto script = std::make_shared<OwnProfileScript>();
    script->Screen = Engine::MakeWeakRef(screen);
    const auto callbacks = host.MakeCallbacks();
    screen->SetOnDrawn(
        [weak = std::weak_ptr<OwnProfileScript>(script)]
        {
            auto live = weak.lock();
            auto* shown = live ? live->Screen.Get() : nullptr;
            if (shown == nullptr)
                return;
            live->Looked = 0;
            if (!shown->IsVisible())
            {
                live->Now = Phase::Close; // a failed loading: the error callback printed it
                return;
            }
            const auto what = shown->WhatIsShown();
            if (live->Now == Phase::WaitForDrawing)
            {
                CrossGameHost::Print(Core::Format("own profile: {0} games, {1} invites, {2} previews, joined {3}, {4}",
                                                  what.Games, what.Invites, what.Previews, what.JoinedYear,
                                                  what.Distance));
                live->Now = what.Invites > 0 ? Phase::Dismiss : Phase::Close;
            }
            else if (live->Now == Phase::WaitForRedrawing)
            {
                CrossGameHost::Print(
                    Core::Format("invites dismissed: {0} invites, {1} previews", what.Invites, what.Previews));
                live->Now = Phase::Close;
            }
        });
    screen->Initialize(
        host.Services(), host.CallingAppKey(), callbacks.OnOpen, callbacks.OnOpenComplete, callbacks.OnClose,
        [weak = std::weak_ptr<OwnProfileScript>(script), onCloseComplete = callbacks.OnCloseComplete]
        {
            onCloseComplete();
            auto live = weak.lock();
            auto* closing = live ? live->Screen.Get() : nullptr;
            if (closing == nullptr)
                return;
            // The blocker as the screen leaves it; then the host destroys the screen.
            live->BlockerAtClose = closing->ScreenBlockerCount();
            live->Closed = true;
        },
        [weak = std::weak_ptr<OwnProfileScript>(script),
         onError = callbacks.OnError](const Corvane::Platform::Promises::ExceptionPtr& error)
        {
            onError(error);
            if (auto live = weak.lock())
                live->Failure = "the own profile did not load";
        });
    screen->Open();

    host.EachFrame(
        [&host, script]
        {
            ++script->Frames;
            auto* live = script->Screen.Get();
            if (script->Closed)
            {
                if (live != nullptr)
                    live->GetRuntime().Destroy(live->Owner());
                host.Closed(script->BlockerAtClose, script->Failure);
                return;
            }
            if (live == nullptr)
            {
                host.Fail("the own profile went before it closed");
                return;
            }
            if (script->Frames > kMaxFrames)
            {
                host.Fail("the own profile did not close in time");
                return;
            }
            // The player looks at each drawing of the opened profile before acting on it.
            if (live->CurrentState() != Corvane::Platform::CrossGameSocial::Internal::TransitionState::OpenComplete ||
                (script->Now != Phase::Dismiss && script->Now != Phase::Close) || ++script->Looked <= kLookFrames)
                return;
            if (script->Now == Phase::Dismiss)
            {
                auto* dismiss = DismissControl(*live);
                if (dismiss == nullptr)
                {
                    host.Fail("the own profile has no dismiss control for its invites");
                    return;
                }
                script->Now = Phase::WaitForRedrawing;
                dismiss->Press();
                return;
            }
            script->Now = Phase::WaitForClose;
            live->Close();
        });
}

} // namespace Ruvadi::App
