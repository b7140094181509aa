#pragma once
// The levels of the telemetry library's own log lines (separate from the game's log groups).

#include <cstdint>

namespace Corvane::Platform::Analytics::Telemetry::Logging
{

enum class LogLevel : std::int32_t
{
    Verbose = 0,
    Info = 1,
    Warning = 2,
    Error = 3,
    Fatal = 4,
};

} // namespace Corvane::Platform::Analytics::Telemetry::Logging
