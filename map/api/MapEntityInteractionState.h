#pragma once
// An entity's distance band around the player: NEAR 0 (the player may act on it), MID_1 1, MID_2 2, MID_3 3 and
// FAR 100 (no band applies). The same values as the thresholds of the interaction settings templates, so it is
// their enumeration.

#include "protocol/world/Spawns.msg.h"

namespace Ruvadi::Map
{

using MapEntityInteractionState = Protos::Gmt::MapEntityThresholdSettings_MapEntityInteractionState;

} // namespace Ruvadi::Map
