#pragma once
// The log group of the store screens, "corvane.store", shown from Error unless raised. Main thread.

#include "core/LogGroup.h"

namespace Corvane::Store
{

[[nodiscard]] const Ruvadi::Core::LogGroup& StoreLog();

} // namespace Corvane::Store
