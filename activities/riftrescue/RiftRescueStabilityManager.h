#pragma once
// The rift's stability during one rift rescue: every missed volley takes 1 / MissesUntilLoss of it, the miss that
// reaches the limit takes all of it, and the misses so far give the stars of a win. One per gameplay logic, which
// owns it; listeners are borrowed and must unregister before they go. Main thread only.
//
//     RiftRescueStabilityManager stability(values);
//     stability.Register(listener);       // told the current value at once
//     stability.DecreaseStability();      // listeners, then OnStabilityUpdated
//     const int stars = stability.GetCurrentStars();

#include "activities/riftrescue/RiftRescueEvent.h"

#include <cstdint>
#include <vector>

namespace Ruvadi::Activities::RiftRescue
{

class IRiftRescueStabilityListener;
class RiftRescueGameplayValues;

class RiftRescueStabilityManager
{
public:
    explicit RiftRescueStabilityManager(const RiftRescueGameplayValues& values);
    RiftRescueStabilityManager(const RiftRescueStabilityManager&) = delete;
    RiftRescueStabilityManager& operator=(const RiftRescueStabilityManager&) = delete;

    [[nodiscard]] float Stability() const { return _stability; }
    [[nodiscard]] std::int32_t MissesUntilLoss() const { return _missesUntilLoss; }
    [[nodiscard]] std::int32_t Misses() const { return _numMisses; }
    [[nodiscard]] RiftRescueEvent<float>& OnStabilityUpdated() { return m_onStabilityUpdated; }

    // Appends the listener and tells it the current stability.
    void Register(IRiftRescueStabilityListener& listener);
    // Removes its first registration; false when it had none.
    bool Unregister(IRiftRescueStabilityListener& listener);

    // One miss more. Not clamped: from a start below 1 the value can fall below 0 before the limit.
    void DecreaseStability();
    // One miss taken back, when the stability is below its start; tells the listeners in every case.
    void IncreaseStability();
    // 3, 2 or 1 by the misses so far; 0 stars is the loss, never given here.
    [[nodiscard]] std::int32_t GetCurrentStars() const;

private:
    [[nodiscard]] float StabilityAfter(std::int32_t misses) const;
    void Dispatch();

    float _stability = 1.0f;
    std::int32_t _missesUntilLoss = 0;
    float _maxStability = 1.0f;
    std::int32_t _numMisses = 0;
    std::int32_t _threeStarMaxMisses = 0;
    std::int32_t _twoStarMaxMisses = 0;
    std::vector<IRiftRescueStabilityListener*> _listeners;
    RiftRescueEvent<float> m_onStabilityUpdated;
};

} // namespace Ruvadi::Activities::RiftRescue
