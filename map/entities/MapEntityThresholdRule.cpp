#include "map/entities/MapEntityThresholdRule.h"

#include <limits>

namespace Ruvadi::Map::Entities
{

const Protos::Gmt::MapEntityThresholdSettings*
MapEntityThresholdRule::Closest(std::span<const Protos::Gmt::MapEntityThresholdSettings> thresholds,
                                float distFromPlayer)
{
    const Protos::Gmt::MapEntityThresholdSettings* best = nullptr;
    float bestRange = std::numeric_limits<float>::max();
    for (const auto& threshold : thresholds)
    {
        const auto range = static_cast<float>(threshold.ExclusiveMaximumRange);
        // Strictly above: a distance equal to a range is outside that band. Strictly smaller: of equal ranges the
        // first in the list wins.
        if (range > distFromPlayer && range < bestRange)
        {
            best = &threshold;
            bestRange = range;
        }
    }
    return best;
}

MapEntityInteractionState MapEntityThresholdRule::StateOf(const Protos::Gmt::MapEntityThresholdSettings* threshold)
{
    return threshold != nullptr ? threshold->MapEntityInteractionState : MapEntityInteractionState::FAR;
}

MapEntityInteractionState
MapEntityThresholdRule::StateOf(const std::optional<Protos::Gmt::MapEntityThresholdSettings>& threshold)
{
    return StateOf(threshold ? &*threshold : nullptr);
}

} // namespace Ruvadi::Map::Entities
