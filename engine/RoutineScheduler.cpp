#include "engine/RoutineScheduler.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"

namespace Ruvadi::Engine
{

RoutineScheduler::RoutineScheduler(Runtime& runtime) : m_runtime(runtime)
{
    m_routineStage =
        runtime.AddFrameStage(FrameStage::Routines, "routines", [this] { Resume(RoutineHost::Place::Routines); });
    m_endOfFrameStage = runtime.AddFrameStage(FrameStage::EndOfFrame, "end-of-frame routines",
                                              [this] { Resume(RoutineHost::Place::EndOfFrame); });
}

RoutineScheduler::~RoutineScheduler()
{
    m_runtime.RemoveFrameStage(m_routineStage);
    m_runtime.RemoveFrameStage(m_endOfFrameStage);
}

void RoutineScheduler::Add(std::weak_ptr<RoutineHost> host, RoutineId id)
{
    m_entries.push_back({std::move(host), id});
}

void RoutineScheduler::Resume(RoutineHost::Place place)
{
    // Routines started during the pass are filed behind it and wait for the next one; the count is taken first. An
    // entry seen to end is marked with the id no routine has (kRefused) and dropped after the pass, which so
    // allocates nothing (it runs on every fixed step).
    const std::size_t count = m_entries.size();
    bool anyEnded = false;
    for (std::size_t i = 0; i < count; ++i)
    {
        // Copied: a step may start routines, which grows the list.
        const Entry entry = m_entries[i];
        if (entry.Id == RoutineHost::kRefused)
            continue;
        // Held for the call, so a step that destroys its host's object does not free the host under it.
        const std::shared_ptr<RoutineHost> host = entry.Host.lock();
        bool ended = false;
        if (host == nullptr || host->IsDestroyed())
            ended = true;
        // A host marked for destruction, or on an inactive object, resumes nothing: its routines stop (a host
        // disabled before its object went inactive was not told by OnDisable).
        else if (!host->Owner().ActiveInHierarchy())
        {
            host->Abandon();
            ended = true;
        }
        else
            ended = !host->ResumeIfDue(entry.Id, place);
        if (ended)
        {
            m_entries[i].Id = RoutineHost::kRefused;
            anyEnded = true;
        }
    }
    if (anyEnded)
        std::erase_if(m_entries, [](const Entry& entry) { return entry.Id == RoutineHost::kRefused; });
}

} // namespace Ruvadi::Engine
