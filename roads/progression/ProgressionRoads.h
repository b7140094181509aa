#pragma once
// The road table's rows of the progression's roads: missions, its lines and the tutorial's, the tutorial sample,
// training and campaigns. app/RoadTable assembles every area's rows in the order of their places.

#include "roads/base/RoadRow.h"

#include <vector>

namespace Ruvadi::App
{

[[nodiscard]] std::vector<RoadRow> ProgressionRoads();

} // namespace Ruvadi::App
