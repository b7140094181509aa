#pragma once
// What one projectile of a shot reports when its flight ends, once per flight: itself, and the scene object it ended
// on (null for a miss). The emitter's result callback takes it. Borrowed pointers, valid during the call; main
// thread only.

#include <functional>

namespace Ruvadi::Activities::RiftRescue
{

class RiftRescueObject;
class RiftRescueProjectile;

struct RiftRescueShotResult
{
    RiftRescueProjectile* Projectile = nullptr;
    RiftRescueObject* HitObject = nullptr; // null: the flight ended on nothing
};

using RiftRescueShotResultCallback = std::function<void(const RiftRescueShotResult&)>;

} // namespace Ruvadi::Activities::RiftRescue
