#pragma once
// The social roads' options (--help's "social" group): the player profile and its panels, an opened
// notification, the inbox, team-ups, friends and the social calls.
// app/CommandLine assembles every group into the command line.

#include "app/common/AppOptions.h"

#include <span>

namespace Ruvadi::App
{

// In the order --help lists them.
[[nodiscard]] std::span<const AppOptions::Option> SocialOptions();

} // namespace Ruvadi::App
