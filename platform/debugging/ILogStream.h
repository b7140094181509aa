#pragma once
// Where finished platform log lines go. Registered with LogService; may be called from any thread.

#include "platform/debugging/LogLevel.h"

#include <string_view>

namespace Corvane::Platform::Debugging
{

class ILogStream
{
public:
    virtual ~ILogStream() = default;
    virtual void LogMessage(std::string_view channel, LogLevel level, std::string_view message) = 0;
};

} // namespace Corvane::Platform::Debugging
