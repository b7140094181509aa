#pragma once
// The animation rig types that characters are built on; the rig data holds one definition per value, in this order.

#include <cstdint>

namespace Ruvadi::Animation
{

enum class AnimationRigType : std::int32_t
{
    Child = 0,
    Large = 1,
    Medium = 2,
    Monster = 3,
    Small = 4,
    Tall = 5,
    Tiny = 6,
};

} // namespace Ruvadi::Animation
