#include "app/RuvadiLogStream.h"

#include "core/LogGroup.h"

#include <string>

namespace Ruvadi::App
{
namespace
{

Core::LogLevel GameLevel(Corvane::Platform::Debugging::LogLevel level)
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

} // namespace

void RuvadiLogStream::LogMessage(std::string_view channel, Corvane::Platform::Debugging::LogLevel level,
                                 std::string_view message)
{
    const auto gameLevel = GameLevel(level);
    if (!m_logGroup.IsEnabled(gameLevel))
        return;
    std::string line;
    line.reserve(channel.size() + message.size() + 3);
    line.append("(").append(channel).append(") ").append(message);
    m_logGroup.Log(gameLevel, line);
}

} // namespace Ruvadi::App
