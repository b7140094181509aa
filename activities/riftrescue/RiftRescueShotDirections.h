#pragma once
// Where the projectiles of a spread or a scatter shot fly, from the aim's unit direction, in the engine's
// left-handed frame (a positive turn about world up takes forward toward +x). Any thread.
//
//     const Vector3 left = RiftRescueShotDirections::Spread(aim, 0, 5, 40.0f, 0.0f);   // 20° to the left
//     const Vector3 some = RiftRescueShotDirections::Scatter(aim, 0.3f, random);

#include "engine/Vector3.h"

#include <cstdint>

namespace Ruvadi::Engine
{
class RandomSource;
} // namespace Ruvadi::Engine

namespace Ruvadi::Activities::RiftRescue
{

struct RiftRescueShotDirections
{
    // Projectile index (from 0) of a fan of count over spreadAngle degrees about world up, from −S/2 to +S/2 in equal
    // steps, the fan then rolled by spreadRotation degrees about the aim. A fan of one flies at −S/2.
    [[nodiscard]] static Engine::Vector3 Spread(Engine::Vector3 aim, std::int32_t index, std::int32_t count,
                                                float spreadAngle, float spreadRotation);

    // One direction inside the cone of half-angle atan(scatterRadius) about the aim, from a uniform point of the unit
    // disc drawn from random (two draws).
    [[nodiscard]] static Engine::Vector3 Scatter(Engine::Vector3 aim, float scatterRadius,
                                                 Engine::RandomSource& random);
};

} // namespace Ruvadi::Activities::RiftRescue
