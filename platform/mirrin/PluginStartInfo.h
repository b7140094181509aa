#pragma once
// What the game passes when it starts the plug-in client.

#include "platform/mirrin/GameEntityManager.h"

#include <functional>
#include <string>

namespace Corvane::Platform::Mirrin
{

// The public log level of the plug-in client (same values as LogLevelInternal).
enum class LogLevel : std::int32_t
{
    Off = 0,
    Fatal = 1,
    Error = 2,
    Warning = 3,
    Info = 4,
    Verbose = 5,
};

enum class PluginState : std::int32_t
{
    Undefined = 0,
    Init = 1,
    Start = 2,
    Stop = 3,
    Pause = 4,
    Resume = 5,
    Active = 6,
    Idle = 7,
};

struct PluginStartInfo
{
    // Receives every log line of the plug-in client, on the main thread.
    std::function<void(LogLevel, const std::string&)> LogHandler;
    LogLevel DefaultLogLevel = LogLevel::Off;
    std::string ProductName;
    std::string ProductVersion;
    // When given, the game-entity stream is set up.
    Mirrin::GameEntityParser GameEntityParser;
    // The answer to the plug-in's sync request; KestroPluginSync when empty.
    std::function<void()> OnPlatformSyncRequested;
    bool InitializeMapTileStreamService = false; // accepted, no effect
    bool DeferLocationPermissionRequest = false;
};

} // namespace Corvane::Platform::Mirrin
