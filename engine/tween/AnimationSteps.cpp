/*
 * Keeps one list of steps behind a single callback in the runtime's Animation stage and runs it
 * group by group. Add and Remove can be called from inside a running step, so while a run is on,
 * removal just marks an entry and Run sweeps the marked ones at its end.
 */
#include "engine/tween/AnimationSteps.h"

#include "engine/EngineLog.h"
#include "engine/Runtime.h"

#include <algorithm>
#include <exception>

namespace Ruvadi::Engine
{

AnimationSteps::AnimationSteps(Runtime& runtime) : m_runtime(runtime)
{
    m_stage = runtime.AddFrameStage(FrameStage::Animation, "animation", [this] { Run(); });
}

// The stage's callback captures this, so it has to leave the runtime before the object goes.
AnimationSteps::~AnimationSteps()
{
    m_runtime.RemoveFrameStage(m_stage);
}

FrameStageId AnimationSteps::Add(Group group, std::string name, std::function<void()> step)
{
    // Ids count up from 1, so a holder's initial 0 matches no entry.
    const FrameStageId id = m_next++;
    m_steps.push_back(
        {id, group, std::move(name), std::make_shared<const std::function<void()>>(std::move(step)), false});
    return id;
}

void AnimationSteps::Remove(FrameStageId id)
{
    for (Entry& entry : m_steps)
        if (entry.Id == id)
            entry.Removed = true;
    // Erasing during a run would shift later entries under Run's index and skip one.
    if (!m_running)
        std::erase_if(m_steps, [](const Entry& entry) { return entry.Removed; });
}

void AnimationSteps::Run()
{
    // A step that calls Run again returns here instead of recursing.
    if (m_running)
        return;
    m_running = true;
    // By index over the steps there were when the run began: a step may add or remove steps.
    const std::size_t count = m_steps.size();
    for (const Group group : {Group::Animators, Group::Graphs, Group::Events})
        for (std::size_t i = 0; i < count && i < m_steps.size(); ++i)
        {
            if (m_steps[i].Where != group || m_steps[i].Removed)
                continue;
            // Held for the call: the step may add steps, which moves the list.
            const auto step = m_steps[i].Step;
            try
            {
                (*step)();
            }
            catch (const std::exception& error)
            {
                EngineLog::ReportUnhandledException(error.what(), "animation step " + m_steps[i].Name);
            }
            catch (...)
            {
                EngineLog::ReportUnhandledException("unknown exception", "animation step " + m_steps[i].Name);
            }
        }
    m_running = false;
    std::erase_if(m_steps, [](const Entry& entry) { return entry.Removed; });
}

} // namespace Ruvadi::Engine
