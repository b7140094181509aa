#pragma once
// The aim of one rift rescue shot, made by the fixed-plane targeting when a pull completes: the world ray its
// projectiles start on and fly along, and the depth band (world z) outside which a projectile ends its flight.
// A plain value; main thread only.

#include "engine/Ray.h"

namespace Ruvadi::Activities::RiftRescue
{

struct RiftRescueCastTargetingData
{
    // Direction of length 1, or the zero vector when the start and the aim point coincide.
    Engine::Ray WorldSpaceTargetingRay{.Origin = {}, .Direction = {}};
    float MaxZDistance = 0.0f; // a projectile whose world z reaches this or more ends its flight
    float MinZDistance = 0.0f; // a projectile whose world z falls to this or less ends its flight
};

} // namespace Ruvadi::Activities::RiftRescue
