#include "platform/debugging/LogService.h"

#include "core/TypeName.h"
#include "engine/EngineLog.h"
#include "platform/debugging/Assert.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace Corvane::Platform::Debugging
{
namespace
{

struct ServiceState
{
    std::mutex Mutex; // held to read or change the lists, never while a stream runs
    std::vector<std::shared_ptr<ILogStream>> Streams;
    std::map<std::string, LogLevel, std::less<>> ChannelMaxLogLevels;
    LogLevel DefaultMaxLogLevel = LogLevel::Verbose;
};

// Platform code logs from static initialisers too, so the state is built on first use.
ServiceState& State()
{
    static ServiceState state;
    return state;
}

} // namespace

std::vector<std::shared_ptr<ILogStream>> LogService::Streams()
{
    auto& state = State();
    const std::lock_guard lock(state.Mutex);
    return state.Streams;
}

LogLevel LogService::MaxLogLevel()
{
    auto& state = State();
    const std::lock_guard lock(state.Mutex);
    return state.DefaultMaxLogLevel;
}

void LogService::SetMaxLogLevel(LogLevel level)
{
    LogLevel old;
    {
        auto& state = State();
        const std::lock_guard lock(state.Mutex);
        old = state.DefaultMaxLogLevel;
        if (old == level)
            return;
        state.DefaultMaxLogLevel = level;
    }
    LogMessage(DefaultChannel, LogLevel::Verbose, "[Log] Changed default max log level from '{0}' to '{1}'", old,
               level);
}

std::optional<LogLevel> LogService::TryGetMaxLogLevelForChannel(std::string_view channel)
{
    auto& state = State();
    const std::lock_guard lock(state.Mutex);
    const auto found = state.ChannelMaxLogLevels.find(channel);
    if (found == state.ChannelMaxLogLevels.end())
        return std::nullopt;
    return found->second;
}

void LogService::SetMaxLogLevelForChannel(std::string_view channel, LogLevel level)
{
    Assert::That(!channel.empty(), "Use LogService.MaxLogLevel to set the default channel max log level");
    std::optional<LogLevel> old;
    {
        auto& state = State();
        const std::lock_guard lock(state.Mutex);
        if (const auto found = state.ChannelMaxLogLevels.find(channel); found != state.ChannelMaxLogLevels.end())
            old = found->second;
        state.ChannelMaxLogLevels.insert_or_assign(std::string(channel), level);
    }
    if (old)
        LogMessage(DefaultChannel, LogLevel::Verbose,
                   "[Log] Changed max log level for channel '{0}' from '{1}' to '{2}'", channel, *old, level);
    else
        LogMessage(DefaultChannel, LogLevel::Verbose, "[Log] Set max log level for channel '{0}' to '{1}'", channel,
                   level);
}

void LogService::ClearChannelMaxLogLevels()
{
    {
        auto& state = State();
        const std::lock_guard lock(state.Mutex);
        if (state.ChannelMaxLogLevels.empty())
            return;
        state.ChannelMaxLogLevels.clear();
    }
    LogMessage(DefaultChannel, LogLevel::Verbose, "[Log] Cleared all channel specific max log levels");
}

void LogService::RegisterLogStream(std::shared_ptr<ILogStream> stream)
{
    if (!stream)
        return;
    // Announced before it is added, so a stream never sees its own announcement.
    LogMessage(DefaultChannel, LogLevel::Verbose, "[Log] Added log stream '{0}'", Ruvadi::Core::TypeNameOf(*stream));
    auto& state = State();
    const std::lock_guard lock(state.Mutex);
    state.Streams.push_back(std::move(stream));
}

void LogService::UnregisterLogStream(const std::shared_ptr<ILogStream>& stream)
{
    {
        auto& state = State();
        const std::lock_guard lock(state.Mutex);
        const auto found = std::find(state.Streams.begin(), state.Streams.end(), stream);
        if (found != state.Streams.end())
            state.Streams.erase(found);
    }
    LogMessage(DefaultChannel, LogLevel::Verbose, "[Log] Removed log stream '{0}'",
               stream ? Ruvadi::Core::TypeNameOf(*stream) : std::string("null"));
}

void LogService::ClearLogStreams()
{
    auto& state = State();
    const std::lock_guard lock(state.Mutex);
    state.Streams.clear();
}

bool LogService::IsLevelEnabled(std::string_view channel, LogLevel level)
{
    auto& state = State();
    const std::lock_guard lock(state.Mutex);
    if (state.Streams.empty())
        return false;
    const auto found = state.ChannelMaxLogLevels.find(channel);
    const LogLevel max = found != state.ChannelMaxLogLevels.end() ? found->second : state.DefaultMaxLogLevel;
    return level <= max;
}

void LogService::LogToStreams(std::string_view channel, LogLevel level, std::string_view text)
{
    // A failing stream reports through the engine's log; if that report comes back here it is not reported again.
    static thread_local bool s_reporting = false;
    for (const auto& stream : Streams())
    {
        try
        {
            stream->LogMessage(channel, level, text);
        }
        catch (...)
        {
            if (s_reporting)
                continue;
            s_reporting = true;
            Ruvadi::Engine::EngineLog::Write(Ruvadi::Engine::LogType::Error,
                                             "log stream " + Ruvadi::Core::TypeNameOf(*stream) +
                                                 " failed: " + Ruvadi::Core::ExceptionText(std::current_exception()));
            s_reporting = false;
        }
    }
}

} // namespace Corvane::Platform::Debugging
