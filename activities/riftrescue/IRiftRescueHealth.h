#pragma once
// The health of a hittable rift rescue object, read by the gameplay logic after a hit. Main thread only.

namespace Ruvadi::Activities::RiftRescue
{

class IRiftRescueHealth
{
public:
    virtual ~IRiftRescueHealth() = default;
    [[nodiscard]] virtual int MaxHealth() const = 0;
    [[nodiscard]] virtual int CurrentHealth() const = 0;
};

} // namespace Ruvadi::Activities::RiftRescue
