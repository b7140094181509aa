#pragma once
// Something that shows the rift's stability (the scene's reactive decorations, the rift rescue screen's stability
// element): told the current value when it registers and after every change. Main thread only.

namespace Ruvadi::Activities::RiftRescue
{

class IRiftRescueStabilityListener
{
public:
    virtual ~IRiftRescueStabilityListener() = default;
    // stability: 1 is whole, 0 is lost; it can fall below 0 when the start was below 1.
    virtual void SetStability(float stability) = 0;
};

} // namespace Ruvadi::Activities::RiftRescue
