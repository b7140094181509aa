#pragma once
// The login libraries' logger on the platform channel "Auth". Trace output is dropped; the other levels forward to
// the channel logger, which formats the arguments only when a log stream takes the level. Any thread.
//
//     AuthLog::Warn("provider {0} is not registered", providerId);

#include "platform/debugging/Log.h"
#include "platform/debugging/LogLevel.h"

#include <string_view>

namespace Corvane::Platform::Auth
{

class AuthLog
{
public:
    static constexpr std::string_view LogChannelName = "Auth";

    template <typename... Args> static void Trace(std::string_view, const Args&...) {}
    template <typename... Args> static void Verbose(std::string_view message, const Args&... args)
    {
        Debugging::Log::VerboseToChannel(LogChannelName, message, args...);
    }
    template <typename... Args> static void Info(std::string_view message, const Args&... args)
    {
        Debugging::Log::InfoToChannel(LogChannelName, message, args...);
    }
    template <typename... Args> static void Warn(std::string_view message, const Args&... args)
    {
        Debugging::Log::WarnToChannel(LogChannelName, message, args...);
    }
    template <typename... Args> static void Error(std::string_view message, const Args&... args)
    {
        Debugging::Log::ErrorToChannel(LogChannelName, message, args...);
    }
    template <typename... Args> static void Fatal(std::string_view message, const Args&... args)
    {
        Debugging::Log::FatalToChannel(LogChannelName, message, args...);
    }
    template <typename... Args>
    static void LogToLevel(Debugging::LogLevel level, std::string_view message, const Args&... args)
    {
        Debugging::Log::LogToChannel(LogChannelName, level, message, args...);
    }
    [[nodiscard]] static bool IsVerboseEnabled() { return Debugging::Log::IsVerboseEnabled(LogChannelName); }
};

} // namespace Corvane::Platform::Auth
