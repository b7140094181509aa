#pragma once
// The optional roads of a run, as data, assembled from the road areas (roads/<area>/): each area gives its option
// rows (<Area>Options.h) and its road rows (<Area>Roads.h, the row is roads/base/RoadRow.h). The run attaches the
// rows in the order of their places once the boot methods ran, and each row decides from the options whether it
// has work. Main thread only.
//
//     for (const auto& road : RoadTable())
//         road.Attach(services.Runtime(), options, services);

#include "app/common/AppOptions.h"
#include "roads/base/RoadRow.h"

#include <span>
#include <string_view>
#include <vector>

namespace Ruvadi::App
{

// One road area: its folder's name (the heading of its options in --help), its options and its roads.
struct RoadArea
{
    std::string_view Name; // "map": roads/map/
    std::span<const AppOptions::Option> Options;
    std::vector<RoadRow> Roads;
};

// Every road area, in the folder order.
[[nodiscard]] std::vector<RoadArea> RoadAreas();

// Every area's roads in the order of their places, which is the order they attach and their components run in a
// frame.
[[nodiscard]] std::vector<RoadRow> RoadTable();

} // namespace Ruvadi::App
