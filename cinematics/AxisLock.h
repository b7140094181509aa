#pragma once
// The Euler axes a turning cutscene action leaves alone: a locked axis keeps the angle the actor has. Flags.
//
//     const auto locked = AxisLock::X_Axis | AxisLock::Z_Axis;        // yaw only
//     rotation = ApplyAxisLock(desired, current, locked);

#include "engine/Quaternion.h"

#include <cstdint>

namespace Ruvadi::Cinematics
{

enum class AxisLock : std::uint8_t
{
    None = 0,
    X_Axis = 1,
    Y_Axis = 2,
    Z_Axis = 4,
};

[[nodiscard]] constexpr AxisLock operator|(AxisLock a, AxisLock b)
{
    return static_cast<AxisLock>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
[[nodiscard]] constexpr bool HasAxis(AxisLock locks, AxisLock axis)
{
    return (static_cast<std::uint8_t>(locks) & static_cast<std::uint8_t>(axis)) != 0;
}
// All three flags.
inline constexpr int kAxisLockAll = 7;

// desired with the locked axes' Euler angles taken from current: x, then y, then z, each on the previous result.
[[nodiscard]] Engine::Quaternion ApplyAxisLock(Engine::Quaternion desired, Engine::Quaternion current, AxisLock locks);

} // namespace Ruvadi::Cinematics
