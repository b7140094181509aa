#pragma once
// The road table's rows of the device services' roads: marketing links, user acquisition, the step tracker, the
// newsfeed, telemetry and sound. app/RoadTable assembles every area's rows in the order of their places.

#include "roads/base/RoadRow.h"

#include <vector>

namespace Ruvadi::App
{

[[nodiscard]] std::vector<RoadRow> DeviceRoads();

} // namespace Ruvadi::App
