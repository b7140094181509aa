#pragma once
// The one log group of the maps kit's stand-in. Its minimum is Warning: the lines it writes are the dropped input
// that someone reading a run needs to see.

#include "core/LogGroup.h"

namespace Corvane::Platform::Keelmark
{

[[nodiscard]] inline const Ruvadi::Core::LogGroup& KitLog()
{
    static const Ruvadi::Core::LogGroup& s_log =
        Ruvadi::Core::LogGroup::Create("keelmark.maps", Ruvadi::Core::LogLevel::Warning);
    return s_log;
}

} // namespace Corvane::Platform::Keelmark
