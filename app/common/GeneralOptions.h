#pragma once
// The general options, what any run may use: the frames and their time, the data and plug-in folders, the
// login and its link, the fakes' scenario, the screen and its picture and dump, scripted input, the camera's image,
// the device's hour, the texts' culture, the roster dump, the editor run and --help (--help's "general" group).
// app/CommandLine assembles every group into the command line.

#include "app/common/AppOptions.h"

#include <span>

namespace Ruvadi::App
{

// In the order --help lists them.
[[nodiscard]] std::span<const AppOptions::Option> GeneralOptions();

} // namespace Ruvadi::App
