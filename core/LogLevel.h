#pragma once
// Severity of a game log line, in increasing order. The first letter of each name is the line's level letter.

#include <cstdint>

namespace Ruvadi::Core
{

enum class LogLevel : std::int32_t
{
    Trace = 0,
    Debug = 1,
    Info = 2,
    Warning = 3,
    Error = 4,
    Assert = 5,
    Exception = 6,
    Fatal = 7,
    Off = 8,
};

[[nodiscard]] constexpr const char* ToString(LogLevel level)
{
    switch (level)
    {
    case LogLevel::Trace:
        return "Trace";
    case LogLevel::Debug:
        return "Debug";
    case LogLevel::Info:
        return "Info";
    case LogLevel::Warning:
        return "Warning";
    case LogLevel::Error:
        return "Error";
    case LogLevel::Assert:
        return "Assert";
    case LogLevel::Exception:
        return "Exception";
    case LogLevel::Fatal:
        return "Fatal";
    case LogLevel::Off:
        return "Off";
    }
    return "Unknown";
}

[[nodiscard]] constexpr char LevelLetter(LogLevel level)
{
    return ToString(level)[0];
}

} // namespace Ruvadi::Core
