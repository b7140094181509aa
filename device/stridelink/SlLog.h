#pragma once
// The tracker's log channel "Stride Link" on the platform log. Trace and Verbose write and format nothing (the
// tracker's own choice: their arguments may be costly to print); the other levels format only when the channel
// lets the line through. Any thread.
//
//     SlLog::Info("Calling BGConfigure {0}", ToString(services));

#include "platform/debugging/Log.h"

#include <string_view>

namespace Corvane::Platform::StrideLink
{

class SlLog
{
    using Log = Debugging::Log;

public:
    static constexpr std::string_view CHANNEL_NAME = "Stride Link";

    template <typename... Args> static void Trace(std::string_view, const Args&...) {}
    template <typename... Args> static void Verbose(std::string_view, const Args&...) {}
    template <typename... Args> static void Info(std::string_view message, const Args&... args)
    {
        Log::InfoToChannel(CHANNEL_NAME, message, args...);
    }
    template <typename... Args> static void Warn(std::string_view message, const Args&... args)
    {
        Log::WarnToChannel(CHANNEL_NAME, message, args...);
    }
    template <typename... Args> static void Error(std::string_view message, const Args&... args)
    {
        Log::ErrorToChannel(CHANNEL_NAME, message, args...);
    }
    template <typename... Args> static void Fatal(std::string_view message, const Args&... args)
    {
        Log::FatalToChannel(CHANNEL_NAME, message, args...);
    }
    template <typename... Args>
    static void LogToLevel(Debugging::LogLevel level, std::string_view message, const Args&... args)
    {
        static_assert(sizeof...(Args) <= 2, "LogToLevel takes at most two arguments");
        Log::LogToChannel(CHANNEL_NAME, level, message, args...);
    }
    [[nodiscard]] static bool IsVerboseEnabled() { return Log::IsVerboseEnabled(CHANNEL_NAME); }
};

} // namespace Corvane::Platform::StrideLink
