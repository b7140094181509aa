#pragma once
// The economy roads' options (--help's "economy" group): the reward sample, the pooled fights, the vault's and
// the store's steps, the store library's catalogue and purchases, the store screens and crafting.
// app/CommandLine assembles every group into the command line.

#include "app/common/AppOptions.h"

#include <span>

namespace Ruvadi::App
{

// In the order --help lists them.
[[nodiscard]] std::span<const AppOptions::Option> EconomyOptions();

} // namespace Ruvadi::App
