#pragma once
// The fight roads' options (--help's "combat" group): the character select's kit and loadout, fights built,
// staged and played, encounters, the roster and the character info screen.
// app/CommandLine assembles every group into the command line.

#include "app/common/AppOptions.h"

#include <span>

namespace Ruvadi::App
{

// In the order --help lists them.
[[nodiscard]] std::span<const AppOptions::Option> CombatOptions();

} // namespace Ruvadi::App
