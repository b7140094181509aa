#pragma once
// The app's own log group, "app": the road's lines and the app's start-up and shutdown. Main thread.

#include "core/LogGroup.h"

namespace Ruvadi::App
{

[[nodiscard]] const Core::LogGroup& AppLog();

} // namespace Ruvadi::App
