#pragma once
// Which thread is calling: a small id per thread (1 for the first thread that asks, then 2, ...), and a check that
// reports a call from the wrong thread through an event without stopping it. Any thread; subscriptions are
// lock-free.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Corvane::Platform::Promises::Callback
{

class ThreadCheckerToken
{
public:
    constexpr ThreadCheckerToken() = default;
    constexpr explicit ThreadCheckerToken(std::int32_t managedThreadId) : m_managedThreadId(managedThreadId) {}
    [[nodiscard]] constexpr std::int32_t ManagedThreadId() const { return m_managedThreadId; }
    [[nodiscard]] constexpr std::size_t Hash() const { return static_cast<std::size_t>(m_managedThreadId); }
    friend constexpr bool operator==(ThreadCheckerToken, ThreadCheckerToken) = default;

private:
    std::int32_t m_managedThreadId = 0;
};

class ThreadChecker
{
public:
    using Handler = std::function<void()>;

    [[nodiscard]] static ThreadCheckerToken CurrentThreadToken();
    // Raises InvokedFromWrongThread when the caller is not on that thread; returns normally in every case.
    static void CheckThread(ThreadCheckerToken expectedThreadToken);

    // Returns the subscription's id for Unsubscribe.
    static std::int64_t SubscribeInvokedFromWrongThread(Handler handler);
    static void UnsubscribeInvokedFromWrongThread(std::int64_t id);

private:
    struct Entry
    {
        std::int64_t Id;
        Handler Call;
    };
    using List = std::vector<Entry>;
    static inline std::atomic<std::shared_ptr<const List>> s_invokedFromWrongThread{};
    static inline std::atomic<std::int64_t> s_nextSubscription{1};
    static inline std::atomic<std::int32_t> s_nextThreadId{1};
    static inline thread_local std::int32_t s_currentThreadId = 0;
};

} // namespace Corvane::Platform::Promises::Callback
