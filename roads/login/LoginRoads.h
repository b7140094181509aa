#pragma once
// The road table's rows of the sign-in roads: the support desk, the onboarding, the alias, deep links, QR codes, the
// prelogin, content downloads, the account's deletion and the shared login. app/RoadTable assembles every area's rows
// in the order of their places.

#include "roads/base/RoadRow.h"

#include <vector>

namespace Ruvadi::App
{

[[nodiscard]] std::vector<RoadRow> LoginRoads();

} // namespace Ruvadi::App
