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

// What the three forms share: the failure outcome, Error and Finally handlers, Completed.
template <typename Interface, typename Wrapped> class ThreadedPromiseBase : public Interface
{
public:
    ThreadedPromiseBase(Moravel::Scheduler::ISchedulerBase& scheduler, std::shared_ptr<Wrapped> wrappedPromise)
        : m_core(scheduler, std::move(wrappedPromise))
    {
    }

    void Error(std::string message) { m_core.HandOverError(std::move(message)); }
    ThreadedPromiseBase& Error(std::function<void(const std::string&)> onError) override
    {
        m_core.Locked([&](Wrapped& p) { p.Error(std::move(onError)); });
        return *this;
    }
    ThreadedPromiseBase& Finally(std::function<void()> onFinally) override
    {
        m_core.Locked([&](Wrapped& p) { p.Finally(std::move(onFinally)); });
        return *this;
    }
    [[nodiscard]] bool Completed() const override
    {
        return m_core.Locked([](const Wrapped& p) { return p.Completed(); });
    }

protected:
    template <typename... Args> ThreadedPromiseBase& Register(Args&&... args)
    {
        m_core.Locked([&](Wrapped& p) { Forward(p, std::forward<Args>(args)...); });
        return *this;
    }

    ThreadedPromiseCore<Wrapped> m_core;

private:
    template <typename... Args> static void Forward(Wrapped& p, Args&&... args)
    {
        if constexpr (sizeof...(Args) == 1)
            p.Then(std::forward<Args>(args)...);
        else
            p.When(std::forward<Args>(args)...);
    }
};

} // namespace Detail

namespace Callback = Corvane::Platform::Promises::Callback;

template <typename... Ts> class SchedulerThreadedPromise;

template <>
class SchedulerThreadedPromise<> final : public Detail::ThreadedPromiseBase<Callback::IPromise<>, Callback::Promise<>>
{
public:
    // The scheduler outlives the promise's pending outcome (it joins its workers before it goes).
    explicit SchedulerThreadedPromise(Moravel::Scheduler::ISchedulerBase& scheduler,
                                      std::shared_ptr<Callback::Promise<>> wrappedPromise = nullptr)
        : ThreadedPromiseBase(scheduler, std::move(wrappedPromise))
    {
    }
    using ThreadedPromiseBase::Error;

    void Complete() { m_core.HandOverCompletion(); }
    ThreadedPromiseBase& Then(std::function<void()> onComplete) override { return Register(std::move(onComplete)); }
};

template <typename T>
class SchedulerThreadedPromise<T> final
    : public Detail::ThreadedPromiseBase<Callback::IPromise<T>, Callback::Promise<T>>
{
    using Base = Detail::ThreadedPromiseBase<Callback::IPromise<T>, Callback::Promise<T>>;

public:
    explicit SchedulerThreadedPromise(Moravel::Scheduler::ISchedulerBase& scheduler,
                                      std::shared_ptr<Callback::Promise<T>> wrappedPromise = nullptr)
        : Base(scheduler, std::move(wrappedPromise))
    {
    }
    using Base::Error;

    void Complete(T completionValue) { this->m_core.HandOverCompletion(std::move(completionValue)); }
    Base& When(T paramEquals, std::function<void()> onComplete) override
    {
        return this->Register(std::move(paramEquals), std::move(onComplete));
    }
    Base& Then(std::function<void()> onComplete) override { return this->Register(std::move(onComplete)); }
    Base& Then(std::function<void(const T&)> onComplete) override { return this->Register(std::move(onComplete)); }
};

template <typename T, typename U>
class SchedulerThreadedPromise<T, U> final
    : public Detail::ThreadedPromiseBase<Callback::IPromise<T, U>, Callback::Promise<T, U>>
{
    using Base = Detail::ThreadedPromiseBase<Callback::IPromise<T, U>, Callback::Promise<T, U>>;

public:
    explicit SchedulerThreadedPromise(Moravel::Scheduler::ISchedulerBase& scheduler,
                                      std::shared_ptr<Callback::Promise<T, U>> wrappedPromise = nullptr)
        : Base(scheduler, std::move(wrappedPromise))
    {
    }
    using Base::Error;

    void Complete(T completionValue, U returnValue)
    {
        this->m_core.HandOverCompletion(std::move(completionValue), std::move(returnValue));
    }
    Base& When(T paramEquals, std::function<void(const U&)> onComplete) override
    {
        return this->Register(std::move(paramEquals), std::move(onComplete));
    }
    Base& Then(std::function<void(const U&)> onComplete) override { return this->Register(std::move(onComplete)); }
};

} // namespace Corvane::Helper::Scheduler
