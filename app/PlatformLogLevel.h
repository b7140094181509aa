#pragma once
// The one mapping of the platform libraries' log levels onto the game's, for every platform line the client
// forwards into a game log group (the platform's log streams and the plug-in's own lines). Any thread.

#include "core/LogLevel.h"
#include "platform/debugging/LogLevel.h"
#include "platform/mirrin/PluginStartInfo.h"

namespace Ruvadi::App
{

[[nodiscard]] Core::LogLevel GameLogLevel(Corvane::Platform::Debugging::LogLevel level);
// The plug-in's levels are the platform's without Trace, numbered alike.
[[nodiscard]] Core::LogLevel GameLogLevel(Corvane::Platform::Mirrin::LogLevel level);

} // namespace Ruvadi::App
