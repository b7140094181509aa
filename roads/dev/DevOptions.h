#pragma once
// The developer roads' options (--help's "dev" group): the demos, texts and their sample, popups and
// screens opened for pictures, the UI binding demo, the developer panels and test scenes.
// app/CommandLine assembles every group into the command line.

#include "app/common/AppOptions.h"

#include <span>

namespace Ruvadi::App
{

// In the order --help lists them.
[[nodiscard]] std::span<const AppOptions::Option> DevOptions();

} // namespace Ruvadi::App
