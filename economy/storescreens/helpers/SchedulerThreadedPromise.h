#pragma once
// A callback promise (platform/promises/callback) whose outcome may be set on any thread and is delivered on the main
// thread: Complete and Error hand the outcome to the scheduler's RunOnMainThread, so the wrapped promise completes,
// and runs its handlers, in the first per-frame pass after the call. Three forms, as the callback promises have:
// SchedulerThreadedPromise<> (no value), <T> (a value that also selects When handlers) and <T, U> (a selector and a
// payload). A second Complete does nothing; an Error is always forwarded. Register handlers on the thread that made
// the promise (the wrapped promise reports other threads to the library's wrong-thread hook).
//
//     auto promise = std::make_shared<SchedulerThreadedPromise<int>>(scheduler);
//     promise->Then([](const int& count) { Show(count); });   // main thread
//     pool.Queue([promise] { promise->Complete(Count()); });   // any thread

#include "economy/storescreens/helpers/ISchedulerBase.h"
#include "platform/promises/callback/Promise.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

namespace Corvane::Helper::Scheduler
{

namespace Detail
{

// The lock, the wrapped promise, the completion flag and the scheduler that the three forms share.
template <typename Wrapped> class ThreadedPromiseCore
{
public:
    ThreadedPromiseCore(Moravel::Scheduler::ISchedulerBase& scheduler, std::shared_ptr<Wrapped> wrappedPromise)
        : m_wrappedPromise(wrappedPromise ? std::move(wrappedPromise) : std::make_shared<Wrapped>()),
          m_scheduler(scheduler)
    {
    }

    template <typename... Values> void HandOverCompletion(Values... values)
    {
        if (m_willComplete.load(std::memory_order_acquire))
            return;
        std::lock_guard lock(m_lockObject);
        // Tested again under the lock: two threads completing at once deliver one outcome.
        if (m_willComplete.load(std::memory_order_relaxed))
            return;
        m_scheduler.RunOnMainThread([wrapped = m_wrappedPromise, ... values = std::move(values)]() mutable
                                    { wrapped->Complete(std::move(values)...); });
        m_willComplete.store(true, std::memory_order_release);
    }
    void HandOverError(std::string message)
    {
        std::lock_guard lock(m_lockObject);
        m_scheduler.RunOnMainThread([wrapped = m_wrappedPromise, message = std::move(message)]
                                    { wrapped->Error(message); });
    }
    template <typename Op> decltype(auto) Locked(Op&& op) const
    {
        std::lock_guard lock(m_lockObject);
        return op(*m_wrappedPromise);
    }

private:
    // Recursive: a handler registered on a completed promise runs inside the registration and may register again.
    mutable std::recursive_mutex m_lockObject;
    std::shared_ptr<Wrapped> m_wrappedPromise;
    std::atomic<bool> m_willComplete{false};
    Moravel::Scheduler::ISchedulerBase& m_scheduler;
};

} // namespace Detail

template <typename... Ts> class SchedulerThreadedPromise;

template <> class SchedulerThreadedPromise<> final : public Corvane::Platform::Promises::Callback::IPromise<>
{
public:
    using Wrapped = Corvane::Platform::Promises::Callback::Promise<>;
    // The scheduler outlives the promise's pending outcome (it joins its workers before it goes).
    explicit SchedulerThreadedPromise(Moravel::Scheduler::ISchedulerBase& scheduler,
                                      std::shared_ptr<Wrapped> wrappedPromise = nullptr)
        : m_core(scheduler, std::move(wrappedPromise))
    {
    }

    void Complete() { m_core.HandOverCompletion(); }
    void Error(std::string message) { m_core.HandOverError(std::move(message)); }

    SchedulerThreadedPromise& Then(std::function<void()> onComplete) override
    {
        m_core.Locked([&](Wrapped& p) { p.Then(std::move(onComplete)); });
        return *this;
    }
    SchedulerThreadedPromise& Error(std::function<void(const std::string&)> onError) override
    {
        m_core.Locked([&](Wrapped& p) { p.Error(std::move(onError)); });
        return *this;
    }
    SchedulerThreadedPromise& Finally(std::function<void()> onFinally) override
    {
        m_core.Locked([&](Wrapped& p) { p.Finally(std::move(onFinally)); });
        return *this;
    }
    [[nodiscard]] bool Completed() const override
    {
        return m_core.Locked([](const Wrapped& p) { return p.Completed(); });
    }

private:
    Detail::ThreadedPromiseCore<Wrapped> m_core;
};

template <typename T>
class SchedulerThreadedPromise<T> final : public Corvane::Platform::Promises::Callback::IPromise<T>
{
public:
    using Wrapped = Corvane::Platform::Promises::Callback::Promise<T>;
    explicit SchedulerThreadedPromise(Moravel::Scheduler::ISchedulerBase& scheduler,
                                      std::shared_ptr<Wrapped> wrappedPromise = nullptr)
        : m_core(scheduler, std::move(wrappedPromise))
    {
    }

    void Complete(T completionValue) { m_core.HandOverCompletion(std::move(completionValue)); }
    void Error(std::string message) { m_core.HandOverError(std::move(message)); }

    SchedulerThreadedPromise& When(T paramEquals, std::function<void()> onComplete) override
    {
        m_core.Locked([&](Wrapped& p) { p.When(std::move(paramEquals), std::move(onComplete)); });
        return *this;
    }
    SchedulerThreadedPromise& Then(std::function<void()> onComplete) override
    {
        m_core.Locked([&](Wrapped& p) { p.Then(std::move(onComplete)); });
        return *this;
    }
    SchedulerThreadedPromise& Then(std::function<void(const T&)> onComplete) override
    {
        m_core.Locked([&](Wrapped& p) { p.Then(std::move(onComplete)); });
        return *this;
    }
    SchedulerThreadedPromise& Error(std::function<void(const std::string&)> onError) override
    {
        m_core.Locked([&](Wrapped& p) { p.Error(std::move(onError)); });
        return *this;
    }
    SchedulerThreadedPromise& Finally(std::function<void()> onFinally) override
    {
        m_core.Locked([&](Wrapped& p) { p.Finally(std::move(onFinally)); });
        return *this;
    }
    [[nodiscard]] bool Completed() const override
    {
        return m_core.Locked([](const Wrapped& p) { return p.Completed(); });
    }

private:
    Detail::ThreadedPromiseCore<Wrapped> m_core;
};

template <typename T, typename U>
class SchedulerThreadedPromise<T, U> final : public Corvane::Platform::Promises::Callback::IPromise<T, U>
{
public:
    using Wrapped = Corvane::Platform::Promises::Callback::Promise<T, U>;
    explicit SchedulerThreadedPromise(Moravel::Scheduler::ISchedulerBase& scheduler,
                                      std::shared_ptr<Wrapped> wrappedPromise = nullptr)
        : m_core(scheduler, std::move(wrappedPromise))
    {
    }

    void Complete(T completionValue, U returnValue)
    {
        m_core.HandOverCompletion(std::move(completionValue), std::move(returnValue));
    }
    void Error(std::string message) { m_core.HandOverError(std::move(message)); }

    SchedulerThreadedPromise& When(T paramEquals, std::function<void(const U&)> onComplete) override
    {
        m_core.Locked([&](Wrapped& p) { p.When(std::move(paramEquals), std::move(onComplete)); });
        return *this;
    }
    SchedulerThreadedPromise& Then(std::function<void(const U&)> onComplete) override
    {
        m_core.Locked([&](Wrapped& p) { p.Then(std::move(onComplete)); });
        return *this;
    }
    SchedulerThreadedPromise& Error(std::function<void(const std::string&)> onError) override
    {
        m_core.Locked([&](Wrapped& p) { p.Error(std::move(onError)); });
        return *this;
    }
    SchedulerThreadedPromise& Finally(std::function<void()> onFinally) override
    {
        m_core.Locked([&](Wrapped& p) { p.Finally(std::move(onFinally)); });
        return *this;
    }
    [[nodiscard]] bool Completed() const override
    {
        return m_core.Locked([](const Wrapped& p) { return p.Completed(); });
    }

private:
    Detail::ThreadedPromiseCore<Wrapped> m_core;
};

} // namespace Corvane::Helper::Scheduler
