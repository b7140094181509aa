#pragma once
// The road table's rows of the developer roads that live with the samples: the developer panels and the test
// scenes, each beside what it drives (samples/devpanels/, samples/devscenes/). They belong to the developer area
// (roads/dev/, its options and its heading in --help); the composition root adds them to that area's rows, as the
// folder order keeps the roads below the samples.
//
//     std::vector<RoadRow> rows = DevRoads();
//     std::ranges::move(DevSampleRoads(), std::back_inserter(rows));

#include "roads/base/RoadRow.h"

#include <vector>

namespace Ruvadi::App
{

[[nodiscard]] std::vector<RoadRow> DevSampleRoads();

} // namespace Ruvadi::App
