#pragma once
// The device services' roads' options (--help's "device" group): the step tracker, its fitness reports and
// breadcrumbs, marketing links, the newsfeed and sound.
// app/CommandLine assembles every group into the command line.

#include "app/common/AppOptions.h"

#include <span>

namespace Ruvadi::App
{

// In the order --help lists them.
[[nodiscard]] std::span<const AppOptions::Option> DeviceOptions();

} // namespace Ruvadi::App
