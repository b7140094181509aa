#pragma once
// The runtime's animation step (Runtime::Extension<AnimationSteps>()): one step in the runtime's animation stage that
// runs the animators' and particle systems' steps (AnimationDriver) first, then the animation graphs' steps
// (engine/anim), then the steps that act on what the graphs posted (the queued animation events), each group in the
// order added, whatever the order in which drivers and graphs were made. A step
// added while the steps run first runs in the next frame; a step that throws is logged and the others go on. Main
// thread only.

#include "engine/FrameStage.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
class Runtime;

class AnimationSteps
{
public:
    enum class Group
    {
        Animators, // AnimationDriver: animators and particle systems
        Graphs,    // animation graphs on game time, after the animators have taken their transitions
        Events,    // after every graph has been evaluated: the animation events queued during the frame
    };

    explicit AnimationSteps(Runtime& runtime);
    AnimationSteps(const AnimationSteps&) = delete;
    AnimationSteps& operator=(const AnimationSteps&) = delete;
    ~AnimationSteps();

    FrameStageId Add(Group group, std::string name, std::function<void()> step);
    void Remove(FrameStageId id);
    // Every step, animators first (what the runtime's animation stage runs).
    void Run();

private:
    struct Entry
    {
        FrameStageId Id = 0;
        Group Where = Group::Animators;
        std::string Name;
        std::shared_ptr<const std::function<void()>> Step;
        bool Removed = false;
    };

    Runtime& m_runtime;
    FrameStageId m_stage = 0;
    FrameStageId m_next = 1;
    std::vector<Entry> m_steps;
    bool m_running = false;
};

} // namespace Ruvadi::Engine
