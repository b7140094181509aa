#pragma once
// One moment of the player's pull on the rift rescue's input panel: where the drag began and where the finger is
// (screen pixels, origin bottom left), the same points normalised to the touch area ((0, 0) at its left and bottom,
// each axis clamped to [0, 1]) and whether the pull goes on, completed or was cancelled. A plain value.

#include "engine/Vector2.h"

#include <cstdint>

namespace Ruvadi::Activities::RiftRescue
{

struct RiftRescuePullData
{
    enum class State : std::int32_t
    {
        Dragging = 0,
        Complete = 1,
        Cancelled = 2,
    };

    Engine::Vector2 ScreenSpaceStartPos;
    Engine::Vector2 ScreenSpaceEndPosition;
    Engine::Vector2 NormalizedStartPos;
    Engine::Vector2 NormalizedEndPosition;
    State PullState = State::Dragging;
};

} // namespace Ruvadi::Activities::RiftRescue
