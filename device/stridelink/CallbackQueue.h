#pragma once
// The thread-safe queue through which native callbacks reach the main thread: any thread enqueues, the main thread
// takes one action per frame. The lock is held for one push or pop only, never while an action runs; an empty queue
// is seen without taking the lock, so the per-frame drain costs one atomic load when nothing is queued.
//
//     queue.Enqueue([status] { Finish(status); });   // native thread
//     queue.RunOne(guard);                              // main thread, once per frame

#include <atomic>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>

namespace Corvane::Platform::StrideLink
{

class CallbackQueue
{
public:
    using Action = std::function<void()>;

    // Any thread.
    void Enqueue(Action action)
    {
        std::lock_guard lock(m_mutex);
        m_actions.push_back(std::move(action));
        m_count.store(m_actions.size(), std::memory_order_release);
    }

    // The oldest action, taken off the queue; none when the queue is empty. Main thread.
    [[nodiscard]] std::optional<Action> TryDequeue()
    {
        if (m_count.load(std::memory_order_acquire) == 0)
            return std::nullopt;
        std::lock_guard lock(m_mutex);
        if (m_actions.empty())
            return std::nullopt;
        Action action = std::move(m_actions.front());
        m_actions.pop_front();
        m_count.store(m_actions.size(), std::memory_order_release);
        return action;
    }

    // Actions waiting; any thread.
    [[nodiscard]] std::size_t Count() const { return m_count.load(std::memory_order_acquire); }

private:
    mutable std::mutex m_mutex; // held for one push or pop
    std::deque<Action> m_actions;
    std::atomic<std::size_t> m_count{0};
};

} // namespace Corvane::Platform::StrideLink
