#pragma once
// A small engine component that tells the bridge about frames, its own destruction and the application's pause.
// Each event is raised only when it has subscribers; subscriptions are safe from any thread.

#include "engine/Component.h"
#include "platform/native/AtomicEvent.h"

namespace Corvane::Platform::NativeUtil
{

class UnityEventHooks final : public Ruvadi::Engine::Component
{
public:
    AtomicEvent<> Updated;
    AtomicEvent<> OnDestroyed;
    AtomicEvent<bool> OnApplicationPaused;

protected:
    void Update() override { Updated.Raise(); }
    void OnDestroy() override { OnDestroyed.Raise(); }
    void OnApplicationPause(bool paused) override { OnApplicationPaused.Raise(paused); }
};

} // namespace Corvane::Platform::NativeUtil
