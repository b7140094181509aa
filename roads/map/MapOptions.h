#pragma once
// The map roads' options (--help's "map" group): played seconds, the developer view, taps on map entities and
// what follows them, faction rooms, the map's transition, realities and the key panel.
// app/CommandLine assembles every group into the command line.

#include "app/common/AppOptions.h"

#include <span>

namespace Ruvadi::App
{

// In the order --help lists them.
[[nodiscard]] std::span<const AppOptions::Option> MapOptions();

} // namespace Ruvadi::App
