/*
 * Routes log lines to two independent sinks, the handler held in one process-wide state and the
 * plug-in's capture. The exception overloads turn an exception into text and join the same path
 * through Log, while markers and AddHalvoLog go straight to PluginBindings.
 */
#include "platform/mirrin/LogApi.h"

#include "core/TypeName.h"
#include "platform/mirrin/PluginBindings.h"

#include <atomic>
#include <mutex>
#include <typeinfo>

namespace Corvane::Platform::Mirrin
{
namespace
{
struct LogState
{
    std::mutex Lock; // the handler is replaced at start-up while plug-in threads may already log
    LogApi::Handler Handler;
    std::atomic<LogLevelInternal> Level{LogLevelInternal::Info};
};

LogState& State()
{
    static LogState state; // one facade per process, like the plug-in it logs beside
    return state;
}
} // namespace

const char* ToString(LogLevelInternal level)
{
    switch (level)
    {
    case LogLevelInternal::Off:
        return "Off";
    case LogLevelInternal::Fatal:
        return "Fatal";
    case LogLevelInternal::Error:
        return "Error";
    case LogLevelInternal::Warning:
        return "Warning";
    case LogLevelInternal::Info:
        return "Info";
    case LogLevelInternal::Verbose:
        return "Verbose";
    }
    return "Unknown";
}

void LogApi::SetLogHandler(Handler handler)
{
    std::lock_guard lock(State().Lock);
    State().Handler = std::move(handler);
}

void LogApi::SetLogLevelInternal(LogLevelInternal level)
{
    State().Level.store(level);
}

LogLevelInternal LogApi::GetLogLevelInternal()
{
    return State().Level.load();
}

void LogApi::Log(std::string_view group, LogLevelInternal level, std::string_view text)
{
    auto& state = State();
    // Larger numbers are more verbose: with the level at Warning (3), an Error (2) passes and an
    // Info (4) does not.
    if (state.Level.load() >= level)
    {
        Handler handler;
        {
            // Copied under the lock but called after its release, so a handler that itself logs or
            // replaces the handler does not deadlock on this mutex.
            std::lock_guard lock(state.Lock);
            handler = state.Handler;
        }
        if (handler)
            handler(level, std::string(text));
    }
    // Independent of the set level: with it at Error, an Info line skips the handler but still
    // goes to the capture.
    if (level <= LogLevelInternal::Info)
        PluginBindings::AddHalvoLog("Unity", group, level, text);
}

void LogApi::LogError(const std::exception& exception, std::string_view group)
{
    Log(group, LogLevelInternal::Error,
        Ruvadi::Core::Format("{0} - {1}\n{2}", Ruvadi::Core::TypeNameOf(exception), exception.what(), ""));
}

void LogApi::LogError(const std::exception_ptr& exception, std::string_view group)
{
    try
    {
        // Rethrowing is how the stored exception's type is recovered; a null pointer throws
        // nothing, so nothing is logged.
        if (exception)
            std::rethrow_exception(exception);
    }
    catch (const std::exception& e)
    {
        LogError(e, group);
    }
    catch (...)
    {
        Log(group, LogLevelInternal::Error, "unknown exception - \n");
    }
}

void LogApi::AddMarker(std::string_view label)
{
    PluginBindings::AddHalvoMarker(label);
}

void LogApi::AddHalvoLog(std::string_view tag, std::string_view group, LogLevelInternal level, std::string_view text)
{
    PluginBindings::AddHalvoLog(tag, group, level, text);
}

} // namespace Corvane::Platform::Mirrin
