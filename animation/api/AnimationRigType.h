#pragma once
// The animation rig types that characters are built on; the rig data holds one definition per value, in this order.

#include <cstdint>
#include <string_view>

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

// The enumerator's name; "Unknown" for a value outside the enumeration.
[[nodiscard]] constexpr std::string_view ToString(AnimationRigType rigType)
{
    switch (rigType)
    {
    case AnimationRigType::Child:
        return "Child";
    case AnimationRigType::Large:
        return "Large";
    case AnimationRigType::Medium:
        return "Medium";
    case AnimationRigType::Monster:
        return "Monster";
    case AnimationRigType::Small:
        return "Small";
    case AnimationRigType::Tall:
        return "Tall";
    case AnimationRigType::Tiny:
        return "Tiny";
    }
    return "Unknown";
}

} // namespace Ruvadi::Animation
