#pragma once
// The engine's built-in log output: writes each line to standard output and raises the logged-message event (with
// the stack its line type asks for) when the event has listeners. Safe to call from any thread (one line is written
// under a lock).

#include "engine/ILogHandler.h"

namespace Ruvadi::Engine
{

class ConsoleLogHandler final : public ILogHandler
{
public:
    void LogFormat(LogType type, std::string_view message) override;
    void LogException(const std::exception& exception) override;
};

} // namespace Ruvadi::Engine
