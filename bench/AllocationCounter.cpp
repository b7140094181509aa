#include "bench/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

// The replacements live in this file alone: defined in a benchmark's own file, the compiler inlines them into its
// callers, pairs the malloc of one with the free of the other and reports a mismatched new and free.

namespace
{
std::atomic<std::int64_t> g_allocations{0};
}

namespace Ruvadi::Bench
{

std::int64_t AllocationCount()
{
    return g_allocations.load(std::memory_order_relaxed);
}

} // namespace Ruvadi::Bench

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RUVADI_BENCH_NO_COUNTING 1
#endif
#endif
#if !defined(RUVADI_BENCH_NO_COUNTING) && !defined(__SANITIZE_ADDRESS__)
void* operator new(std::size_t size)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
#endif
