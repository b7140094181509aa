/*
 * Advances routines on the main thread: a pass of a queue walks one linked list, skips routines
 * that sleep or wait for another queue, and runs the others up to their next yield. Run takes a
 * routine's first step at once and links it only if it goes on; RunOnMainThread parks it under a
 * lock for the next pass to take over. Stop and Cancel mark a routine as ended and run its
 * handlers, while StepQueue does the unlinking. A routine's promise is itself a step, so another
 * routine can yield it and wait.
 */
#include "economy/storescreens/helpers/Scheduler.h"

#include "engine/EngineLog.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "platform/ThreadPool.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>

namespace Corvane::Helper::Scheduler
{

namespace
{

// The routine of RunOnMainThread(action): the action at its first advance, then the end.
class RunOnMainThreadWrapper final : public IRoutine
{
public:
    explicit RunOnMainThreadWrapper(std::function<void()> action) : m_action(std::move(action)) {}
    bool MoveNext() override
    {
        // Moved out before the call, so a further advance finds nothing to run and the captures
        // are freed when the action returns.
        if (auto action = std::exchange(m_action, nullptr))
            action();
        return false;
    }
    // Step reads this only after MoveNext returned true, which it does not do here.
    [[nodiscard]] ISchedule* Current() const override { return nullptr; }

private:
    std::function<void()> m_action;
};

std::string Describe(const std::exception_ptr& failure)
{
    // An exception_ptr can't be read directly; rethrowing it gives access to the message.
    try
    {
        std::rethrow_exception(failure);
    }
    catch (const std::exception& e)
    {
        return e.what();
    }
    catch (...)
    {
        return "unknown exception";
    }
}

// Calls each handler; the first failure is kept for the caller, the later handlers still run.
template <typename List, typename... Args> void RunHandlers(List handlers, std::exception_ptr& first, Args&... args)
{
    // The list is the function's own copy, so a handler that registers more handlers can't disturb
    // this walk.
    for (auto& handler : handlers)
    {
        try
        {
            handler(args...);
        }
        catch (...)
        {
            if (!first)
                first = std::current_exception();
        }
    }
}

} // namespace

// ---- ActiveRoutineList ----

Scheduler::ActiveRoutineList::~ActiveRoutineList()
{
    // A linked routine holds a shared pointer to itself, so it would never be freed unless it is
    // unlinked here.
    while (m_first != nullptr)
        Remove(*m_first);
}

void Scheduler::ActiveRoutineList::Append(ActiveRoutine& routine)
{
    // This self-reference is the list's ownership: it keeps the routine alive when the caller
    // drops the promise. The routine must already belong to a shared_ptr, else shared_from_this
    // throws.
    routine.m_linkedSelf = routine.shared_from_this();
    routine.m_prev = m_last;
    routine.m_next = nullptr;
    if (m_last != nullptr)
        m_last->m_next = &routine;
    else
        m_first = &routine;
    m_last = &routine;
}

void Scheduler::ActiveRoutineList::Prepend(ActiveRoutine& routine)
{
    routine.m_linkedSelf = routine.shared_from_this();
    routine.m_next = m_first;
    routine.m_prev = nullptr;
    if (m_first != nullptr)
        m_first->m_prev = &routine;
    else
        m_last = &routine;
    m_first = &routine;
}

// Splices the whole chain on in constant time. The self-references travel with the nodes, and the
// other list is left empty without freeing anything.
void Scheduler::ActiveRoutineList::Append(ActiveRoutineList& other)
{
    if (other.IsEmpty())
        return;
    if (IsEmpty())
    {
        m_first = other.m_first;
        m_last = other.m_last;
    }
    else
    {
        m_last->m_next = other.m_first;
        other.m_first->m_prev = m_last;
        m_last = other.m_last;
    }
    other.m_first = other.m_last = nullptr;
}

// Keeps the order inside both lists: X, Y put in front of A, B gives X, Y, A, B.
void Scheduler::ActiveRoutineList::Prepend(ActiveRoutineList& other)
{
    if (other.IsEmpty())
        return;
    if (IsEmpty())
    {
        m_first = other.m_first;
        m_last = other.m_last;
    }
    else
    {
        other.m_last->m_next = m_first;
        m_first->m_prev = other.m_last;
        m_first = other.m_first;
    }
    other.m_first = other.m_last = nullptr;
}

void Scheduler::ActiveRoutineList::Remove(ActiveRoutine& routine)
{
    // Without a predecessor the routine is either the head or not linked at all; the comparison
    // keeps the head as it is in the second case. The tail is treated likewise below.
    if (routine.m_prev != nullptr)
        routine.m_prev->m_next = routine.m_next;
    else if (m_first == &routine)
        m_first = routine.m_next;
    if (routine.m_next != nullptr)
        routine.m_next->m_prev = routine.m_prev;
    else if (m_last == &routine)
        m_last = routine.m_prev;
    routine.m_next = routine.m_prev = nullptr;
    // Last: dropping the list's hold may free the routine.
    auto hold = std::move(routine.m_linkedSelf);
}

Scheduler::ActiveRoutine* Scheduler::ActiveRoutineList::RemoveAndGetNext(ActiveRoutine& routine)
{
    // Read first, because Remove clears the link and may free the routine.
    auto* next = routine.m_next;
    Remove(routine);
    return next;
}

void Scheduler::ActiveRoutineList::Swap(ActiveRoutineList& other) noexcept
{
    std::swap(m_first, other.m_first);
    std::swap(m_last, other.m_last);
}

// ---- ActiveRoutine ----

Scheduler::ActiveRoutine::ActiveRoutine(Scheduler& scheduler, std::unique_ptr<IRoutine> routine,
                                        Ruvadi::Engine::GameObject* context, SchedulerFlags flags)
    : m_routine(std::move(routine)), m_activeSchedule(&Schedule::NextFrame), m_flags(flags), m_scheduler(scheduler)
{
    // The life token is kept beside the raw pointer so that Context() can tell later whether the
    // object still exists.
    if (context != nullptr && !context->IsDestroyed())
    {
        m_hasContext = true;
        m_context = context;
        m_contextLife = context->LifeToken();
    }
}

Scheduler::ActiveRoutine::~ActiveRoutine()
{
    // A routine dropped before it ended (its scheduler went) gives back a pooled step; an awaited routine is left
    // alone, as no handler runs once the scheduler is gone.
    if (m_activeSchedule != nullptr && dynamic_cast<ISchedulerPromise*>(m_activeSchedule) == nullptr)
        m_activeSchedule->Dispose();
}

Ruvadi::Engine::GameObject* Scheduler::ActiveRoutine::Context() const
{
    // The token is tested before the pointer is followed, since the object's memory may be gone by
    // then.
    if (m_context == nullptr || m_contextLife.expired() || m_context->IsDestroyed())
        return nullptr;
    return m_context;
}

// Asked by a routine that waits for this one. The first poll after completion only notes it and
// answers false; the next one answers true. A cancelled routine keeps answering false.
bool Scheduler::ActiveRoutine::Resume()
{
    if (m_hasCancelled)
        return false;
    if (m_shouldResume)
        return true;
    if (m_hasCompleted)
        m_shouldResume = true;
    return false;
}

SchedulerQueue Scheduler::ActiveRoutine::Queue() const
{
    // A waiting routine is polled in the queue of whatever the awaited routine itself waits for.
    // Once that one has ended its step is NextFrame, so the waiter is polled in Update.
    return m_activeSchedule != nullptr ? m_activeSchedule->Queue() : SchedulerQueue::Update;
}

void Scheduler::ActiveRoutine::DisposeActiveSchedule()
{
    // The replacement is NextFrame rather than null because StepQueue asks the current step for
    // its queue without a null check. Its Dispose does nothing, so calling this again is harmless.
    if (m_activeSchedule == nullptr)
        return;
    // Made current before the old one goes: disposing an awaited routine runs its handlers.
    auto* old = std::exchange(m_activeSchedule, &Schedule::NextFrame);
    old->Dispose();
}

// Ends the routine as completed or, if an exception is stored, as failed. Completed runs the Then
// handlers, failed the Error handlers, and both then run the Finally handlers. A repeated call
// finds the lists empty and only disposes the current step.
void Scheduler::ActiveRoutine::Stop()
{
    if (m_hasCancelled)
        return;
    const auto self = shared_from_this(); // a handler may drop the caller's last reference
    m_context = nullptr;
    m_contextLife.reset();
    // Set before the handlers run, so one added from inside a handler is called at once instead of
    // landing in a list that is no longer walked.
    m_hasCompleted = true;
    std::exception_ptr first;
    if (m_routineException)
    {
        // A failure that has no handler yet is logged instead, so it does not vanish.
        if (!m_error.empty())
            RunHandlers(std::exchange(m_error, {}), first, m_routineException);
        else if (!m_errorLogged)
            Ruvadi::Engine::EngineLog::Write(Ruvadi::Engine::LogType::Error,
                                             "A scheduler routine threw and ends: " + Describe(m_routineException));
        // Also set when handlers took the error, else a second Stop would find the list empty and
        // log it.
        m_errorLogged = true;
        m_then.clear();
    }
    else
    {
        RunHandlers(std::exchange(m_then, {}), first);
        m_error.clear();
    }
    RunHandlers(std::exchange(m_fin, {}), first);
    DisposeActiveSchedule();
    // Rethrown last, so a failing handler can't keep the step from being disposed.
    if (first)
        std::rethrow_exception(first);
}

// Ends the routine without a result: Then and Error handlers are dropped and only Finally handlers
// run. The routine object is left in place, because this may be called from its own code, whose
// frame must not be destroyed while it runs; StepQueue frees it later.
void Scheduler::ActiveRoutine::Cancel()
{
    if (HasFinished())
        return;
    const auto self = shared_from_this();
    m_context = nullptr;
    m_contextLife.reset();
    m_hasCancelled = true;
    m_then.clear();
    m_error.clear();
    std::exception_ptr first;
    RunHandlers(std::exchange(m_fin, {}), first);
    DisposeActiveSchedule();
    if (first)
        std::rethrow_exception(first);
}

Scheduler::ActiveRoutine& Scheduler::ActiveRoutine::Then(std::function<void()> action)
{
    // After a successful end the action runs at once; after a failure or a cancel it is dropped.
    if (m_hasCompleted && !m_hasCancelled && !m_routineException)
        action();
    else if (!HasFinished())
        m_then.push_back(std::move(action));
    return *this;
}

Scheduler::ActiveRoutine& Scheduler::ActiveRoutine::Error(ErrorHandler handler)
{
    // Run may fail in its first step, before the caller has the promise. The error is then already
    // logged, and a handler attached afterwards still receives it here.
    if (m_hasCompleted && !m_hasCancelled && m_routineException)
        handler(m_routineException);
    else if (!HasFinished())
        m_error.push_back(std::move(handler));
    return *this;
}

Scheduler::ActiveRoutine& Scheduler::ActiveRoutine::Finally(std::function<void()> action)
{
    // Runs at once after any kind of end, cancel included.
    if (HasFinished())
        action();
    else
        m_fin.push_back(std::move(action));
    return *this;
}

// Advances the routine by at most one yield. True means it stays in the list, whether it moved, is
// paused or still waits; false means it has ended and can be unlinked.
bool Scheduler::ActiveRoutine::Step()
{
    if (HasFinished())
        return false;
    if (m_hasContext)
    {
        auto* context = Context();
        if (context == nullptr)
        {
            // A context that is gone ends the routine as completed, so its Then handlers run too.
            Stop();
            return false;
        }
        if (!HasFlag(m_flags, SchedulerFlags::DO_NOT_PAUSE_WITH_CONTEXT))
        {
            const bool active = HasFlag(m_flags, SchedulerFlags::PAUSE_WHEN_CONTEXT_INACTIVE_IN_HIERARCHY)
                                    ? context->ActiveInHierarchy()
                                    : context->ActiveSelf();
            // Pausing doesn't move the wake time: a routine due at 12 and paused from 11 to 15
            // goes on at the first pass after the pause.
            if (!active)
                return true;
        }
    }
    // StepQueue tests this as well, but the first step made by Run doesn't pass through there, and
    // the mode can be switched on in the middle of a pass.
    if (CanPauseInHighPerformanceMode() && m_scheduler.m_highPerformanceMode)
        return true;
    // A new routine starts with NextFrame, which always agrees, so its first Step runs code
    // immediately.
    if (m_activeSchedule != nullptr && !m_activeSchedule->Resume())
        return true;

    bool ended = false;
    std::exception_ptr failure;
    try
    {
        if (!m_routine->MoveNext())
            ended = true;
        else
        {
            auto* next = m_routine->Current();
            if (next == nullptr)
                throw std::runtime_error("the routine yielded no step");
            // The old step goes back only after the routine has taken its next one, so the pool
            // can't have handed out the same object for both.
            DisposeActiveSchedule();
            m_activeSchedule = next;
            // An absolute time: Wait(0.5) yielded at 10 wakes at 10.5. A step without sleep is due
            // at the next pass of its queue.
            m_wakeTime = m_scheduler.Now() + next->SleepFor();
        }
    }
    catch (...)
    {
        failure = std::current_exception();
    }
    // Handled outside the catch block and the try, so an exception from a handler leaves Step and
    // is not taken for the routine's own failure.
    if (failure)
    {
        m_routineException = failure;
        m_hasCompleted = true;
        Stop();
        return false;
    }
    if (ended)
    {
        m_hasCompleted = true;
        Stop();
        return false;
    }
    if (m_hasCancelled)
    {
        // Its own code cancelled it: the step it yielded is not needed.
        DisposeActiveSchedule();
        return false;
    }
    // Its own code stopped it: the handlers have run already, and this call only gives back the
    // step just yielded.
    if (m_hasCompleted)
    {
        Stop();
        return false;
    }
    return true;
}

// ---- Scheduler ----

int Scheduler::BackgroundWorkerCount()
{
    const auto cores = static_cast<int>(std::thread::hardware_concurrency());
    // An unknown core count is reported as 0 and gives 2 workers; 6 cores give 3, and 16 give 4.
    return std::clamp(cores / 2, 2, 4);
}

Scheduler::Scheduler()
{
    SchedulePoolInit::Init();
}

Scheduler::~Scheduler()
{
    // The workers go first: no work still running can hand a completion to lists that are gone.
    m_threadPool.reset();
}

float Scheduler::Now() const
{
    return static_cast<float>(GetRuntime().GameTime());
}

SchedulerPromisePtr Scheduler::Run(std::unique_ptr<IRoutine> routine)
{
    return Run(std::move(routine), SchedulerFlags::NONE);
}

SchedulerPromisePtr Scheduler::Run(std::unique_ptr<IRoutine> routine, SchedulerFlags flags)
{
    return InitializeRoutine(std::move(routine), nullptr, flags);
}

SchedulerPromisePtr Scheduler::Run(Ruvadi::Engine::GameObject* context, std::unique_ptr<IRoutine> routine,
                                   SchedulerFlags flags)
{
    return InitializeRoutine(std::move(routine), context, flags);
}

SchedulerPromisePtr Scheduler::InitializeRoutine(std::unique_ptr<IRoutine> routine, Ruvadi::Engine::GameObject* context,
                                                 SchedulerFlags flags)
{
    auto active = std::make_shared<ActiveRoutine>(*this, std::move(routine), context, flags);
    // Put in front, so a routine started by another one during a pass lies behind the walk and
    // isn't stepped twice in that pass. One that ends in its first step is never linked, and the
    // caller gets a finished promise.
    if (active->Step())
        m_activeRoutines.Prepend(*active);
    return active;
}

SchedulerPromisePtr Scheduler::RunOnMainThread(std::unique_ptr<IRoutine> routine)
{
    // No step is taken here, as the caller may be on another thread. The routine begins with
    // NextFrame, so its code first runs in an Update pass, even if another queue's pass takes it
    // over.
    auto active = std::make_shared<ActiveRoutine>(*this, std::move(routine), nullptr, SchedulerFlags::NONE);
    std::lock_guard lock(m_routineListLock);
    m_newThreadedRoutines.Append(*active);
    return active;
}

SchedulerPromisePtr Scheduler::RunOnMainThread(std::function<void()> action)
{
    return RunOnMainThread(std::make_unique<RunOnMainThreadWrapper>(std::move(action)));
}

void Scheduler::StepQueue(SchedulerQueue queue)
{
    const float now = Now();
    // Every pass takes over what other threads handed in, so those routines stand in front of any started after.
    {
        std::lock_guard lock(m_routineListLock);
        // The backing list is empty at this point, because Prepend below drains it in every pass.
        // Swapping keeps the lock short: the splice needs none.
        m_newThreadedRoutines.Swap(m_newThreadedRoutinesBackingList);
    }
    m_activeRoutines.Prepend(m_newThreadedRoutinesBackingList);
    const bool highPerformance = m_highPerformanceMode;
    auto* routine = m_activeRoutines.First();
    while (routine != nullptr)
    {
        // One time value serves the whole pass. With now at 10.4 a routine due at 10.5 is skipped;
        // at 10.5 it is stepped.
        if (routine->m_activeSchedule->Queue() != queue || routine->m_wakeTime > now ||
            (highPerformance && routine->CanPauseInHighPerformanceMode()))
        {
            routine = routine->m_next;
            continue;
        }
        // Stop and Cancel only mark routines, so the links stay valid whatever the stepped code
        // does. A routine cancelled while asleep stays linked until its wake time has passed.
        if (routine->Step())
            routine = routine->m_next;
        else
        {
            // The ended routine's code (its coroutine frame and what that holds) goes now, not with the caller's
            // last reference to the promise.
            routine->m_routine.reset();
            routine = m_activeRoutines.RemoveAndGetNext(*routine);
        }
    }
}

std::size_t Scheduler::ActiveRoutineCount() const
{
    // Walks the list, so the cost grows with it. Ended routines not yet unlinked are counted;
    // those handed in by RunOnMainThread and not yet taken over are not.
    std::size_t count = 0;
    for (auto* routine = m_activeRoutines.First(); routine != nullptr; routine = routine->m_next)
        ++count;
    return count;
}

void Scheduler::Update()
{
    StepQueue(SchedulerQueue::Update);
}

void Scheduler::LateUpdate()
{
    StepQueue(SchedulerQueue::LateUpdate);
}

void Scheduler::FixedStep(float /*stepSeconds*/)
{
    // The step length isn't needed, as sleeps are measured against Now().
    StepQueue(SchedulerQueue::FixedUpdate);
}

void Scheduler::QueueBackgroundWork(std::function<void()> work)
{
    // The worker threads are created with the first piece of work.
    if (!m_threadPool)
        m_threadPool = std::make_unique<Corvane::Platform::ThreadPool>(BackgroundWorkerCount());
    m_threadPool->Queue(std::move(work));
}

bool Scheduler::CallbackIsOnDestroyedObject(const HighPerformanceModeListener& listener)
{
    // An empty weak pointer looks the same as an expired one, so the flag tells a listener without
    // a target from one whose target is gone.
    if (!listener.HasTarget)
        return false;
    const auto target = listener.Target.lock();
    return target == nullptr || target->IsDestroyed() || target->Owner().IsDestroyed();
}

void Scheduler::SetHighPerformanceMode(bool value)
{
    if (value == m_highPerformanceMode)
        return;
    m_highPerformanceMode = value;
    m_processingPerformanceModeCallbacks = true;
    std::exception_ptr first;
    // Changes asked for meanwhile wait in the cache, so the set stays as it is during the walk.
    for (const auto& listener : m_callbacks)
    {
        if (CallbackIsOnDestroyedObject(listener))
        {
            // Only noted for removal; erasing it here would invalidate the loop's iterator.
            m_callbackCache.push_back({false, listener});
            continue;
        }
        try
        {
            (*listener.Call)(value);
        }
        catch (...)
        {
            if (!first)
                first = std::current_exception();
        }
    }
    // Cleared before the cache is replayed, else the calls below would put the changes back into
    // the cache.
    m_processingPerformanceModeCallbacks = false;
    for (auto& change : std::exchange(m_callbackCache, {}))
    {
        // A listener added during the walk gets its first call here, with the new mode.
        if (change.Add)
            AddWhenHighPerformanceModeChanges(change.Listener);
        else
            RemoveWhenHighPerformanceModeChanges(change.Listener);
    }
    if (first)
        std::rethrow_exception(first);
}

void Scheduler::AddWhenHighPerformanceModeChanges(const HighPerformanceModeListener& listener)
{
    // A listener without a function, with a destroyed target or already registered is ignored.
    if (!listener.Call || CallbackIsOnDestroyedObject(listener) ||
        std::find(m_callbacks.begin(), m_callbacks.end(), listener) != m_callbacks.end())
        return;
    if (m_processingPerformanceModeCallbacks)
    {
        m_callbackCache.push_back({true, listener});
        return;
    }
    // A new listener is told the current mode at once and needn't ask for it.
    m_callbacks.push_back(listener);
    (*listener.Call)(m_highPerformanceMode);
}

void Scheduler::RemoveWhenHighPerformanceModeChanges(const HighPerformanceModeListener& listener)
{
    const auto found = std::find(m_callbacks.begin(), m_callbacks.end(), listener);
    if (found == m_callbacks.end())
        return;
    // A listener removed during the walk is still called in it if its turn has yet to come.
    if (m_processingPerformanceModeCallbacks)
    {
        m_callbackCache.push_back({false, listener});
        return;
    }
    m_callbacks.erase(found);
}

} // namespace Corvane::Helper::Scheduler
