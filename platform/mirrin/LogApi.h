#pragma once
// The plug-in client's own log facade. Every line goes to one settable handler (the plug-in object installs one
// that re-queues lines for the main thread and the game's "mirrin" group) when the level passes, and, unless it is
// Verbose, into the plug-in's Halvo capture. Any thread may log.

#include "core/Format.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace Corvane::Platform::Mirrin
{

enum class LogLevelInternal : std::int32_t
{
    Off = 0,
    Fatal = 1,
    Error = 2,
    Warning = 3,
    Info = 4,
    Verbose = 5,
};

[[nodiscard]] const char* ToString(LogLevelInternal level);

class LogApi
{
public:
    using Handler = std::function<void(LogLevelInternal level, const std::string& text)>;

    static void SetLogHandler(Handler handler);
    // The most verbose level passed to the handler (Info at start).
    static void SetLogLevelInternal(LogLevelInternal level);
    [[nodiscard]] static LogLevelInternal GetLogLevelInternal();

    // The common path: handler when the level passes, Halvo capture up to Info.
    static void Log(std::string_view group, LogLevelInternal level, std::string_view text);

    template <typename... Args> static void LogFatal(std::string_view message, const Args&... args)
    {
        Log({}, LogLevelInternal::Fatal, Ruvadi::Core::Format(message, args...));
    }
    template <typename... Args> static void LogError(std::string_view message, const Args&... args)
    {
        Log({}, LogLevelInternal::Error, Ruvadi::Core::Format(message, args...));
    }
    template <typename... Args> static void LogWarning(std::string_view message, const Args&... args)
    {
        Log({}, LogLevelInternal::Warning, Ruvadi::Core::Format(message, args...));
    }
    template <typename... Args> static void LogInfo(std::string_view message, const Args&... args)
    {
        Log({}, LogLevelInternal::Info, Ruvadi::Core::Format(message, args...));
    }
    template <typename... Args> static void LogVerbose(std::string_view message, const Args&... args)
    {
        Log({}, LogLevelInternal::Verbose, Ruvadi::Core::Format(message, args...));
    }
    // The grouped forms.
    template <typename... Args>
    static void LogTo(std::string_view group, LogLevelInternal level, std::string_view message, const Args&... args)
    {
        Log(group, level, Ruvadi::Core::Format(message, args...));
    }
    // "{0} - {1}\n{2}": the exception's type, its message and (here) no stack.
    static void LogError(const std::exception& exception, std::string_view group = {});
    static void LogError(const std::exception_ptr& exception, std::string_view group = {});

    template <typename... Args> static void Assert(bool condition, std::string_view message, const Args&... args)
    {
        if (!condition)
            Log({}, LogLevelInternal::Error, Ruvadi::Core::Format(message, args...));
    }

    static void AddMarker(std::string_view label);
    // Straight to the capture with the given tag; the handler is skipped.
    static void AddHalvoLog(std::string_view tag, std::string_view group, LogLevelInternal level,
                            std::string_view text);
};

} // namespace Corvane::Platform::Mirrin
