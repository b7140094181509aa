#pragma once
// The engine's log output: where every engine and game line ends up. Replaceable at run time; called from any thread.

#include "engine/LogType.h"

#include <exception>
#include <string_view>

namespace Ruvadi::Engine
{

class ILogHandler
{
public:
    virtual ~ILogHandler() = default;
    virtual void LogFormat(LogType type, std::string_view message) = 0;
    virtual void LogException(const std::exception& exception) = 0;
};

} // namespace Ruvadi::Engine
