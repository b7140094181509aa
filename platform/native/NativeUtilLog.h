/*
 * Forwards the library's log lines to the shared platform log with the channel already filled in,
 * through static templates, so callers need no logger object. The severity is fixed by the method
 * called, except in LogToLevel, which takes it at run time. IsVerboseEnabled queries the same
 * channel that Verbose writes to.
 */
#pragma once
// The native utility library's log wrappers: each writes to the platform log on the "NativeUtil" channel with
// the message format and arguments unchanged. Trace writes nothing. Any thread.

#include "platform/debugging/Log.h"
#include "platform/native/NativeUtilConstants.h"

namespace Corvane::Platform::NativeUtil
{

class NativeUtilLog
{
    using Log = Debugging::Log;
    static constexpr std::string_view kChannel = NativeUtilConstants::LogChannelName;

public:
    // The arguments are still evaluated at the call site, although nothing is done with them.
    template <typename... Args> static void Trace(std::string_view, const Args&...) {}
    template <typename... Args> static void Verbose(std::string_view message, const Args&... args)
    {
        Log::VerboseToChannel(kChannel, message, args...);
    }
    template <typename... Args> static void Info(std::string_view message, const Args&... args)
    {
        Log::InfoToChannel(kChannel, message, args...);
    }
    template <typename... Args> static void Warn(std::string_view message, const Args&... args)
    {
        Log::WarnToChannel(kChannel, message, args...);
    }
    template <typename... Args> static void Error(std::string_view message, const Args&... args)
    {
        Log::ErrorToChannel(kChannel, message, args...);
    }
    template <typename... Args> static void Fatal(std::string_view message, const Args&... args)
    {
        Log::FatalToChannel(kChannel, message, args...);
    }
    template <typename... Args>
    static void LogToLevel(Debugging::LogLevel level, std::string_view message, const Args&... args)
    {
        Log::LogToChannel(kChannel, level, message, args...);
    }
    // Worth asking before a Verbose call whose arguments are costly to build, since they are
    // evaluated before Verbose runs.
    [[nodiscard]] static bool IsVerboseEnabled() { return Log::IsVerboseEnabled(kChannel); }
};

} // namespace Corvane::Platform::NativeUtil
