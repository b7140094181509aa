#pragma once
// The attach points of a character model, where held objects and effects are placed. Values are stored in data
// (runtime tag attach-point assets), so they never change.

#include <cstdint>

namespace Ruvadi::Avatar
{

enum class AttachPoint : std::int32_t
{
    Root = 0,
    Head = 1,
    Chest = 2,
    Back = 3,
    LeftHand = 4,
    RightHand = 5,
    LeftFoot = 6,
    RightFoot = 7,
    Overhead = 8,
};

} // namespace Ruvadi::Avatar
