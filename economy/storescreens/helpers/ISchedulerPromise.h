#pragma once
// What the scheduler hands the caller of a routine: handlers for its end (Then on a normal end, Error when its code
// threw, Finally on any end, cancellation included), Stop (end it as completed: Then and Finally run) and Cancel
// (end it as cancelled: only Finally runs). It is also a step, so that one routine can yield another's promise and go
// on once that one has completed; Dispose is Cancel. Handlers of one kind run in the order they were added; one
// added after the matching end runs at once. Main thread only.
//
//     scheduler.Run(Countdown()).Then([this] { Refresh(); }).Finally([this] { m_countdown = nullptr; });

#include "economy/storescreens/helpers/ISchedule.h"
#include "platform/promises/callback/ICompletable.h"

#include <exception>
#include <functional>
#include <memory>

namespace Corvane::Moravel::Scheduler
{

class ISchedulerPromise : public ISchedule, public Corvane::Platform::Promises::Callback::ICompletable
{
public:
    using ErrorHandler = std::function<void(const std::exception_ptr&)>;

    virtual void Stop() = 0;
    virtual void Cancel() = 0;
    virtual ISchedulerPromise& Error(ErrorHandler handler) = 0;
    virtual ISchedulerPromise& Then(std::function<void()> action) = 0;
    virtual ISchedulerPromise& Finally(std::function<void()> action) = 0;
    // Completed or cancelled.
    [[nodiscard]] virtual bool HasFinished() const = 0;
    // Completed() (ICompletable): ended as completed and not cancelled.
};

using SchedulerPromisePtr = std::shared_ptr<ISchedulerPromise>;

} // namespace Corvane::Moravel::Scheduler
