#pragma once
// The map activities' roads' options (--help's "activities" group): rift rescues, incidents and their ring
// matches, quests, cinematics and how they are played, and the quest tracker's steps.
// app/CommandLine assembles every group into the command line.

#include "app/common/AppOptions.h"

#include <span>

namespace Ruvadi::App
{

// In the order --help lists them.
[[nodiscard]] std::span<const AppOptions::Option> ActivitiesOptions();

} // namespace Ruvadi::App
