#pragma once
// The contact roads' options (--help's "contacts" group): the contact import and the cross-game screens.
// app/CommandLine assembles every group into the command line.

#include "app/common/AppOptions.h"

#include <span>

namespace Ruvadi::App
{

// In the order --help lists them.
[[nodiscard]] std::span<const AppOptions::Option> ContactsOptions();

} // namespace Ruvadi::App
