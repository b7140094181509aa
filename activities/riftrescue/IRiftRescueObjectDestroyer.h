#pragma once
// Takes a rift rescue object away: at once, after a delay, or after an effect or an animation (the removers, the
// monster's animation controller, the creep entity). Main thread only.

namespace Ruvadi::Activities::RiftRescue
{

class IRiftRescueObjectDestroyer
{
public:
    virtual ~IRiftRescueObjectDestroyer() = default;
    virtual void DoDestroy() = 0;
};

} // namespace Ruvadi::Activities::RiftRescue
