#pragma once
// Allocations per iteration for the benchmarks that report them: a program that links AllocationCounter.cpp counts
// every call of the global operator new. Under AddressSanitizer, which must own the allocator, nothing is replaced
// and the count stays 0.

#include <cstdint>

namespace Ruvadi::Bench
{

// Calls of the global operator new since the program started, from any thread.
[[nodiscard]] std::int64_t AllocationCount();

} // namespace Ruvadi::Bench
