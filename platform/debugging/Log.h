/*
 * Turns short calls into LogService calls by filling in the level and, where none is named, the
 * default channel. Log::Warn(text, x) becomes LogService::LogMessage with DefaultChannel,
 * LogLevel::Warning, text and x. It holds no state and makes no decision of its own, so the tests
 * and the writing functions rest on LogService alone. The families are written out level by level,
 * and a change to one has to be repeated in the others to keep them alike.
 */
#pragma once
// The platform log front: one test and two families per level, for the default channel and for a named one, each
// forwarding to LogService. Format arguments are formatted only when the level passes. Any thread.
//
//     Log::Warn("token refresh took {0} ms", elapsed);
//     Log::ErrorToChannel("Auth", "login failed with {0}", code);
//     if (Log::IsVerboseEnabled("Rpc")) ...

#include "platform/debugging/LogService.h"

namespace Corvane::Platform::Debugging
{

// Arguments are taken by const reference, so no copy is made on the way in, but the caller still
// evaluates each expression before the call, even for a disabled level. Wrap costly ones in the
// matching test.
class Log
{
public:
    [[nodiscard]] static bool IsLevelEnabled(LogLevel level) { return LogService::IsLevelEnabled(level); }
    // Pairs with the ToChannel functions: it passes the channel on, while the overload above asks
    // without one.
    [[nodiscard]] static bool IsLevelEnabled(std::string_view channel, LogLevel level)
    {
        return LogService::IsLevelEnabled(channel, level);
    }

    // For a level chosen at run time; the named functions below fix theirs.
    template <typename... Args>
    static void LogToChannel(std::string_view channel, LogLevel level, std::string_view message, const Args&... args)
    {
        LogService::LogMessage(channel, level, message, args...);
    }

    [[nodiscard]] static bool IsTraceEnabled() { return LogService::IsLevelEnabled(LogLevel::Trace); }
    [[nodiscard]] static bool IsTraceEnabled(std::string_view channel)
    {
        return LogService::IsLevelEnabled(channel, LogLevel::Trace);
    }
    // The first argument is the message, never a channel: Trace("Rpc", "sent") compiles, but takes
    // "Rpc" as the format and "sent" as its argument.
    template <typename... Args> static void Trace(std::string_view message, const Args&... args)
    {
        LogService::LogMessage(LogService::DefaultChannel, LogLevel::Trace, message, args...);
    }
    // Channel and message have the same type, so the compiler accepts them swapped; the channel
    // comes first.
    template <typename... Args>
    static void TraceToChannel(std::string_view channel, std::string_view message, const Args&... args)
    {
        LogService::LogMessage(channel, LogLevel::Trace, message, args...);
    }

    [[nodiscard]] static bool IsVerboseEnabled() { return LogService::IsLevelEnabled(LogLevel::Verbose); }
    [[nodiscard]] static bool IsVerboseEnabled(std::string_view channel)
    {
        return LogService::IsLevelEnabled(channel, LogLevel::Verbose);
    }
    template <typename... Args> static void Verbose(std::string_view message, const Args&... args)
    {
        LogService::LogMessage(LogService::DefaultChannel, LogLevel::Verbose, message, args...);
    }
    template <typename... Args>
    static void VerboseToChannel(std::string_view channel, std::string_view message, const Args&... args)
    {
        LogService::LogMessage(channel, LogLevel::Verbose, message, args...);
    }

    [[nodiscard]] static bool IsInfoEnabled() { return LogService::IsLevelEnabled(LogLevel::Info); }
    [[nodiscard]] static bool IsInfoEnabled(std::string_view channel)
    {
        return LogService::IsLevelEnabled(channel, LogLevel::Info);
    }
    // With no further arguments the pack is empty and LogMessage receives just channel, level and
    // message.
    template <typename... Args> static void Info(std::string_view message, const Args&... args)
    {
        LogService::LogMessage(LogService::DefaultChannel, LogLevel::Info, message, args...);
    }
    template <typename... Args>
    static void InfoToChannel(std::string_view channel, std::string_view message, const Args&... args)
    {
        LogService::LogMessage(channel, LogLevel::Info, message, args...);
    }

    // The functions say Warn, but the level they test and write is LogLevel::Warning.
    [[nodiscard]] static bool IsWarnEnabled() { return LogService::IsLevelEnabled(LogLevel::Warning); }
    [[nodiscard]] static bool IsWarnEnabled(std::string_view channel)
    {
        return LogService::IsLevelEnabled(channel, LogLevel::Warning);
    }
    template <typename... Args> static void Warn(std::string_view message, const Args&... args)
    {
        LogService::LogMessage(LogService::DefaultChannel, LogLevel::Warning, message, args...);
    }
    template <typename... Args>
    static void WarnToChannel(std::string_view channel, std::string_view message, const Args&... args)
    {
        LogService::LogMessage(channel, LogLevel::Warning, message, args...);
    }

    [[nodiscard]] static bool IsErrorEnabled() { return LogService::IsLevelEnabled(LogLevel::Error); }
    [[nodiscard]] static bool IsErrorEnabled(std::string_view channel)
    {
        return LogService::IsLevelEnabled(channel, LogLevel::Error);
    }
    // Uses the same channel and level as a failed Assert check, so the two kinds of line arrive
    // together.
    template <typename... Args> static void Error(std::string_view message, const Args&... args)
    {
        LogService::LogMessage(LogService::DefaultChannel, LogLevel::Error, message, args...);
    }
    template <typename... Args>
    static void ErrorToChannel(std::string_view channel, std::string_view message, const Args&... args)
    {
        LogService::LogMessage(channel, LogLevel::Error, message, args...);
    }

    [[nodiscard]] static bool IsFatalEnabled() { return LogService::IsLevelEnabled(LogLevel::Fatal); }
    [[nodiscard]] static bool IsFatalEnabled(std::string_view channel)
    {
        return LogService::IsLevelEnabled(channel, LogLevel::Fatal);
    }
    // Forwards like the other levels and adds no exit or throw of its own; a caller that can't go
    // on has to stop by itself.
    template <typename... Args> static void Fatal(std::string_view message, const Args&... args)
    {
        LogService::LogMessage(LogService::DefaultChannel, LogLevel::Fatal, message, args...);
    }
    template <typename... Args>
    static void FatalToChannel(std::string_view channel, std::string_view message, const Args&... args)
    {
        LogService::LogMessage(channel, LogLevel::Fatal, message, args...);
    }
};

} // namespace Corvane::Platform::Debugging
