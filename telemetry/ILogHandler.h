#pragma once
// Receives the finished lines of the telemetry library's log. Called from any telemetry thread (recording thread,
// pool work items, timers), so an implementation must accept concurrent calls.

#include "telemetry/LogLevel.h"

#include <string_view>

namespace Corvane::Platform::Analytics::Telemetry::Logging
{

class ILogHandler
{
public:
    virtual ~ILogHandler() = default;
    virtual void LogMessage(LogLevel logLevel, std::string_view message) = 0;
};

} // namespace Corvane::Platform::Analytics::Telemetry::Logging
