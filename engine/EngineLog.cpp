/*
 * Keeps the log state of the whole process in one object and routes every line through it. Written
 * messages and exceptions go to the current handler, while console lines go to an installed writer
 * or, without one, to the C stream. Handlers, listeners, hooks and writers are copied out under
 * the state mutex and called after it is released, so they may call back into this class. A second
 * mutex covers only the bytes written to the stream.
 */
#include "engine/EngineLog.h"

#include "engine/ConsoleLogHandler.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <execinfo.h>
#include <map>
#include <mutex>
#include <vector>

namespace Ruvadi::Engine
{
namespace
{

// The engine's log state is process-wide and is first touched from static initialisers of other translation units
// (log groups are created there), so it is built on first use rather than at namespace scope.
struct LogState
{
    std::mutex Mutex;
    std::shared_ptr<ILogHandler> Console = std::make_shared<ConsoleLogHandler>();
    // Default initialisers run in declaration order, so Console must stay declared above Handler.
    std::shared_ptr<ILogHandler> Handler = Console;
    std::map<std::uint64_t, EngineLog::MessageListener> Listeners;
    std::uint64_t NextListenerId = 1;
    // Indexed by the numeric value of LogType. The accessors use at(), so a value of 5 or more
    // throws std::out_of_range instead of reading past the end.
    std::array<StackTraceLogType, 5> StackTypes{StackTraceLogType::ScriptOnly, StackTraceLogType::ScriptOnly,
                                                StackTraceLogType::ScriptOnly, StackTraceLogType::ScriptOnly,
                                                StackTraceLogType::ScriptOnly};
    EngineLog::BreakHook Break;
    EngineLog::ConsoleWriter Writer;
    // Separate from Mutex, so a slow stream holds up other console writers but not threads that
    // only read or change the state.
    std::mutex ConsoleMutex;
};

LogState& State()
{
    static LogState state;
    return state;
}

// Turns "app(_Z3foov+0x1a) [0x55]" into "app(foo()+0x1a) [0x55]": open is 3, plus is 11, and the 7
// characters between them are demangled. Text that does not fit this form comes back unchanged.
std::string DemangleFrame(const char* symbol)
{
    // glibc prints "binary(mangled+0xoffset) [0xaddress]"; only the mangled name is worth demangling.
    std::string text(symbol);
    const auto open = text.find('(');
    // The search starts at the bracket, so a '+' in the binary's path is not taken for the offset.
    const auto plus = text.find('+', open == std::string::npos ? 0 : open);
    if (open == std::string::npos || plus == std::string::npos || plus == open + 1)
        return text;
    const std::string mangled = text.substr(open + 1, plus - open - 1);
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status);
    // A plain C name such as "main" is no mangled name and ends here with a non-zero status.
    if (status != 0 || demangled == nullptr)
    {
        std::free(demangled);
        return text;
    }
    std::string result = text.substr(0, open + 1) + demangled + text.substr(plus);
    std::free(demangled);
    return result;
}

} // namespace

std::shared_ptr<ILogHandler> EngineLog::Handler()
{
    auto& state = State();
    const std::lock_guard lock(state.Mutex);
    return state.Handler;
}

std::shared_ptr<ILogHandler> EngineLog::SetHandler(std::shared_ptr<ILogHandler> handler)
{
    auto& state = State();
    const std::lock_guard lock(state.Mutex);
    // The old handler is moved out before the new one goes in. A null argument falls back to
    // Console, which keeps Handler() from ever returning null.
    auto previous = std::move(state.Handler);
    state.Handler = handler ? std::move(handler) : state.Console;
    return previous;
}

void EngineLog::Write(LogType type, std::string_view message)
{
    Handler()->LogFormat(type, message);
}

void EngineLog::WriteException(const std::exception& exception)
{
    Handler()->LogException(exception);
}

void EngineLog::ReportUnhandledException(std::string_view message, std::string_view stackTrace)
{
    // Bypasses Handler(), so a replaced handler does not see this line. The stack trace reaches
    // the listeners only.
    WriteConsole(LogType::Exception, message);
    RaiseMessageReceived(LogMessage{std::string(message), std::string(stackTrace), LogType::Exception});
}

std::uint64_t EngineLog::AddMessageReceived(MessageListener listener)
{
    auto& state = State();
    const std::lock_guard lock(state.Mutex);
    const auto id = state.NextListenerId++;
    state.Listeners.emplace(id, std::move(listener));
    return id;
}

void EngineLog::RemoveMessageReceived(std::uint64_t id)
{
    auto& state = State();
    const std::lock_guard lock(state.Mutex);
    // An unknown id is ignored. A raise already under way works on its own copy of the list, so
    // the listener may still run after this returns.
    state.Listeners.erase(id);
}

bool EngineLog::HasMessageListeners()
{
    auto& state = State();
    const std::lock_guard lock(state.Mutex);
    return !state.Listeners.empty();
}

void EngineLog::RaiseMessageReceived(const LogMessage& message)
{
    std::vector<MessageListener> listeners;
    {
        auto& state = State();
        const std::lock_guard lock(state.Mutex);
        // The map is sorted by id and ids count up, so listeners run in the order they were added.
        for (const auto& [id, listener] : state.Listeners)
            listeners.push_back(listener);
    }
    // Listeners run outside the lock: they usually write the line somewhere, possibly through this front again.
    for (const auto& listener : listeners)
    {
        // One failing listener must not stop the others. The failure goes to the console and is
        // not raised as a message, which would call the same listener again.
        try
        {
            listener(message);
        }
        catch (const std::exception& e)
        {
            WriteConsole(LogType::Error, std::string("log message listener failed: ") + e.what());
        }
        catch (...)
        {
            WriteConsole(LogType::Error, "log message listener failed: unknown exception");
        }
    }
}

void EngineLog::SetStackTraceLogType(LogType type, StackTraceLogType stack)
{
    auto& state = State();
    const std::lock_guard lock(state.Mutex);
    state.StackTypes.at(static_cast<std::size_t>(type)) = stack;
}

StackTraceLogType EngineLog::GetStackTraceLogType(LogType type)
{
    auto& state = State();
    const std::lock_guard lock(state.Mutex);
    return state.StackTypes.at(static_cast<std::size_t>(type));
}

std::string EngineLog::CaptureStackTrace()
{
    constexpr int kMaxFrames = 64;
    std::array<void*, kMaxFrames> frames{};
    // At most 64 frames are captured; in a deeper stack the outermost callers are missing.
    const int count = backtrace(frames.data(), kMaxFrames);
    char** symbols = backtrace_symbols(frames.data(), count);
    if (symbols == nullptr)
        return {};
    std::string text;
    // Frame 0 is this function.
    for (int i = 1; i < count; ++i)
    {
        if (!text.empty())
            text += '\n';
        text += DemangleFrame(symbols[i]);
    }
    // backtrace_symbols returns one block that holds both the pointers and the strings, so a
    // single free releases it, after the last frame was copied.
    std::free(symbols);
    return text;
}

EngineLog::BreakHook EngineLog::SetBreakHook(BreakHook hook)
{
    auto& state = State();
    const std::lock_guard lock(state.Mutex);
    auto previous = std::move(state.Break);
    state.Break = std::move(hook);
    return previous;
}

void EngineLog::Break()
{
    BreakHook hook;
    {
        auto& state = State();
        const std::lock_guard lock(state.Mutex);
        hook = state.Break;
    }
    // Calling an empty std::function would throw std::bad_function_call.
    if (hook)
        hook();
}

EngineLog::ConsoleWriter EngineLog::SetConsoleWriter(ConsoleWriter writer)
{
    auto& state = State();
    const std::lock_guard lock(state.Mutex);
    auto previous = std::move(state.Writer);
    state.Writer = std::move(writer);
    return previous;
}

void EngineLog::WriteConsole(LogType type, std::string_view line)
{
    WriteTo(stdout, type, line);
}

void EngineLog::WriteErrorConsole(LogType type, std::string_view line)
{
    WriteTo(stderr, type, line);
}

void EngineLog::WriteTo(std::FILE* stream, LogType type, std::string_view line)
{
    auto& state = State();
    ConsoleWriter writer;
    {
        const std::lock_guard lock(state.Mutex);
        writer = state.Writer;
    }
    // A writer replaces both streams and runs without a lock, so it must cope with calls from
    // several threads at once.
    if (writer)
    {
        writer(type, line);
        return;
    }
    // Text, newline and flush happen under one lock, so lines from different threads do not mix.
    // Mutex is already released here; the two are never held together.
    const std::lock_guard lock(state.ConsoleMutex);
    std::fwrite(line.data(), 1, line.size(), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

} // namespace Ruvadi::Engine
