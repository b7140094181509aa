#pragma once
// The samples' options (--help's "samples" group): each asks for a standalone sample or demo that runs instead
// of the client (app/SampleTable.h), or changes one.
// app/CommandLine assembles every group into the command line.

#include "app/common/AppOptions.h"

#include <span>

namespace Ruvadi::App
{

// In the order --help lists them.
[[nodiscard]] std::span<const AppOptions::Option> SampleOptions();

} // namespace Ruvadi::App
