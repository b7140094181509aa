#pragma once
// Switches a rift rescue mover on or off: every implementer sets its component's enabled flag, which starts or stops
// its motion on the physics steps. The destructible object stops its movers when its health runs out, the physics
// obstacle handler when a projectile touches the obstacle, and the rift rescue scene every mover of its modules
// while a cinematic plays. Main thread only.

namespace Ruvadi::Activities::RiftRescue
{

class IRiftRescueObstacleController
{
public:
    virtual ~IRiftRescueObstacleController() = default;
    virtual void SetEnabled(bool controllerEnabled) = 0;
};

} // namespace Ruvadi::Activities::RiftRescue
