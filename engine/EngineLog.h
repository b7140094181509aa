#pragma once
// The engine's log front: the replaceable log output, the event raised for every line the engine writes itself,
// stack capture and the debug-break hook. Process-wide like the engine it stands in for; any thread.
//
//     EngineLog::Write(LogType::Warning, "texture missing");
//     auto previous = EngineLog::SetHandler(std::make_shared<MyHandler>());

#include "engine/ILogHandler.h"
#include "engine/LogMessage.h"

#include <cstdint>
#include <cstdio>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Ruvadi::Engine
{

class EngineLog
{
public:
    using MessageListener = std::function<void(const LogMessage&)>;
    using BreakHook = std::function<void()>;

    // The current output; never empty (the console output until something replaces it).
    [[nodiscard]] static std::shared_ptr<ILogHandler> Handler();
    // Installs a new output and returns the one it replaces; an empty pointer restores the console output.
    static std::shared_ptr<ILogHandler> SetHandler(std::shared_ptr<ILogHandler> handler);

    static void Write(LogType type, std::string_view message);
    static void WriteException(const std::exception& exception);

    // What the engine does with an exception that escaped one of its own callbacks: the raw line goes to the
    // console and the logged-message event reports it with type Exception.
    static void ReportUnhandledException(std::string_view message, std::string_view stackTrace);

    [[nodiscard]] static std::uint64_t AddMessageReceived(MessageListener listener);
    static void RemoveMessageReceived(std::uint64_t id);
    static void RaiseMessageReceived(const LogMessage& message);
    // Someone hears the logged-message event: only then is a line's stack worth capturing.
    [[nodiscard]] static bool HasMessageListeners();

    static void SetStackTraceLogType(LogType type, StackTraceLogType stack);
    [[nodiscard]] static StackTraceLogType GetStackTraceLogType(LogType type);

    // The current call stack, one frame per line, starting with the caller of this function.
    [[nodiscard]] static std::string CaptureStackTrace();

    // Pauses an attached debugger; does nothing unless a hook is installed (release builds install none).
    static BreakHook SetBreakHook(BreakHook hook);
    static void Break();

    // Where the console output writes its lines (standard output unless replaced, e.g. by a test).
    using ConsoleWriter = std::function<void(LogType, std::string_view)>;
    static ConsoleWriter SetConsoleWriter(ConsoleWriter writer);
    static void WriteConsole(LogType type, std::string_view line);
    // The same on standard error, for what the program says about its own invocation (a bad command line), so the
    // run's output on standard output stays the run's. A replaced writer gets these lines too.
    static void WriteErrorConsole(LogType type, std::string_view line);

private:
    static void WriteTo(std::FILE* stream, LogType type, std::string_view line);
};

} // namespace Ruvadi::Engine
