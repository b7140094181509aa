#pragma once
// A named game log group with its own minimum level, fixed when the group is first created. Each class keeps one
// group in a static member and writes every diagnostic through it; any thread may log.
//
//     static inline LogGroup& s_log = LogGroup::Create("state.quest_tracker", LogLevel::Error);
//     s_log.Warning("unknown quest kind {0} for {1}", kind, questId);
//     s_log.Exception(std::current_exception(), "during call of {0}", name);
//
// Arguments are formatted only when the level passes. Lines of Info and above are also published as EvtLog on
// StaticCh<LogGroup::EvtLog> (on the main thread).

#include "core/Format.h"
#include "core/LogLevel.h"

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Core
{

// Whether a group's lines carry the caller's stack: with On, every line of Error and above does, and a lighter line
// only while the group logs at a debug level (Debug or Trace), so a warning reads as one line.
enum class LogStack
{
    Off,
    On,
};

class LogGroup
{
public:
    // A published log line (levels Info to Fatal).
    struct EvtLog
    {
        LogLevel Level = LogLevel::Info;
        std::string Message;
        std::string Group;
        std::optional<std::string> Stack; // without its leading line break; empty when the line prints none
    };

    // Returns the group of that name (lower-cased), creating it with this level and stack flag when it is new.
    // The first creation of a name decides its level.
    static LogGroup& Create(std::string_view name, LogLevel level, LogStack stack = LogStack::Off);

    LogGroup(const LogGroup&) = delete;
    LogGroup& operator=(const LogGroup&) = delete;

    [[nodiscard]] const std::string& Name() const { return m_name; }
    [[nodiscard]] LogLevel Level() const { return m_level; }
    [[nodiscard]] bool StackTrace() const { return m_stack; }
    // A line of this level prints the caller's stack (see LogStack); no stack is captured for one that does not.
    [[nodiscard]] bool PrintsStack(LogLevel level) const
    {
        return m_stack && (level >= LogLevel::Error || m_level <= LogLevel::Debug);
    }
    [[nodiscard]] bool IsEnabled() const { return m_level < LogLevel::Off; }
    [[nodiscard]] bool IsEnabled(LogLevel level) const { return level >= m_level && m_level != LogLevel::Off; }
    [[nodiscard]] const std::string& ToString() const { return m_name; }

    void Log(LogLevel level, std::string_view message) const;

    template <typename... Args> void Trace(std::string_view format, const Args&... args) const
    {
        LogFormat(LogLevel::Trace, format, args...);
    }
    template <typename... Args> void Debug(std::string_view format, const Args&... args) const
    {
        LogFormat(LogLevel::Debug, format, args...);
    }
    template <typename... Args> void Info(std::string_view format, const Args&... args) const
    {
        LogFormat(LogLevel::Info, format, args...);
    }
    template <typename... Args> void Warning(std::string_view format, const Args&... args) const
    {
        LogFormat(LogLevel::Warning, format, args...);
    }
    template <typename... Args> void Error(std::string_view format, const Args&... args) const
    {
        LogFormat(LogLevel::Error, format, args...);
    }
    template <typename... Args> void Fatal(std::string_view format, const Args&... args) const
    {
        LogFormat(LogLevel::Fatal, format, args...);
    }

    // Level Exception: the exception's text alone, or "{exception}: {formatted message}".
    void Exception(const std::exception_ptr& exception) const;
    void Exception(const std::exception& exception) const;
    template <typename... Args>
    void Exception(const std::exception_ptr& exception, std::string_view format, const Args&... args) const
    {
        if (IsEnabled(LogLevel::Exception))
            Log(LogLevel::Exception, ExceptionText(exception) + ": " + Core::Format(format, args...));
    }
    template <typename... Args>
    void Exception(const std::exception& exception, std::string_view format, const Args&... args) const
    {
        if (IsEnabled(LogLevel::Exception))
            Log(LogLevel::Exception, ExceptionText(exception) + ": " + Core::Format(format, args...));
    }

    // The caller's stack, starting with a line break, or empty when the group has no stack traces.
    [[nodiscard]] std::string GetStackTrace() const;

    // All groups in name order.
    [[nodiscard]] static std::vector<const LogGroup*> AllGroups();

    // Boot entry (first of all): takes over the engine's log output and records the calling thread as the main one.
    static void RegisterLogHandler();
    // Puts the engine's own output back (process shutdown, tests); a later RegisterLogHandler takes it over again.
    static void UnregisterLogHandler();

    // How lines logged on other threads reach the main thread to be published (the engine's post queue).
    using MainThreadPoster = std::function<void(std::function<void()>)>;
    static void SetMainThreadPoster(MainThreadPoster poster);

private:
    LogGroup(std::string name, LogLevel level, bool stack);

    template <typename... Args> void LogFormat(LogLevel level, std::string_view format, const Args&... args) const
    {
        if (!IsEnabled(level))
            return;
        if constexpr (sizeof...(Args) == 0)
            Log(level, format);
        else
            Log(level, Core::Format(format, args...));
    }

    std::string m_name;
    LogLevel m_level;
    bool m_stack;
};

} // namespace Ruvadi::Core
