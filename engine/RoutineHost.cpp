#include "engine/RoutineHost.h"

#include "engine/Runtime.h"

#include <utility>
#include <vector>

namespace Ruvadi::Engine
{

RoutineId RoutineHost::StartRoutine(RoutineStep step, std::function<void()> onAbandoned)
{
    const RoutineId id = m_nextId++;
    m_routines.emplace(id, Running{std::make_shared<RoutineStep>(std::move(step)), std::move(onAbandoned),
                                   RoutineWait::NextFrame(), 0, 0});
    Advance(id);
    return id;
}

void RoutineHost::StopRoutine(RoutineId id)
{
    m_routines.erase(id);
}

void RoutineHost::StopAllRoutines()
{
    m_routines.clear();
}

void RoutineHost::Advance(RoutineId id)
{
    auto found = m_routines.find(id);
    if (found == m_routines.end())
    {
        return;
    }
    // The step may start or stop routines (itself included), so the entry is looked up again afterwards.
    const std::shared_ptr<RoutineStep> step = found->second.Step;
    const RoutineWait wait = (*step)();
    found = m_routines.find(id);
    if (found == m_routines.end())
    {
        return;
    }
    if (wait.Wait == RoutineWait::Kind::Done)
    {
        m_routines.erase(found);
        return;
    }
    const Runtime& runtime = GetRuntime();
    found->second.Wait = wait;
    found->second.WaitFrame = runtime.FrameCount();
    found->second.ResumeAtSeconds = runtime.Clock().MonotonicSeconds() + wait.Seconds;
}

void RoutineHost::ResumeWhere(const std::function<bool(const Running&)>& due)
{
    std::vector<RoutineId> ready;
    for (const auto& [id, running] : m_routines)
    {
        if (due(running))
        {
            ready.push_back(id);
        }
    }
    for (const RoutineId id : ready)
    {
        Advance(id);
    }
}

void RoutineHost::Update()
{
    const std::int64_t frame = GetRuntime().FrameCount();
    const double now = GetRuntime().Clock().MonotonicSeconds();
    ResumeWhere(
        [frame, now](const Running& running)
        {
            switch (running.Wait.Wait)
            {
            case RoutineWait::Kind::NextFrame:
                return running.WaitFrame < frame;
            case RoutineWait::Kind::Seconds:
                return running.WaitFrame < frame && now >= running.ResumeAtSeconds;
            default:
                return false;
            }
        });
}

void RoutineHost::LateUpdate()
{
    ResumeWhere([](const Running& running) { return running.Wait.Wait == RoutineWait::Kind::EndOfFrame; });
}

void RoutineHost::OnDestroy()
{
    auto abandoned = std::move(m_routines);
    m_routines.clear();
    for (auto& [id, running] : abandoned)
    {
        if (running.OnAbandoned)
        {
            running.OnAbandoned();
        }
    }
}

} // namespace Ruvadi::Engine
