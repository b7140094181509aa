#pragma once
// One line as the engine's logged-message event reports it.

#include "engine/LogType.h"

#include <string>

namespace Ruvadi::Engine
{

struct LogMessage
{
    std::string Condition;
    std::string StackTrace;
    LogType Type = LogType::Log;
};

} // namespace Ruvadi::Engine
