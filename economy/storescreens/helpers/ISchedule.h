#pragma once
// One step of a scheduler routine: how long the routine sleeps once the step becomes current, whether it may go on
// now, and in which of the scheduler's three passes it is polled. The scheduler disposes a step when its routine
// moves past it or ends; a pooled step goes back to its pool then, a shared one does nothing. Main thread only.

namespace Corvane::Moravel::Scheduler
{

// The pass in which a step is polled.
enum class SchedulerQueue
{
    Update = 0,      // the per-frame pass
    FixedUpdate = 1, // the fixed-step pass
    LateUpdate = 2,  // the late per-frame pass
};

class ISchedule
{
public:
    virtual ~ISchedule() = default;
    // Seconds of game time to sleep; read once, when the step becomes current.
    [[nodiscard]] virtual float SleepFor() const = 0;
    // Polled in each pass of Queue() once the sleep is over; the routine goes on when true.
    [[nodiscard]] virtual bool Resume() = 0;
    [[nodiscard]] virtual SchedulerQueue Queue() const = 0;
    virtual void Dispose() = 0;
};

} // namespace Corvane::Moravel::Scheduler
