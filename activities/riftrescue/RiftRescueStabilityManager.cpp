/*
 * Keeps a miss count and derives both the stability and the stars from it. Every change goes
 * through DecreaseStability or IncreaseStability, which recompute the value and then dispatch it
 * to listeners and event.
 */
#include "activities/riftrescue/RiftRescueStabilityManager.h"

#include "activities/riftrescue/IRiftRescueStabilityListener.h"
#include "activities/riftrescue/RiftRescueGameplayValues.h"

#include <algorithm>

namespace Ruvadi::Activities::RiftRescue
{

RiftRescueStabilityManager::RiftRescueStabilityManager(const RiftRescueGameplayValues& values)
    : _stability(std::clamp(values.StartingStability, 0.0f, 1.0f)), _missesUntilLoss(values.MissesUntilLoss),
      _maxStability(_stability), _threeStarMaxMisses(values.ThreeStarMaxMisses),
      _twoStarMaxMisses(values.TwoStarMaxMisses)
{
    // A NaN start clamps to NaN; such a rift starts whole.
    if (!(_stability == _stability))
        _stability = _maxStability = 1.0f;
}

void RiftRescueStabilityManager::Register(IRiftRescueStabilityListener& listener)
{
    // Duplicates are not filtered: a listener registered twice is told twice and needs two
    // Unregister calls.
    _listeners.push_back(&listener);
    listener.SetStability(_stability);
}

bool RiftRescueStabilityManager::Unregister(IRiftRescueStabilityListener& listener)
{
    const auto found = std::find(_listeners.begin(), _listeners.end(), &listener);
    if (found == _listeners.end())
        return false;
    _listeners.erase(found);
    return true;
}

// From a start of 1 with a limit of 4, one miss gives 0.75, three give 0.25 and the fourth gives
// 0. With a limit of 0, no misses keep the start value.
float RiftRescueStabilityManager::StabilityAfter(std::int32_t misses) const
{
    // Without a positive limit the first miss is the loss; single precision, as the stability is shown and judged.
    if (misses >= _missesUntilLoss)
        return misses > 0 || _missesUntilLoss > 0 ? 0.0f : _maxStability;
    return _maxStability - static_cast<float>(misses) / static_cast<float>(_missesUntilLoss);
}

void RiftRescueStabilityManager::DecreaseStability()
{
    ++_numMisses;
    _stability = StabilityAfter(_numMisses);
    Dispatch();
}

void RiftRescueStabilityManager::IncreaseStability()
{
    if (_stability < _maxStability && _numMisses > 0)
    {
        --_numMisses;
        // Recomputed from the count instead of adding a share back, so rounding errors do not pile
        // up.
        _stability = _missesUntilLoss > 0
                         ? _maxStability - static_cast<float>(_numMisses) / static_cast<float>(_missesUntilLoss)
                         : StabilityAfter(_numMisses);
    }
    Dispatch();
}

std::int32_t RiftRescueStabilityManager::GetCurrentStars() const
{
    // Both bounds are inclusive: with limits 2 and 5, two misses give 3 stars, five give 2 and six
    // give 1.
    if (_numMisses <= _threeStarMaxMisses)
        return 3;
    if (_numMisses <= _twoStarMaxMisses)
        return 2;
    return 1;
}

void RiftRescueStabilityManager::Dispatch()
{
    // A copy: a listener may unregister itself while it is told.
    const auto listeners = _listeners;
    // A listener added during this round is not in the copy, but Register has already told it the
    // value.
    for (auto* listener : listeners)
        listener->SetStability(_stability);
    m_onStabilityUpdated.Invoke(_stability);
}

} // namespace Ruvadi::Activities::RiftRescue
