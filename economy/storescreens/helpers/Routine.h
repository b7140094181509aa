#pragma once
// A scheduler routine written as a coroutine: each co_yield hands the scheduler the next step (a step of Schedule,
// or another routine's promise to wait for it); co_return or falling off the end ends it. An exception from its code
// leaves MoveNext, where the scheduler turns it into the routine's error. The frame is made once when the coroutine
// is called; stepping it allocates nothing. A routine that yields a promise keeps that promise alive meanwhile
// (it holds the shared pointer it yields). Main thread only.
//
//     Routine Blink(Ruvadi::Engine::GameObject& light)
//     {
//         for (int i = 0; i < 3; ++i)
//         {
//             light.SetActive(!light.ActiveSelf());
//             co_yield Schedule::Wait(0.5f);
//         }
//     }
//     scheduler.Run(Blink(light));

#include "economy/storescreens/helpers/IRoutine.h"
#include "economy/storescreens/helpers/ISchedulerPromise.h"

#include <coroutine>
#include <exception>
#include <utility>

namespace Corvane::Helper::Scheduler
{

class Routine final : public Moravel::Scheduler::IRoutine
{
public:
    struct promise_type
    {
        Moravel::Scheduler::ISchedule* Current = nullptr;
        std::exception_ptr Failure;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        // Nothing runs until the scheduler's first advance, as with an enumerator.
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(Moravel::Scheduler::ISchedule* step) noexcept
        {
            Current = step;
            return {};
        }
        std::suspend_always yield_value(const Moravel::Scheduler::SchedulerPromisePtr& awaited) noexcept
        {
            Current = awaited.get();
            return {};
        }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { Failure = std::current_exception(); }
    };

    Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Routine& operator=(Routine&& other) noexcept
    {
        if (this != &other)
        {
            Destroy();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() override { Destroy(); }

    bool MoveNext() override
    {
        if (!m_handle || m_handle.done())
            return false;
        m_handle.promise().Current = nullptr;
        m_handle.resume();
        if (auto failure = std::exchange(m_handle.promise().Failure, nullptr))
            std::rethrow_exception(failure);
        return !m_handle.done();
    }
    [[nodiscard]] Moravel::Scheduler::ISchedule* Current() const override
    {
        return m_handle ? m_handle.promise().Current : nullptr;
    }

private:
    explicit Routine(std::coroutine_handle<promise_type> handle) : m_handle(handle) {}
    void Destroy()
    {
        if (m_handle)
            m_handle.destroy();
        m_handle = {};
    }

    std::coroutine_handle<promise_type> m_handle;
};

} // namespace Corvane::Helper::Scheduler
