#pragma once
// The scheduling contract: start a routine now (main thread), or hand a routine or an action to the main thread
// from any thread (it starts in the first per-frame pass that begins after the call).

#include "economy/storescreens/helpers/IRoutine.h"
#include "economy/storescreens/helpers/ISchedulerPromise.h"

#include <functional>
#include <memory>

namespace Corvane::Moravel::Scheduler
{

class ISchedulerBase
{
public:
    virtual ~ISchedulerBase() = default;
    // Main thread only: the routine's code up to its first step runs inside the call.
    virtual SchedulerPromisePtr Run(std::unique_ptr<IRoutine> routine) = 0;
    // Any thread.
    virtual SchedulerPromisePtr RunOnMainThread(std::unique_ptr<IRoutine> routine) = 0;
    // Any thread: the action runs once, in the first per-frame pass that starts after the call.
    virtual SchedulerPromisePtr RunOnMainThread(std::function<void()> action) = 0;
};

} // namespace Corvane::Moravel::Scheduler
