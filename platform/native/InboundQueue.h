#pragma once
// The Android bridge's inbound queue: filled by the Android side's threads, emptied in order by the main thread.
// The lock is held for one push or pop only, so a flush never blocks the Android side for longer than that. Any
// thread.
//
//     auto queue = std::make_shared<InboundQueue<ProxyMessageInfo>>();
//     queue->Push(message);                       // Android thread
//     while (auto next = queue->Pop()) Raise(*next); // main thread, once per frame

#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <utility>

namespace Corvane::Platform::NativeUtil
{

template <typename T> class InboundQueue
{
public:
    void Push(T message)
    {
        std::lock_guard lock(m_mutex);
        m_messages.push_back(std::move(message));
    }
    [[nodiscard]] std::optional<T> Pop()
    {
        std::lock_guard lock(m_mutex);
        if (m_messages.empty())
            return std::nullopt;
        auto message = std::move(m_messages.front());
        m_messages.pop_front();
        return message;
    }
    [[nodiscard]] std::size_t Size() const
    {
        std::lock_guard lock(m_mutex);
        return m_messages.size();
    }

private:
    mutable std::mutex m_mutex;
    std::deque<T> m_messages;
};

} // namespace Corvane::Platform::NativeUtil
