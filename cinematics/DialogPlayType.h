#pragma once
// How a dialogue action moves from line to line and ends: on a tap, after a number of frames per line, or when
// another action of the cutscene is done; and where its speech box is placed (one placement only).

#include <cstdint>

namespace Ruvadi::Cinematics
{

enum class DialogPlayType : std::int32_t
{
    TapToContinue = 0,
    Duration = 1,
    TargetAction = 2,
};

enum class DialogPlacementType : std::int32_t
{
    WorldSpaceStatic = 0,
};

} // namespace Ruvadi::Cinematics
