#pragma once
// The plug-in client's cancellation flag, shared between the thread that cancels and the work it stops. Queued work
// whose token is cancelled is skipped. OnCancelling handlers run on the cancelling thread at once; OnCancelled
// handlers run later on the main thread through the task queue. Any thread may cancel or add handlers.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace Corvane::Platform::Mirrin::Tasks
{

class IAsyncTaskQueue;

// Make tokens with std::make_shared: a cancellation queued for the main thread holds the token only weakly.
class CancellationToken : public std::enable_shared_from_this<CancellationToken>
{
public:
    using HandlerId = std::int64_t;

    // The queue that runs OnCancelled handlers; it must outlive the token.
    explicit CancellationToken(IAsyncTaskQueue& queue) : m_queue(queue) {}
    CancellationToken(const CancellationToken&) = delete;
    CancellationToken& operator=(const CancellationToken&) = delete;

    [[nodiscard]] bool IsCancelled() const { return m_cancelled.load(std::memory_order_acquire) != 0; }
    // Cancelling raises the handlers once; clearing is silent.
    void SetCancelled(bool value);

    HandlerId AddOnCancelling(std::function<void()> handler);
    void RemoveOnCancelling(HandlerId id);
    HandlerId AddOnCancelled(std::function<void()> handler);
    void RemoveOnCancelled(HandlerId id);

private:
    struct Entry
    {
        HandlerId Id;
        std::function<void()> Handler;
    };
    [[nodiscard]] std::vector<std::function<void()>> Snapshot(const std::vector<Entry>& list) const;

    IAsyncTaskQueue& m_queue;
    std::atomic<std::int32_t> m_cancelled{0};
    mutable std::mutex m_lock; // handler lists only; never held while a handler runs
    std::vector<Entry> m_onCancelling;
    std::vector<Entry> m_onCancelled;
    HandlerId m_nextId = 1;
};

} // namespace Corvane::Platform::Mirrin::Tasks
