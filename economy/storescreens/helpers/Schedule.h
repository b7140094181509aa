#pragma once
// The steps a scheduler routine yields: the shared next-pass steps and the pooled Wait and Func steps. A pooled step
// belongs to the routine that yields it, and the scheduler gives it back to its pool; one taken and never yielded
// must be given back with Dispose(). Wait and Func may be called on any thread; the pools must exist
// (SchedulePoolInit::Init, which the scheduler runs when it is made), else they fail with the pool's error.
//
//     co_yield Schedule::Wait(1.5f);
//     co_yield Schedule::Func([this] { return m_loaded; });
//     co_yield Schedule::NextLateUpdate;

#include "economy/storescreens/helpers/ScheduleSteps.h"
#include "platform/promises/callback/ICompletable.h"

#include <functional>

namespace Corvane::Helper::Scheduler
{

class Schedule
{
public:
    // Stateless: one instance of each serves every routine.
    static inline Scheduler::NextFrame NextFrame{};
    static inline Scheduler::NextFixedUpdate NextFixedUpdate{};
    static inline Scheduler::NextLateUpdate NextLateUpdate{};

    [[nodiscard]] static Scheduler::Wait* Wait(float seconds);
    [[nodiscard]] static ScheduleFunc* Func(std::function<bool()> resumeFunc);
    [[nodiscard]] static ScheduleFunc* Func(float sleepFor, std::function<bool()> resumeFunc, SchedulerQueue queue);
    // Goes on once the completable reports Completed (it must outlive the step).
    [[nodiscard]] static ScheduleFunc* WaitOn(const Corvane::Platform::Promises::Callback::ICompletable& completable);
};

} // namespace Corvane::Helper::Scheduler
