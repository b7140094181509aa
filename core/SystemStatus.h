/*
 * Defines the life stages shared by the manager and its systems, and their names for logs; a
 * restart has its own down and up stages, apart from a plain stop and start.
 */
#pragma once
// Where the system manager, and each system, is in its life.

#include <cstdint>

namespace Ruvadi::Core
{

enum class SystemStatus : std::int32_t
{
    Boot = 0,
    Down = 1,
    Startup = 2,
    Up = 3,
    Shutdown = 4,
    RestartDown = 5,
    RestartUp = 6,
};

[[nodiscard]] constexpr const char* ToString(SystemStatus status)
{
    switch (status)
    {
    case SystemStatus::Boot:
        return "Boot";
    case SystemStatus::Down:
        return "Down";
    case SystemStatus::Startup:
        return "Startup";
    case SystemStatus::Up:
        return "Up";
    case SystemStatus::Shutdown:
        return "Shutdown";
    case SystemStatus::RestartDown:
        return "RestartDown";
    case SystemStatus::RestartUp:
        return "RestartUp";
    }
    // Reached only by a value that matches no enumerator, such as a cast number.
    return "Unknown";
}

} // namespace Ruvadi::Core
