#pragma once
// Why a Result holds no value. Broad classes only; the message carries the detail.

#include <cstdint>

namespace Ruvadi::Core
{

enum class ErrorCode : std::int32_t
{
    InvalidInput = 1, // malformed or out-of-range input (bad bytes, bad text, unknown value)
    Truncated = 2,    // input ended before the value was complete
    NotFound = 3,     // a key, file or entry that does not exist
    Io = 4,           // reading or writing a file or device failed
    Corrupt = 5,      // stored data failed its own checks
    Unsupported = 6,  // a version or kind this client does not handle
    Timeout = 7,      // a wait ran past its limit
    Cancelled = 8,    // the work was called off
    Internal = 9,     // our own bug
};

[[nodiscard]] constexpr const char* ToString(ErrorCode code)
{
    switch (code)
    {
    case ErrorCode::InvalidInput:
        return "InvalidInput";
    case ErrorCode::Truncated:
        return "Truncated";
    case ErrorCode::NotFound:
        return "NotFound";
    case ErrorCode::Io:
        return "Io";
    case ErrorCode::Corrupt:
        return "Corrupt";
    case ErrorCode::Unsupported:
        return "Unsupported";
    case ErrorCode::Timeout:
        return "Timeout";
    case ErrorCode::Cancelled:
        return "Cancelled";
    case ErrorCode::Internal:
        return "Internal";
    }
    return "Unknown";
}

} // namespace Ruvadi::Core
