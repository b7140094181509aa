#pragma once
// The optional roads of a run, as data, assembled from the road areas (roads/<area>/): each area gives its road
// rows (<Area>Roads.h, the row is roads/base/RoadRow.h). The run attaches the rows in the order of their places once
// the boot methods ran, and each row decides from the options whether it has work. Main thread only.
//
//     for (const auto& road : RoadTable())
//         road.Attach(services.Runtime(), options, services);

#include "roads/base/RoadRow.h"

#include <string_view>
#include <vector>

namespace Ruvadi::App
{

// One road area: its folder's name and its roads.
struct RoadArea
{
    std::string_view Name; // "map": roads/map/
    std::vector<RoadRow> Roads;
};

// Every road area, in the folder order.
[[nodiscard]] std::vector<RoadArea> RoadAreas();

// Every area's roads in the order of their places, which is the order they attach and their components run in a
// frame.
[[nodiscard]] std::vector<RoadRow> RoadTable();

} // namespace Ruvadi::App
