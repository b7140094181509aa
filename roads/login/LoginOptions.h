#pragma once
// The sign-in roads' options (--help's "login" group): the support desk, the onboarding, the alias, deep
// links, QR codes and the back key, content downloads, the account's deletion and the shared login.
// app/CommandLine assembles every group into the command line.

#include "app/common/AppOptions.h"

#include <span>

namespace Ruvadi::App
{

// In the order --help lists them.
[[nodiscard]] std::span<const AppOptions::Option> LoginOptions();

} // namespace Ruvadi::App
