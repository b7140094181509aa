#pragma once
// The road table's rows of the map's roads: realities, the key panel, the recentre walk and the drive, the map's camera
// and developer view, taps on map entities, faction bases, the map's transition and played seconds. app/RoadTable
// assembles every area's rows in the order of their places.

#include "roads/base/RoadRow.h"

#include <vector>

namespace Ruvadi::App
{

[[nodiscard]] std::vector<RoadRow> MapRoads();

} // namespace Ruvadi::App
