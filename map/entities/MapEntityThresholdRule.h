#pragma once
// The one rule that puts a distance into an interaction band: of an interaction settings template's thresholds, the
// one with the smallest range strictly above the distance, the first of equal ranges; none when the distance reaches
// every range. MapHelper applies it to the settings it looks up; everything else asks MapHelper or this. Pure.
//
//     const auto* threshold = MapEntityThresholdRule::Closest(settings.MapEntityThresholdSettings, metres);
//     const MapEntityInteractionState band = MapEntityThresholdRule::StateOf(threshold);   // FAR for none

#include "map/api/MapEntityInteractionState.h"
#include "protocol/world/Spawns.msg.h"

#include <optional>
#include <span>

namespace Ruvadi::Map::Entities
{

class MapEntityThresholdRule
{
public:
    MapEntityThresholdRule() = delete;

    // A distance that is not a number is in no band (no range is above it).
    [[nodiscard]] static const Protos::Gmt::MapEntityThresholdSettings*
    Closest(std::span<const Protos::Gmt::MapEntityThresholdSettings> thresholds, float distFromPlayer);
    // The band of a threshold: FAR when there is none.
    [[nodiscard]] static MapEntityInteractionState StateOf(const Protos::Gmt::MapEntityThresholdSettings* threshold);
    [[nodiscard]] static MapEntityInteractionState
    StateOf(const std::optional<Protos::Gmt::MapEntityThresholdSettings>& threshold);
};

} // namespace Ruvadi::Map::Entities
