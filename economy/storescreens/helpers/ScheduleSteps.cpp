/*
 * Moves pooled steps between the object pool and the scheduler as raw pointers: Schedule takes one
 * out, releases it from its unique_ptr and fills it in, and the step's Dispose wraps it again and
 * puts it back. Each step must be disposed exactly once, as a second Dispose would hand the pool
 * the same object twice.
 */
#include "economy/storescreens/helpers/ScheduleSteps.h"

#include "economy/storescreens/helpers/Schedule.h"
#include "platform/ObjectPool.h"

#include <memory>

namespace Corvane::Helper::Scheduler
{

using Corvane::Platform::ObjectPool;

// A pooled step owns itself between Schedule::Wait/Func and its disposal; disposal hands it back to the pool.
void Wait::Dispose()
{
    ObjectPool::PutObject(std::unique_ptr<Wait>(this));
}

void ScheduleFunc::Dispose()
{
    ObjectPool::PutObject(std::unique_ptr<ScheduleFunc>(this));
}

void SchedulePoolInit::Init()
{
    ObjectPool::CreatePool<Wait>([](Wait& wait) { wait.Clear(); });
    ObjectPool::CreatePool<ScheduleFunc>([](ScheduleFunc& func) { func.Clear(); });
}

Wait* Schedule::Wait(float seconds)
{
    auto* wait = ObjectPool::GetObject<Scheduler::Wait>().release();
    wait->Init(seconds);
    return wait;
}

ScheduleFunc* Schedule::Func(std::function<bool()> resumeFunc)
{
    return Func(0.0f, std::move(resumeFunc), SchedulerQueue::Update);
}

ScheduleFunc* Schedule::Func(float sleepFor, std::function<bool()> resumeFunc, SchedulerQueue queue)
{
    auto* func = ObjectPool::GetObject<ScheduleFunc>().release();
    func->Init(sleepFor, std::move(resumeFunc), queue);
    return func;
}

ScheduleFunc* Schedule::WaitOn(const Corvane::Platform::Promises::Callback::ICompletable& completable)
{
    // The lambda holds only a reference, and the completable is asked again at each Update poll.
    return Func([&completable] { return completable.Completed(); });
}

} // namespace Corvane::Helper::Scheduler
