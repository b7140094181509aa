/*
 * Turns each platform line into one line of the game's log group, dropping disabled levels before
 * any text is built.
 */
#include "app/RuvadiLogStream.h"

#include "app/PlatformLogLevel.h"
#include "core/LogGroup.h"

#include <string>

namespace Ruvadi::App
{

void RuvadiLogStream::LogMessage(std::string_view channel, Corvane::Platform::Debugging::LogLevel level,
                                 std::string_view message)
{
    const auto gameLevel = GameLogLevel(level);
    if (!m_logGroup.IsEnabled(gameLevel))
        return;
    std::string line;
    // The 3 counts both brackets and the space: "Rpc" and "ok" give "(Rpc) ok", 3 + 2 + 3
    // characters.
    line.reserve(channel.size() + message.size() + 3);
    line.append("(").append(channel).append(") ").append(message);
    m_logGroup.Log(gameLevel, line);
}

} // namespace Ruvadi::App
