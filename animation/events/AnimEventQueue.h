#pragma once
// The runtime's animation-event step (Runtime::Extension<AnimEventQueue>()): in the animation stage, after every
// graph has been evaluated (AnimationSteps::Group::Events), it runs the queue of every handler that received events
// since the last run, in the order of each handler's first event. Handlers enlist themselves; a handler gone by then
// is passed over. Events queued while it runs wait for the next frame. Main thread only.

#include "engine/FrameStage.h"
#include "engine/WeakRef.h"

#include <vector>

namespace Ruvadi::Engine
{
class Runtime;
} // namespace Ruvadi::Engine

namespace Ruvadi::Animation::Events
{

class AnimEventHandler;

class AnimEventQueue
{
public:
    explicit AnimEventQueue(Engine::Runtime& runtime);
    AnimEventQueue(const AnimEventQueue&) = delete;
    AnimEventQueue& operator=(const AnimEventQueue&) = delete;
    ~AnimEventQueue();

    // The handler's queue runs at the next run (once, however often it enlists before then).
    void Enlist(AnimEventHandler& handler);
    // Runs every enlisted handler's queue (what the step does).
    void Run();
    [[nodiscard]] std::size_t EnlistedCount() const { return m_enlisted.size(); }

private:
    Engine::Runtime& m_runtime;
    Engine::FrameStageId m_step = 0;
    std::vector<Engine::WeakRef<AnimEventHandler>> m_enlisted;
    std::vector<Engine::WeakRef<AnimEventHandler>> m_running; // keeps its room between runs
};

} // namespace Ruvadi::Animation::Events
