#pragma once
// A scheduler routine: an enumerator of steps. MoveNext runs the routine's code up to the point where it yields its
// next step and answers false once the code has ended; Current is the step last yielded (null when the routine
// yielded nothing usable). An exception from the routine's code leaves MoveNext. Routine (Routine.h) writes one as a
// coroutine. Main thread only.

namespace Corvane::Moravel::Scheduler
{

class ISchedule;

class IRoutine
{
public:
    virtual ~IRoutine() = default;
    virtual bool MoveNext() = 0;
    [[nodiscard]] virtual ISchedule* Current() const = 0;
};

} // namespace Corvane::Moravel::Scheduler
