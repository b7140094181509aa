#include "app/PlatformLogLevel.h"

namespace Ruvadi::App
{

Core::LogLevel GameLogLevel(Corvane::Platform::Debugging::LogLevel level)
{
    using Corvane::Platform::Debugging::LogLevel;
    switch (level)
    {
    case LogLevel::Fatal:
        return Core::LogLevel::Fatal;
    case LogLevel::Error:
        return Core::LogLevel::Error;
    case LogLevel::Warning:
        return Core::LogLevel::Warning;
    case LogLevel::Info:
        return Core::LogLevel::Info;
    case LogLevel::Verbose:
        return Core::LogLevel::Debug;
    case LogLevel::Off:
    case LogLevel::Trace:
        break;
    }
    return Core::LogLevel::Trace;
}

Core::LogLevel GameLogLevel(Corvane::Platform::Mirrin::LogLevel level)
{
    return GameLogLevel(static_cast<Corvane::Platform::Debugging::LogLevel>(level));
}

} // namespace Ruvadi::App
