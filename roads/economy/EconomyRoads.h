#pragma once
// The road table's rows of the economy's roads: pooled fights, the store screens, the vault, the store and its library,
// the reward sample and crafting. app/RoadTable assembles every area's rows in the order of their places.

#include "roads/base/RoadRow.h"

#include <vector>

namespace Ruvadi::App
{

[[nodiscard]] std::vector<RoadRow> EconomyRoads();

} // namespace Ruvadi::App
