#pragma once
// The progression roads' options (--help's "progression" group): the tutorial sample, the missions' steps,
// campaigns and training.
// app/CommandLine assembles every group into the command line.

#include "app/common/AppOptions.h"

#include <span>

namespace Ruvadi::App
{

// In the order --help lists them.
[[nodiscard]] std::span<const AppOptions::Option> ProgressionOptions();

} // namespace Ruvadi::App
