#pragma once
// Diagnostic counts of pooled promise-library objects that are out of their pools. Changed only by the library;
// main thread only, like the rest of it.

#include <cstdint>

namespace Corvane::Platform::Promises
{

class PromisePoolUsageTracker
{
public:
    [[nodiscard]] static std::int32_t PromiseActiveCount() { return s_promiseActiveCount; }
    [[nodiscard]] static std::int32_t FutureActiveCount() { return s_futureActiveCount; }
    [[nodiscard]] static std::int32_t ReceiptActiveCount() { return s_receiptActiveCount; }
    static void Reset()
    {
        s_promiseActiveCount = 0;
        s_futureActiveCount = 0;
        s_receiptActiveCount = 0;
    }

    // Library side: one increment per allocation, one decrement per return to a pool. A count that would go below
    // zero is reported and decremented all the same.
    static void PromiseAllocated() { ++s_promiseActiveCount; }
    static void FutureAllocated() { ++s_futureActiveCount; }
    static void ReceiptAllocated() { ++s_receiptActiveCount; }
    static void PromiseReleased();
    static void FutureReleased();
    static void ReceiptReleased();

private:
    static inline std::int32_t s_promiseActiveCount = 0;
    static inline std::int32_t s_futureActiveCount = 0;
    static inline std::int32_t s_receiptActiveCount = 0;
};

} // namespace Corvane::Platform::Promises
