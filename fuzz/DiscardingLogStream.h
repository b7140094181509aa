#pragma once
// A fuzz target's log lines: formatted as the client formats them, so that formatting runs on the input's texts, and
// then dropped (no console, no stream), since nothing reads them and writing them would slow the run.

#include "engine/EngineLog.h"
#include "platform/debugging/ILogStream.h"
#include "platform/debugging/LogService.h"

#include <memory>
#include <string_view>

namespace Ruvadi::Fuzz
{

class DiscardingLogStream final : public Corvane::Platform::Debugging::ILogStream
{
public:
    void LogMessage(std::string_view, Corvane::Platform::Debugging::LogLevel, std::string_view) override {}

    // The engine's console and the platform's streams, for the whole process: the platform formats its lines only
    // while a stream listens, so this one does.
    static void Install()
    {
        (void)Engine::EngineLog::SetConsoleWriter([](Engine::LogType, std::string_view) {});
        Corvane::Platform::Debugging::LogService::ClearLogStreams();
        Corvane::Platform::Debugging::LogService::RegisterLogStream(std::make_shared<DiscardingLogStream>());
    }
};

} // namespace Ruvadi::Fuzz
