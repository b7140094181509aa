#pragma once
// The road table's rows of the map activities' roads: quests, the quest tracker, ring matches, cinematics, incidents
// and rift rescues. app/RoadTable assembles every area's rows in the order of their places.

#include "roads/base/RoadRow.h"

#include <vector>

namespace Ruvadi::App
{

[[nodiscard]] std::vector<RoadRow> ActivitiesRoads();

} // namespace Ruvadi::App
