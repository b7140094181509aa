#pragma once
// The store screens' scheduler as its users see it: routines tied to a scene object (paused while it is inactive,
// ended when it is destroyed), flags, work on the thread pool reported back on the main thread, and the
// high-performance mode with its listeners. Main thread only, except RunOnMainThread (ISchedulerBase).
//
//     scheduler.Run(&tile.Owner(), Countdown(), SchedulerFlags::NONE).Finally([this] { m_countdown = nullptr; });
//     scheduler.RunOnBackgroundThread<int>([] { return Decode(); })->Then([](const int& n) { Show(n); });

#include "economy/storescreens/helpers/ISchedulerBase.h"
#include "economy/storescreens/helpers/Routine.h"
#include "economy/storescreens/helpers/SchedulerThreadedPromise.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace Ruvadi::Engine
{
class Component;
class GameObject;
} // namespace Ruvadi::Engine

namespace Corvane::Helper::Scheduler
{

using Moravel::Scheduler::IRoutine;
using Moravel::Scheduler::ISchedule;
using Moravel::Scheduler::ISchedulerPromise;
using Moravel::Scheduler::SchedulerPromisePtr;
using Moravel::Scheduler::SchedulerQueue;

// Bit set.
enum class SchedulerFlags : std::uint32_t
{
    NONE = 0,
    PAUSE_IN_HIGH_PERFORMANCE_MODE = 1,
    DO_NOT_PAUSE_WITH_CONTEXT = 2,
    PAUSE_WHEN_CONTEXT_INACTIVE_IN_HIERARCHY = 4,
};
[[nodiscard]] constexpr SchedulerFlags operator|(SchedulerFlags a, SchedulerFlags b)
{
    return static_cast<SchedulerFlags>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
[[nodiscard]] constexpr bool HasFlag(SchedulerFlags flags, SchedulerFlags flag)
{
    return (static_cast<std::uint32_t>(flags) & static_cast<std::uint32_t>(flag)) != 0;
}

// A listener of the high-performance mode. Its identity is the shared function object (add and remove the same
// one); Target, when set, is the component the listener belongs to: once that component's object is destroyed the
// listener is no longer called and is dropped.
struct HighPerformanceModeListener
{
    std::shared_ptr<const std::function<void(bool)>> Call;
    std::weak_ptr<const Ruvadi::Engine::Component> Target;
    bool HasTarget = false;

    [[nodiscard]] static HighPerformanceModeListener Of(std::function<void(bool)> call)
    {
        return {std::make_shared<const std::function<void(bool)>>(std::move(call)), {}, false};
    }
    [[nodiscard]] static HighPerformanceModeListener Of(std::function<void(bool)> call,
                                                        std::weak_ptr<const Ruvadi::Engine::Component> target)
    {
        return {std::make_shared<const std::function<void(bool)>>(std::move(call)), std::move(target), true};
    }
    friend bool operator==(const HighPerformanceModeListener& a, const HighPerformanceModeListener& b)
    {
        return a.Call == b.Call;
    }
};

// The context object handed to the background forms that take one.
using BackgroundContext = std::shared_ptr<void>;

class IScheduler : public Moravel::Scheduler::ISchedulerBase
{
public:
    using Moravel::Scheduler::ISchedulerBase::Run;

    // context may be null (no context); a destroyed one counts as none.
    virtual SchedulerPromisePtr Run(Ruvadi::Engine::GameObject* context, std::unique_ptr<IRoutine> routine,
                                    SchedulerFlags flags) = 0;
    virtual SchedulerPromisePtr Run(std::unique_ptr<IRoutine> routine, SchedulerFlags flags) = 0;

    // The coroutine forms of the above.
    SchedulerPromisePtr Run(Routine routine, SchedulerFlags flags = SchedulerFlags::NONE)
    {
        return Run(std::make_unique<Routine>(std::move(routine)), flags);
    }
    SchedulerPromisePtr Run(Ruvadi::Engine::GameObject* context, Routine routine,
                            SchedulerFlags flags = SchedulerFlags::NONE)
    {
        return Run(context, std::make_unique<Routine>(std::move(routine)), flags);
    }

    // Work on the thread pool; the promise's handlers run on the main thread, in the first per-frame pass after the
    // work ended. A throw becomes the promise's error, with the exception's message.
    std::shared_ptr<SchedulerThreadedPromise<>> RunOnBackgroundThread(std::function<void()> action)
    {
        auto promise = std::make_shared<SchedulerThreadedPromise<>>(*this);
        QueueBackgroundWork(
            [promise, action = std::move(action)]
            {
                Deliver(*promise,
                        [&]
                        {
                            action();
                            promise->Complete();
                        });
            });
        return promise;
    }
    std::shared_ptr<SchedulerThreadedPromise<>>
    RunOnBackgroundThread(std::function<void(const BackgroundContext&)> action, BackgroundContext context)
    {
        auto promise = std::make_shared<SchedulerThreadedPromise<>>(*this);
        QueueBackgroundWork(
            [promise, action = std::move(action), context = std::move(context)]
            {
                Deliver(*promise,
                        [&]
                        {
                            action(context);
                            promise->Complete();
                        });
            });
        return promise;
    }
    template <typename T>
    std::shared_ptr<SchedulerThreadedPromise<T>> RunOnBackgroundThread(std::function<T()> function)
    {
        auto promise = std::make_shared<SchedulerThreadedPromise<T>>(*this);
        QueueBackgroundWork([promise, function = std::move(function)]
                            { Deliver(*promise, [&] { promise->Complete(function()); }); });
        return promise;
    }
    template <typename T>
    std::shared_ptr<SchedulerThreadedPromise<T>>
    RunOnBackgroundThread(std::function<T(const BackgroundContext&)> function, BackgroundContext context)
    {
        auto promise = std::make_shared<SchedulerThreadedPromise<T>>(*this);
        QueueBackgroundWork([promise, function = std::move(function), context = std::move(context)]
                            { Deliver(*promise, [&] { promise->Complete(function(context)); }); });
        return promise;
    }

    [[nodiscard]] virtual bool HighPerformanceMode() const = 0;
    // Calls the listeners when the mode changes; the first listener failure is thrown on afterwards.
    virtual void SetHighPerformanceMode(bool value) = 0;
    // Ignored for a listener already added or whose target is gone; otherwise called at once with the mode.
    virtual void AddWhenHighPerformanceModeChanges(const HighPerformanceModeListener& listener) = 0;
    virtual void RemoveWhenHighPerformanceModeChanges(const HighPerformanceModeListener& listener) = 0;

protected:
    // Queues one work item on the scheduler's thread pool (called on the main thread).
    virtual void QueueBackgroundWork(std::function<void()> work) = 0;

private:
    // On the pool thread: the work and its Complete, or Error with the message of what it threw.
    template <typename Promise, typename Work> static void Deliver(Promise& promise, Work&& work)
    {
        try
        {
            work();
        }
        catch (const std::exception& failure)
        {
            promise.Error(failure.what());
        }
        catch (...)
        {
            promise.Error("unknown exception");
        }
    }
};

} // namespace Corvane::Helper::Scheduler
