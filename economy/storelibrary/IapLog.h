#pragma once
// Every line of the store library goes through IapLog onto the platform log's channel "IAP", so that channel's
// maximum level turns the whole library up or down, and nothing is formatted for a level the channel does not take.
// Messages begin with the writing class's tag ("[IapManager] ") and use positional placeholders {0} to {4}. Trace
// output is compiled out, whatever the channel's level. Any thread (a failing stream is the platform log's to report).
//
//     IapLog::Verbose("[RefreshHandler] Received {0} balances back from server: {1}", count, listing);
//     if (IapLog::IsVerboseEnabled()) { /* build a costly dump */ }

#include "platform/debugging/Log.h"
#include "platform/debugging/LogLevel.h"

#include <string_view>

namespace Corvane::Platform::InAppPurchases
{

struct IapConstants
{
    static constexpr std::string_view LogChannelName = "IAP";
};

class IapLog
{
public:
    template <typename... Args> static void Trace(std::string_view, const Args&...)
    {
        static_assert(sizeof...(Args) <= 5, "at most five format arguments");
    }
    template <typename... Args> static void Verbose(std::string_view message, const Args&... args)
    {
        Write(Debugging::LogLevel::Verbose, message, args...);
    }
    template <typename... Args> static void Info(std::string_view message, const Args&... args)
    {
        Write(Debugging::LogLevel::Info, message, args...);
    }
    template <typename... Args> static void Warn(std::string_view message, const Args&... args)
    {
        Write(Debugging::LogLevel::Warning, message, args...);
    }
    template <typename... Args> static void Error(std::string_view message, const Args&... args)
    {
        Write(Debugging::LogLevel::Error, message, args...);
    }
    template <typename... Args> static void Fatal(std::string_view message, const Args&... args)
    {
        Write(Debugging::LogLevel::Fatal, message, args...);
    }
    template <typename... Args>
    static void LogToLevel(Debugging::LogLevel level, std::string_view message, const Args&... args)
    {
        static_assert(sizeof...(Args) <= 2, "at most two format arguments");
        Write(level, message, args...);
    }
    [[nodiscard]] static bool IsVerboseEnabled()
    {
        return Debugging::Log::IsVerboseEnabled(IapConstants::LogChannelName);
    }

private:
    template <typename... Args>
    static void Write(Debugging::LogLevel level, std::string_view message, const Args&... args)
    {
        static_assert(sizeof...(Args) <= 5, "at most five format arguments");
        Debugging::Log::LogToChannel(IapConstants::LogChannelName, level, message, args...);
    }
};

} // namespace Corvane::Platform::InAppPurchases
