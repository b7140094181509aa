#pragma once
// The kinds of line the engine's log output knows, and how much stack the engine itself attaches to each.

namespace Ruvadi::Engine
{

enum class LogType
{
    Error,
    Assert,
    Warning,
    Log,
    Exception,
};

enum class StackTraceLogType
{
    None,
    ScriptOnly,
    Full,
};

[[nodiscard]] constexpr const char* ToString(LogType type)
{
    switch (type)
    {
    case LogType::Error:
        return "Error";
    case LogType::Assert:
        return "Assert";
    case LogType::Warning:
        return "Warning";
    case LogType::Log:
        return "Log";
    case LogType::Exception:
        return "Exception";
    }
    return "Unknown";
}

} // namespace Ruvadi::Engine
