#pragma once
// The client's boot table: every boot method of every library the application links. A subsystem adds its rows
// here when it arrives; BootManager orders them.

#include "core/BootMethod.h"

#include <vector>

namespace Ruvadi::App
{

[[nodiscard]] std::vector<Core::BootMethod> BootTable();

} // namespace Ruvadi::App
