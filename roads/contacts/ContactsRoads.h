#pragma once
// The road table's rows of the contact import's and the cross-game screens' roads.
// app/RoadTable assembles every area's rows in the order of their places.

#include "roads/base/RoadRow.h"

#include <vector>

namespace Ruvadi::App
{

[[nodiscard]] std::vector<RoadRow> ContactsRoads();

} // namespace Ruvadi::App
