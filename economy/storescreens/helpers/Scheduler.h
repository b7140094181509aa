#pragma once
// The store screens' scheduler: an engine component that steps routines in three passes, the per-frame pass
// (Update), the fixed-step pass (each step of the engine's fixed-step pass) and the late pass (LateUpdate), pauses a
// routine while its context object is inactive, ends it when that object is destroyed, and hands each caller an
// ISchedulerPromise. Routines handed in by RunOnMainThread (any thread) join in the next per-frame pass; background
// work runs on a pool of two to four workers that the scheduler makes on first use and joins when it goes. Polling
// allocates nothing. Main thread only, except RunOnMainThread and what the background work does.
//
//     auto& scheduler = object.AddComponent<Scheduler>();
//     scheduler.Run(&tile, Countdown(), SchedulerFlags::NONE);

#include "economy/storescreens/helpers/IScheduler.h"
#include "economy/storescreens/helpers/Schedule.h"
#include "engine/FixedStepBehaviour.h"

#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace Corvane::Platform
{
class ThreadPool;
}

namespace Corvane::Helper::Scheduler
{

class Scheduler final : public Ruvadi::Engine::FixedStepBehaviour, public IScheduler
{
public:
    class ActiveRoutine;

    // The routines being run, linked through their own Next and Prev; every operation is O(1). Linked routines are
    // kept alive by the list.
    class ActiveRoutineList
    {
    public:
        ActiveRoutineList() = default;
        ActiveRoutineList(const ActiveRoutineList&) = delete;
        ActiveRoutineList& operator=(const ActiveRoutineList&) = delete;
        ~ActiveRoutineList();

        [[nodiscard]] ActiveRoutine* First() const { return m_first; }
        [[nodiscard]] ActiveRoutine* Last() const { return m_last; }
        [[nodiscard]] bool IsEmpty() const { return m_first == nullptr; }
        void Append(ActiveRoutine& routine);
        void Prepend(ActiveRoutine& routine);
        // Splice all of the other list, in its order, behind the last or in front of the first; other ends empty.
        void Append(ActiveRoutineList& other);
        void Prepend(ActiveRoutineList& other);
        void Remove(ActiveRoutine& routine);
        [[nodiscard]] ActiveRoutine* RemoveAndGetNext(ActiveRoutine& routine);
        // Exchanges the two lists' contents (the hand-over list's double buffer).
        void Swap(ActiveRoutineList& other) noexcept;

    private:
        ActiveRoutine* m_first = nullptr;
        ActiveRoutine* m_last = nullptr;
    };

    // The promise handed to callers, and the scheduler's record of one routine.
    class ActiveRoutine final : public ISchedulerPromise, public std::enable_shared_from_this<ActiveRoutine>
    {
    public:
        ActiveRoutine(Scheduler& scheduler, std::unique_ptr<IRoutine> routine, Ruvadi::Engine::GameObject* context,
                      SchedulerFlags flags);
        ActiveRoutine(const ActiveRoutine&) = delete;
        ActiveRoutine& operator=(const ActiveRoutine&) = delete;
        ~ActiveRoutine() override;

        // As a step: another routine waits for this one.
        [[nodiscard]] float SleepFor() const override { return 0.0f; }
        [[nodiscard]] bool Resume() override;
        [[nodiscard]] SchedulerQueue Queue() const override;
        void Dispose() override { Cancel(); }

        void Stop() override;
        void Cancel() override;
        ActiveRoutine& Error(ErrorHandler handler) override;
        ActiveRoutine& Then(std::function<void()> action) override;
        ActiveRoutine& Finally(std::function<void()> action) override;
        [[nodiscard]] bool HasFinished() const override { return m_hasCompleted || m_hasCancelled; }
        [[nodiscard]] bool Completed() const override { return m_hasCompleted && !m_hasCancelled; }

        [[nodiscard]] bool CanPauseInHighPerformanceMode() const
        {
            return HasFlag(m_flags, SchedulerFlags::PAUSE_IN_HIGH_PERFORMANCE_MODE);
        }
        [[nodiscard]] IRoutine* Routine() const { return m_routine.get(); }
        [[nodiscard]] ISchedule* ActiveSchedule() const { return m_activeSchedule; }
        [[nodiscard]] float WakeTime() const { return m_wakeTime; }
        // Null when the routine has no context, or its context has been destroyed.
        [[nodiscard]] Ruvadi::Engine::GameObject* Context() const;
        // The exception that ended the routine, or null.
        [[nodiscard]] const std::exception_ptr& RoutineException() const { return m_routineException; }

    private:
        friend class Scheduler;
        friend class ActiveRoutineList;

        // One advance when its pass comes; false when the routine leaves the list.
        bool Step();
        void DisposeActiveSchedule();

        ActiveRoutine* m_next = nullptr;
        ActiveRoutine* m_prev = nullptr;
        std::shared_ptr<ActiveRoutine> m_linkedSelf; // set while linked: the list's hold
        std::unique_ptr<IRoutine> m_routine;
        ISchedule* m_activeSchedule;
        float m_wakeTime = 0.0f;
        Ruvadi::Engine::GameObject* m_context = nullptr;
        std::weak_ptr<const void> m_contextLife;
        std::exception_ptr m_routineException;
        bool m_hasContext = false;
        bool m_hasCompleted = false;
        bool m_shouldResume = false;
        bool m_hasCancelled = false;
        bool m_errorLogged = false;
        SchedulerFlags m_flags;
        Scheduler& m_scheduler;
        std::vector<ErrorHandler> m_error;
        std::vector<std::function<void()>> m_then;
        std::vector<std::function<void()>> m_fin;
    };

    // Workers of the background pool (two to four, from the machine's cores).
    [[nodiscard]] static int BackgroundWorkerCount();

    Scheduler();
    ~Scheduler() override;

    using IScheduler::Run;
    SchedulerPromisePtr Run(std::unique_ptr<IRoutine> routine) override;
    SchedulerPromisePtr Run(std::unique_ptr<IRoutine> routine, SchedulerFlags flags) override;
    SchedulerPromisePtr Run(Ruvadi::Engine::GameObject* context, std::unique_ptr<IRoutine> routine,
                            SchedulerFlags flags) override;
    SchedulerPromisePtr RunOnMainThread(std::unique_ptr<IRoutine> routine) override;
    SchedulerPromisePtr RunOnMainThread(std::function<void()> action) override;

    [[nodiscard]] bool HighPerformanceMode() const override { return m_highPerformanceMode; }
    void SetHighPerformanceMode(bool value) override;
    void AddWhenHighPerformanceModeChanges(const HighPerformanceModeListener& listener) override;
    void RemoveWhenHighPerformanceModeChanges(const HighPerformanceModeListener& listener) override;
    // True when the listener's target component has been destroyed; false without a target.
    [[nodiscard]] static bool CallbackIsOnDestroyedObject(const HighPerformanceModeListener& listener);

    // One pass over the routines whose current step is polled in `queue`. The engine drives the three passes; tests
    // and benchmarks may call it directly.
    void StepQueue(SchedulerQueue queue);
    // Routines linked now (finished ones included until a walk unlinks them).
    [[nodiscard]] std::size_t ActiveRoutineCount() const;

protected:
    void Update() override;
    void LateUpdate() override;
    void FixedStep(float stepSeconds) override;
    void QueueBackgroundWork(std::function<void()> work) override;

private:
    [[nodiscard]] SchedulerPromisePtr InitializeRoutine(std::unique_ptr<IRoutine> routine,
                                                        Ruvadi::Engine::GameObject* context, SchedulerFlags flags);
    [[nodiscard]] float Now() const;

    struct ListenerChange
    {
        bool Add = false;
        HighPerformanceModeListener Listener;
    };

    std::mutex m_routineListLock;
    bool m_highPerformanceMode = false;
    std::vector<HighPerformanceModeListener> m_callbacks;
    bool m_processingPerformanceModeCallbacks = false;
    std::vector<ListenerChange> m_callbackCache;
    ActiveRoutineList m_activeRoutines;
    ActiveRoutineList m_newThreadedRoutines;
    ActiveRoutineList m_newThreadedRoutinesBackingList;
    std::unique_ptr<Corvane::Platform::ThreadPool> m_threadPool; // made on first background work
};

} // namespace Corvane::Helper::Scheduler
