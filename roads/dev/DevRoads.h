#pragma once
// The road table's rows of the developer roads: panels, test scenes, demos, texts and their sample, the UI binding
// demo, the element demo, popups and screens opened for pictures. app/RoadTable assembles every area's rows in the
// order of their places.

#include "roads/base/RoadRow.h"

#include <vector>

namespace Ruvadi::App
{

[[nodiscard]] std::vector<RoadRow> DevRoads();

} // namespace Ruvadi::App
