#pragma once
// Levels of the platform log. A message is written when its level is at most its channel's maximum, so Off (0)
// passes every test and a maximum of Off silences the channel.

#include <cstdint>

namespace Corvane::Platform::Debugging
{

enum class LogLevel : std::int32_t
{
    Off = 0,
    Fatal = 1,
    Error = 2,
    Warning = 3,
    Info = 4,
    Verbose = 5,
    Trace = 6,
};

[[nodiscard]] constexpr const char* ToString(LogLevel level)
{
    switch (level)
    {
    case LogLevel::Off:
        return "Off";
    case LogLevel::Fatal:
        return "Fatal";
    case LogLevel::Error:
        return "Error";
    case LogLevel::Warning:
        return "Warning";
    case LogLevel::Info:
        return "Info";
    case LogLevel::Verbose:
        return "Verbose";
    case LogLevel::Trace:
        return "Trace";
    }
    return "Unknown";
}

} // namespace Corvane::Platform::Debugging
