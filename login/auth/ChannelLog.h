#pragma once
// A static logger on one platform channel, as each login library keeps one ("Auth", "ClientSecretsManager"). Trace
// output is dropped; the other levels forward to the channel logger, which formats the arguments only when a log
// stream takes the level. Any thread.
//
//     using AuthLog = ChannelLog<"Auth">;
//     AuthLog::Warn("provider {0} is not registered", providerId);

#include "platform/debugging/Log.h"
#include "platform/debugging/LogLevel.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace Corvane::Platform::Auth
{

// A channel name usable as a template argument.
template <std::size_t N> struct ChannelName
{
    constexpr ChannelName(const char (&text)[N]) { std::copy_n(text, N, Text); }
    [[nodiscard]] constexpr std::string_view View() const { return {Text, N - 1}; }
    char Text[N];
};

template <ChannelName Name> class ChannelLog
{
public:
    static constexpr std::string_view LogChannelName = Name.View();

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
