/*
 * Prints each message to standard output with an optional channel prefix; the level is ignored.
 */
#include "platform/debugging/ConsoleLogger.h"

#include "core/Format.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace Corvane::Platform::Debugging
{

std::string ConsoleLogger::Line(std::string_view channel, std::string_view message)
{
    return channel.empty() ? std::string(message) : Ruvadi::Core::Format("[{0}] {1}", channel, message);
}

void ConsoleLogger::LogMessage(std::string_view channel, LogLevel /*level*/, std::string_view message)
{
    // The newline joins the text first, so one fwrite carries the whole line.
    const std::string line = Line(channel, message) + "\n";
    std::fwrite(line.data(), 1, line.size(), stdout);
    // Flushed so that buffered output appears at once.
    std::fflush(stdout);
}

} // namespace Corvane::Platform::Debugging
