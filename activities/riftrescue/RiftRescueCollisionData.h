#pragma once
// One touch of a rift rescue projectile's sweep as its collision handlers see it: the projectile, and the sweep's
// record of the touch (contact point, normal, distance, the collider touched and the body it belongs to). Borrowed
// for the handler's call; main thread only.

#include "engine/Physics.h"

namespace Ruvadi::Activities::RiftRescue
{

class RiftRescueProjectile;

struct RiftRescueCollisionData
{
    RiftRescueProjectile* Projectile = nullptr;
    Engine::SweepHit Hit;
};

} // namespace Ruvadi::Activities::RiftRescue
