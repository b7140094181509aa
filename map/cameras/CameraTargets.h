#pragma once
// What the camera scripts share to find and face their targets: tagged objects through the runtime tag manager
// (none without one), the rotation between two others, and a look rotation that refuses a direction of zero length
// or a pose that is not finite. Main thread only.

#include "engine/Quaternion.h"
#include "engine/Vector3.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Engine
{
class Transform;
}

namespace Ruvadi::Map::Cameras
{

// The object carrying the unique tag, or null (also for an empty tag).
[[nodiscard]] Engine::Transform* FindTagged(std::string_view tag);
// Every object carrying any of the tags, each once.
[[nodiscard]] std::vector<Engine::Transform*> FindAllTagged(std::span<const std::string> tags);

// Spherical interpolation the shorter way round; t is clamped to [0, 1].
[[nodiscard]] Engine::Quaternion Slerp(Engine::Quaternion from, Engine::Quaternion to, float t);

// The rotation looking along direction with world up, or nothing when the direction is too short to give one or
// is not finite.
[[nodiscard]] std::optional<Engine::Quaternion> LookAlong(Engine::Vector3 direction);

[[nodiscard]] bool IsFinite(Engine::Vector3 v);
[[nodiscard]] bool IsFinite(Engine::Quaternion q);

} // namespace Ruvadi::Map::Cameras
