#pragma once
// For targets whose code writes to the engine's log: the lines are dropped rather than printed (the readers warn
// about every damaged input they are fed, which would drown the fuzzer's own output), and no stack is captured for
// any of them. Call once, before the first input.

#include "engine/EngineLog.h"

#include <string_view>

namespace Ruvadi::Fuzz
{

inline void QuietEngineLog()
{
    (void)Engine::EngineLog::SetConsoleWriter([](Engine::LogType, std::string_view) {});
    for (const auto type : {Engine::LogType::Error, Engine::LogType::Assert, Engine::LogType::Warning,
                            Engine::LogType::Log, Engine::LogType::Exception})
        Engine::EngineLog::SetStackTraceLogType(type, Engine::StackTraceLogType::None);
}

} // namespace Ruvadi::Fuzz
