// The road's "own" entry of --crossgame (roads/contacts/CrossGameRoad.h): the player's own cross-game profile opened as
// a host would, its drawing printed as `crossgame: own profile: G games, I invites, P previews, joined YEAR, D KM`,
// then closed by the scripted player through its close control.
#include "contacts/crossgame/CrossGameScreenKit.h"
#include "contacts/crossgame/MyCorvaneProfileGuiController.h"
#include "contacts/crossgame/MyCorvaneProfileTemplates.h"
#include "core/Format.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/WeakRef.h"
#include "roads/contacts/CrossGameRoad.h"

#include <memory>
#include <string>

namespace Ruvadi::App
{

namespace
{

namespace Cross = Corvane::Platform::CrossGameSocial;
using Cross::MyCorvaneProfileGuiController;

// Frames the profile may take to open, load and close before the entry gives up (the fake answers within a few).
constexpr int kMaxFrames = 900;

struct OwnProfileScript
{
    Engine::WeakRef<MyCorvaneProfileGuiController> Screen;
    bool Drawn = false;
    bool CloseAsked = false;
    bool Closed = false;
    int BlockerAtClose = 0;
    std::string Failure;
    int Frames = 0;
};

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
            if (shown == nullptr || live->Drawn)
                return;
            live->Drawn = true;
            if (!shown->IsVisible())
                return; // a failed loading: the error callback printed it
            const auto what = shown->WhatIsShown();
            CrossGameHost::Print(Core::Format("own profile: {0} games, {1} invites, {2} previews, joined {3}, {4}",
                                              what.Games, what.Invites, what.Previews, what.JoinedYear, what.Distance));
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
            // The player looks at the drawn profile, then leaves it through its close control.
            if (script->Drawn && !script->CloseAsked &&
                live->CurrentState() == Corvane::Platform::CrossGameSocial::Internal::TransitionState::OpenComplete)
            {
                script->CloseAsked = true;
                live->Close();
            }
        });
}

} // namespace Ruvadi::App
