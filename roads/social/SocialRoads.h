#pragma once
// The road table's rows of the social roads: the inbox, team-ups, friends, the profile, notifications, the social calls
// and toasts. app/RoadTable assembles every area's rows in the order of their places.

#include "roads/base/RoadRow.h"

#include <vector>

namespace Ruvadi::App
{

[[nodiscard]] std::vector<RoadRow> SocialRoads();

} // namespace Ruvadi::App
