#pragma once
// The step types of scheduler routines. NextFrame, NextFixedUpdate and NextLateUpdate go on at the next pass of
// their queue and carry no state (one shared instance of each serves every routine, Schedule::NextFrame ...);
// StaticWait sleeps a fixed time and may be yielded again and again; Wait and ScheduleFunc come from the object
// pool (Schedule::Wait, Schedule::Func) and go back to it when the scheduler disposes them. Main thread, except that
// Wait and ScheduleFunc may be taken on any thread (the pool's locked side serves other threads).

#include "economy/storescreens/helpers/ISchedule.h"

#include <functional>
#include <utility>

namespace Corvane::Helper::Scheduler
{

using Moravel::Scheduler::ISchedule;
using Moravel::Scheduler::SchedulerQueue;

// Goes on at the next pass of one queue.
template <SchedulerQueue Q> class NextPass final : public ISchedule
{
public:
    [[nodiscard]] float SleepFor() const override { return 0.0f; }
    [[nodiscard]] bool Resume() override { return true; }
    [[nodiscard]] SchedulerQueue Queue() const override { return Q; }
    void Dispose() override {}
};
using NextFrame = NextPass<SchedulerQueue::Update>;
using NextFixedUpdate = NextPass<SchedulerQueue::FixedUpdate>;
using NextLateUpdate = NextPass<SchedulerQueue::LateUpdate>;

// Sleeps the seconds given to its constructor, each time it is yielded; never disposed away.
class StaticWait final : public ISchedule
{
public:
    explicit StaticWait(float seconds) : m_sleepFor(seconds) {}
    [[nodiscard]] float SleepFor() const override { return m_sleepFor; }
    [[nodiscard]] bool Resume() override { return true; }
    [[nodiscard]] SchedulerQueue Queue() const override { return SchedulerQueue::Update; }
    void Dispose() override {}

private:
    float m_sleepFor;
};

// A pooled sleep (Schedule::Wait). Disposing it returns it to its pool.
class Wait final : public ISchedule
{
public:
    Wait() = default;
    void Init(float seconds) { m_sleepFor = seconds; }
    void Clear() { m_sleepFor = 0.0f; }
    [[nodiscard]] float SleepFor() const override { return m_sleepFor; }
    [[nodiscard]] bool Resume() override { return true; }
    [[nodiscard]] SchedulerQueue Queue() const override { return SchedulerQueue::Update; }
    void Dispose() override;

private:
    float m_sleepFor = 0.0f;
};

// A pooled condition (Schedule::Func): after its sleep, the routine goes on at the first poll of its queue in which
// the predicate answers true. Disposing it returns it to its pool.
class ScheduleFunc final : public ISchedule
{
public:
    ScheduleFunc() = default;
    void Init(float sleepFor, std::function<bool()> resumeFunc, SchedulerQueue queue)
    {
        m_sleepFor = sleepFor;
        m_resumeFunc = std::move(resumeFunc);
        m_queue = queue;
    }
    void Clear()
    {
        m_resumeFunc = nullptr;
        m_sleepFor = 0.0f;
        m_queue = SchedulerQueue::Update;
    }
    [[nodiscard]] float SleepFor() const override { return m_sleepFor; }
    // No predicate: goes on at once.
    [[nodiscard]] bool Resume() override { return !m_resumeFunc || m_resumeFunc(); }
    [[nodiscard]] SchedulerQueue Queue() const override { return m_queue; }
    void Dispose() override;

private:
    float m_sleepFor = 0.0f;
    std::function<bool()> m_resumeFunc;
    SchedulerQueue m_queue = SchedulerQueue::Update;
};

// Creates the pools of Wait and ScheduleFunc (once; later calls change nothing). The scheduler calls it when it is
// made; code that takes steps without a scheduler calls it first.
class SchedulePoolInit
{
public:
    static void Init();
};

} // namespace Corvane::Helper::Scheduler
