#pragma once
// Takes the engine's own log output over once boot has begun: engine lines, engine exception objects and the
// unhandled exceptions the engine reports all land in the engine's log group. Installed by
// LogGroup::RegisterLogHandler; any thread.

#include "engine/ILogHandler.h"
#include "engine/LogMessage.h"

namespace Ruvadi::Core
{

class LogGroup;

class LogHandler final : public Engine::ILogHandler
{
public:
    // The group of the engine's own messages.
    static constexpr const char* kEngineGroup = "engine";

    LogHandler();

    void LogFormat(Engine::LogType type, std::string_view message) override;
    void LogException(const std::exception& exception) override;
    // The engine's logged-message event: only exceptions are taken; every other line was already written.
    void OnMessageReceived(const Engine::LogMessage& message);

private:
    const LogGroup& m_log;
};

} // namespace Ruvadi::Core
