#pragma once
// The road table's rows of the developer roads: demos, texts and their sample, the UI binding demo, the element
// demo, popups and screens opened for pictures. app/RoadTable assembles every area's rows in the order of their
// places, with the developer area's rows that the samples give (samples/DevSampleRoads.h).

#include "roads/base/RoadRow.h"

#include <vector>

namespace Ruvadi::App
{

[[nodiscard]] std::vector<RoadRow> DevRoads();

} // namespace Ruvadi::App
