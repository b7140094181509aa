#include "engine/ConsoleLogHandler.h"

#include "engine/EngineLog.h"

#include <string>

namespace Ruvadi::Engine
{

void ConsoleLogHandler::LogFormat(LogType type, std::string_view message)
{
    EngineLog::WriteConsole(type, message);
    // Capturing and symbolising a stack costs far more than writing the line: none is taken for an event that
    // nobody hears (every line before the game's log handler is installed).
    if (!EngineLog::HasMessageListeners())
        return;
    std::string stack;
    if (EngineLog::GetStackTraceLogType(type) != StackTraceLogType::None)
        stack = EngineLog::CaptureStackTrace();
    EngineLog::RaiseMessageReceived(LogMessage{std::string(message), std::move(stack), type});
}

void ConsoleLogHandler::LogException(const std::exception& exception)
{
    LogFormat(LogType::Exception, exception.what());
}

} // namespace Ruvadi::Engine
