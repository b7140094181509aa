/*
 * Keeps a process-wide registry of named log groups and turns each enabled log call into one
 * formatted line, followed by a stack trace where the group asks for it. Lines from Info up are
 * also published as events on the main thread's channel before they are written. Once
 * RegisterLogHandler has run, engine messages come in through LogHandler, pass through its own
 * group and leave through the engine output that was in place before. One mutex guards the
 * registry, and it is held only for short copies or updates, never while a listener or an output
 * runs.
 */
#include "core/LogGroup.h"

#include "core/LogHandler.h"
#include "core/StaticCh.h"
#include "core/Utf8.h"
#include "engine/EngineLog.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace Ruvadi::Core
{
namespace
{

// Groups are created from static initialisers of other translation units, so the registry is built on first use.
struct Registry
{
    std::mutex Mutex;
    std::map<std::string, std::unique_ptr<LogGroup>, std::less<>> All;
    std::shared_ptr<Engine::ILogHandler> SavedOutput; // the engine output in place before ours replaced it
    std::shared_ptr<LogHandler> ThisLogHandler;
    std::uint64_t MessageListenerId = 0;
    std::thread::id MainThread;
    LogGroup::MainThreadPoster Poster;
};

Registry& State()
{
    static Registry registry;
    return registry;
}

std::string Lower(std::string_view text)
{
    // The lambda takes unsigned char because tolower is undefined for negative values, which a
    // plain char may hold.
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// No level maps to the engine's Exception type. OnMessageReceived takes that type alone, so a line
// written by Log does not come back in through it.
Engine::LogType EngineTypeOf(LogLevel level)
{
    if (level <= LogLevel::Info)
        return Engine::LogType::Log;
    if (level == LogLevel::Warning)
        return Engine::LogType::Warning;
    return Engine::LogType::Error;
}

// The frame after the last one of the logging layer itself is the caller.
std::string CutAfterLastFrameOf(const std::string& trace, std::initializer_list<std::string_view> markers)
{
    std::size_t lineStart = 0;
    std::size_t cut = std::string::npos;
    while (lineStart < trace.size())
    {
        auto lineEnd = trace.find('\n', lineStart);
        if (lineEnd == std::string::npos)
            lineEnd = trace.size();
        const std::string_view line(trace.data() + lineStart, lineEnd - lineStart);
        for (const auto marker : markers)
        {
            if (line.find(marker) != std::string_view::npos)
            {
                cut = lineEnd;
                break;
            }
        }
        lineStart = lineEnd + 1;
    }
    if (cut == std::string::npos || cut == 0)
        return "\n" + trace;
    if (cut >= trace.size())
        return "\n";
    return trace.substr(cut);
}

void Publish(LogGroup::EvtLog event, std::thread::id mainThread, const LogGroup::MainThreadPoster& poster)
{
    // A line logged by an EvtLog listener is written but not published again, so a listener cannot recurse.
    static thread_local bool s_publishing = false;
    if (s_publishing)
        return;
    // An empty id means no handler is registered and the main thread is unknown; the event is then
    // sent directly on the calling thread.
    const bool onMainThread = mainThread == std::thread::id() || mainThread == std::this_thread::get_id();
    if (onMainThread)
    {
        s_publishing = true;
        StaticCh<LogGroup::EvtLog>::Send(event);
        s_publishing = false;
        return;
    }
    // Channels belong to the main thread; lines of other threads are published there (or not at all before boot).
    if (poster)
        poster(
            [event = std::move(event)]
            {
                // The flag is thread-local, so this sets the copy of the thread that runs the
                // posted call, not that of the thread that logged.
                s_publishing = true;
                StaticCh<LogGroup::EvtLog>::Send(event);
                s_publishing = false;
            });
}

} // namespace

LogGroup::LogGroup(std::string name, LogLevel level, bool stack)
    : m_name(std::move(name)), m_level(level), m_stack(stack)
{
}

LogGroup& LogGroup::Create(std::string_view name, LogLevel level, LogStack stack)
{
    auto lower = Lower(name);
    auto& state = State();
    const std::lock_guard lock(state.Mutex);
    // Names differ only by more than letter case: "Core.Net" and "core.net" are one group. The
    // first creation decides level and stack setting; later arguments are ignored.
    if (const auto found = state.All.find(lower); found != state.All.end())
        return *found->second;
    auto group = std::unique_ptr<LogGroup>(new LogGroup(lower, level, stack == LogStack::On));
    // Taken before the pointer moves into the map. Groups are held by pointer and never erased, so
    // the reference stays valid as the map grows.
    auto& ref = *group;
    state.All.emplace(std::move(lower), std::move(group));
    return ref;
}

std::vector<const LogGroup*> LogGroup::AllGroups()
{
    auto& state = State();
    const std::lock_guard lock(state.Mutex);
    std::vector<const LogGroup*> groups;
    groups.reserve(state.All.size());
    for (const auto& [name, group] : state.All)
        groups.push_back(group.get());
    return groups;
}

void LogGroup::Log(LogLevel level, std::string_view message) const
{
    if (!IsEnabled(level))
        return;
    const std::string stack = PrintsStack(level) ? GetStackTrace() : std::string();
    // One log record is one line: text from the command line, a file or the server cannot end it and forge
    // another record, nor command the terminal. The stack trace, our own text, keeps its line breaks.
    const std::string text = OneLineText(message);

    std::shared_ptr<Engine::ILogHandler> output;
    std::thread::id mainThread;
    LogGroup::MainThreadPoster poster;
    {
        // Copies are taken under the lock and used after it is released, because a listener or
        // output that logs again would deadlock on this mutex. The shared pointer also keeps the
        // output alive if the handler is unregistered meanwhile.
        auto& state = State();
        const std::lock_guard lock(state.Mutex);
        output = state.SavedOutput;
        mainThread = state.MainThread;
        if (level >= LogLevel::Info)
            poster = state.Poster;
    }
    if (level >= LogLevel::Info && level != LogLevel::Off)
        Publish(EvtLog{level, text, m_name, stack.empty() ? std::nullopt : std::optional<std::string>(stack.substr(1))},
                mainThread, poster);
    // Without a registered handler there is no saved output, so the line goes to the engine's
    // current one.
    if (!output)
        output = Engine::EngineLog::Handler();

    std::string line;
    if (level == LogLevel::Warning)
        line = Core::Format("W [{0}] {1}{2}", m_name, text, stack);
    else
        line = Core::Format("{0} [{1}] {2}{3}", LevelLetter(level), m_name, text, stack);
    output->LogFormat(EngineTypeOf(level), line);

    // Before registration mainThread is the empty id, which no running thread has, so a fatal line
    // does not break then.
    if (level == LogLevel::Fatal && std::this_thread::get_id() == mainThread)
        Engine::EngineLog::Break();
}

void LogGroup::SetMainThreadPoster(MainThreadPoster poster)
{
    auto& state = State();
    const std::lock_guard lock(state.Mutex);
    state.Poster = std::move(poster);
}

void LogGroup::Exception(const std::exception_ptr& exception) const
{
    // Log tests the level again; testing here spares a disabled group the work of building the
    // text.
    if (IsEnabled(LogLevel::Exception))
        Log(LogLevel::Exception, ExceptionText(exception));
}

void LogGroup::Exception(const std::exception& exception) const
{
    if (IsEnabled(LogLevel::Exception))
        Log(LogLevel::Exception, ExceptionText(exception));
}

std::string LogGroup::GetStackTrace() const
{
    if (!m_stack)
        return {};
    const std::string trace = Engine::EngineLog::CaptureStackTrace();
    // Engine messages reach this group through EngineLog and LogHandler, so their caller lies
    // beyond those frames rather than just past LogGroup's.
    if (m_name == LogHandler::kEngineGroup)
        return CutAfterLastFrameOf(trace, {"Ruvadi::Engine::EngineLog::", "Ruvadi::Core::LogHandler::"});
    return CutAfterLastFrameOf(trace, {"Ruvadi::Core::LogGroup::", "Ruvadi::Core::Dbg"});
}

void LogGroup::RegisterLogHandler()
{
    // Built before the lock is taken, since the LogHandler constructor calls Create, which locks
    // the same mutex.
    auto handler = std::make_shared<LogHandler>();
    auto& state = State();
    {
        const std::lock_guard lock(state.Mutex);
        if (state.ThisLogHandler)
            return;
        state.ThisLogHandler = handler;
        // Whichever thread registers the handler counts as the main thread from here on.
        state.MainThread = std::this_thread::get_id();
    }
    auto saved = Engine::EngineLog::SetHandler(handler);
    for (const auto type : {Engine::LogType::Log, Engine::LogType::Warning, Engine::LogType::Error})
        Engine::EngineLog::SetStackTraceLogType(type, Engine::StackTraceLogType::None);
    // The weak pointer keeps the listener from extending the handler's life; a message that
    // arrives after the handler is gone does nothing.
    const auto listenerId = Engine::EngineLog::AddMessageReceived(
        [weak = std::weak_ptr<LogHandler>(handler)](const Engine::LogMessage& message)
        {
            if (const auto self = weak.lock())
                self->OnMessageReceived(message);
        });
    const std::lock_guard lock(state.Mutex);
    state.SavedOutput = std::move(saved);
    state.MessageListenerId = listenerId;
}

void LogGroup::UnregisterLogHandler()
{
    auto& state = State();
    std::shared_ptr<Engine::ILogHandler> saved;
    std::uint64_t listenerId = 0;
    {
        const std::lock_guard lock(state.Mutex);
        if (!state.ThisLogHandler)
            return;
        // State is taken out under the lock and the engine is called after it. Clearing
        // ThisLogHandler makes a second call return early and lets a later registration go ahead.
        saved = std::move(state.SavedOutput);
        listenerId = state.MessageListenerId;
        state.ThisLogHandler.reset();
        state.MainThread = {};
    }
    Engine::EngineLog::RemoveMessageReceived(listenerId);
    Engine::EngineLog::SetHandler(std::move(saved));
}

LogHandler::LogHandler() : m_log(LogGroup::Create(kEngineGroup, LogLevel::Info, LogStack::On)) {}

void LogHandler::LogFormat(Engine::LogType type, std::string_view message)
{
    switch (type)
    {
    case Engine::LogType::Error:
        m_log.Log(LogLevel::Error, message);
        break;
    case Engine::LogType::Assert:
        m_log.Log(LogLevel::Assert, message);
        break;
    case Engine::LogType::Warning:
        m_log.Log(LogLevel::Warning, message);
        break;
    case Engine::LogType::Log:
        m_log.Log(LogLevel::Info, message);
        break;
    case Engine::LogType::Exception:
        m_log.Log(LogLevel::Exception, message);
        break;
    }
}

void LogHandler::LogException(const std::exception& exception)
{
    m_log.Exception(exception);
}

void LogHandler::OnMessageReceived(const Engine::LogMessage& message)
{
    if (message.Type != Engine::LogType::Exception)
        return;
    // The engine's trace is part of the message here, so Log folds it into the single line, unlike
    // a trace the group captures itself.
    m_log.Log(LogLevel::Exception, Core::Format("{0} at {1}", message.Condition, message.StackTrace));
}

} // namespace Ruvadi::Core
