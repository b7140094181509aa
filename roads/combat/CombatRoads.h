#pragma once
// The road table's rows of the fights' roads: fights built and staged, the board's fight, the character select,
// encounters, the roster and the character info screen. app/RoadTable assembles every area's rows in the order of their
// places.

#include "roads/base/RoadRow.h"

#include <vector>

namespace Ruvadi::App
{

[[nodiscard]] std::vector<RoadRow> CombatRoads();

} // namespace Ruvadi::App
