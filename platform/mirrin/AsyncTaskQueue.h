#pragma once
// The plug-in client's task queue: every native callback, every log line of the plug-in client and every
// background completion reaches the main thread through it. Any thread may dispatch; ProcessOnMain runs on the main
// thread within a time budget. The lock is held for one append, removal or count, never while a task runs.
//
//     queue.DispatchOnMain([reply] { Handle(reply); }, token);        // from the plug-in thread
//     queue.ProcessOnMain(10.0);                                      // once per frame

#include "platform/mirrin/CancellationToken.h"
#include "platform/mirrin/SteadyClock.h"

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

namespace Corvane::Platform::Mirrin::Tasks
{

using Action = std::function<void()>;
using TokenPtr = std::shared_ptr<const CancellationToken>;

class IAsyncTaskQueue
{
public:
    virtual ~IAsyncTaskQueue() = default;
    virtual void DispatchOnMain(Action action, TokenPtr token) = 0;
    // The action runs on a worker, then the completion (may be empty) on the main thread.
    virtual void DispatchAsync(Action action, Action complete, TokenPtr token) = 0;
    // Runs queued work until the budget (milliseconds) is spent; returns the number still queued.
    virtual std::int32_t ProcessOnMain(double budgetMs) = 0;
};

// Where background actions run: a pool in the app, inline in deterministic tests.
using Executor = std::function<void(Action work)>;
// Where background actions run once their time (steady clock) has come: the same pool, whose workers wait for the
// earliest due item. Work that is not due when the pool stops never runs.
using TimedExecutor = std::function<void(std::chrono::steady_clock::time_point due, Action work)>;

class AsyncTaskQueueImpl final : public IAsyncTaskQueue
{
public:
    // Without an executor, background work runs on a small pool owned by the queue.
    explicit AsyncTaskQueueImpl(std::shared_ptr<const IElapsedTime> clock, Executor executor = {});
    ~AsyncTaskQueueImpl() override;
    AsyncTaskQueueImpl(const AsyncTaskQueueImpl&) = delete;
    AsyncTaskQueueImpl& operator=(const AsyncTaskQueueImpl&) = delete;

    void DispatchOnMain(Action action, TokenPtr token) override;
    void DispatchAsync(Action action, Action complete, TokenPtr token) override;
    std::int32_t ProcessOnMain(double budgetMs) override;

    // Runs the given executor work inline: the executor of deterministic tests.
    static void RunInline(Action work) { work(); }

    // The executor of background actions, for the other parts that share the plug-in client's pool (the
    // telemetry's uploads and file writes). Valid while the queue lives.
    [[nodiscard]] Executor BackgroundExecutor() const { return m_executor; }
    // Timed work on the queue's own pool (timers); empty when the queue was given an executor, since then there is
    // no pool and time is driven by the manual twins.
    [[nodiscard]] TimedExecutor TimedBackgroundExecutor() const;

private:
    struct Task
    {
        Action Complete;
        TokenPtr Token;
    };
    class Pool;

    void Append(Task task);

    std::shared_ptr<const IElapsedTime> m_clock;
    std::unique_ptr<Pool> m_pool;
    Executor m_executor;
    std::mutex m_lock;
    std::deque<Task> m_tasksToComplete;
};

} // namespace Corvane::Platform::Mirrin::Tasks
