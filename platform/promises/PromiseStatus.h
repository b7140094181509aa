#pragma once
// The outcome of a pooled promise and of each of its futures.

#include <cstdint>

namespace Corvane::Platform::Promises
{

enum class PromiseStatus : std::int32_t
{
    InProgress = 0,
    CompletedFailed = 1,
    CompletedSucceeded = 2,
};

[[nodiscard]] constexpr const char* ToString(PromiseStatus status)
{
    switch (status)
    {
    case PromiseStatus::InProgress:
        return "InProgress";
    case PromiseStatus::CompletedFailed:
        return "CompletedFailed";
    case PromiseStatus::CompletedSucceeded:
        return "CompletedSucceeded";
    }
    return "Unknown";
}

} // namespace Corvane::Platform::Promises
