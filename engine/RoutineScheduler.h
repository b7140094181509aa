#pragma once
// The runtime's routine scheduler: resumes the routines of every host in the order they were started, in the frame's
// routine stage (after Update), its end-of-frame stage (after rendering) and each fixed step (the fixed-step pass
// calls ResumeFixedStep). A host files each routine it starts here. A pass allocates nothing. One per runtime
// (Runtime::Extension); main thread only.

#include "engine/FrameStage.h"
#include "engine/RoutineHost.h"

#include <memory>
#include <vector>

namespace Ruvadi::Engine
{

class Runtime;

class RoutineScheduler
{
public:
    explicit RoutineScheduler(Runtime& runtime);
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    void Add(std::weak_ptr<RoutineHost> host, RoutineId id);
    // The routines waiting for the next fixed step whose wait began before the current step.
    void ResumeFixedStep() { Resume(RoutineHost::Place::FixedStep); }
    // Routines filed and not yet seen to end.
    [[nodiscard]] std::size_t Filed() const { return m_entries.size(); }

private:
    struct Entry
    {
        std::weak_ptr<RoutineHost> Host;
        RoutineId Id = 0;
    };

    void Resume(RoutineHost::Place place);

    Runtime& m_runtime;
    FrameStageId m_routineStage = 0;
    FrameStageId m_endOfFrameStage = 0;
    std::vector<Entry> m_entries;
};

} // namespace Ruvadi::Engine
