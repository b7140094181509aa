#pragma once
// How the player holds an avatar collectable, as bit flags.
//
//     const auto seen = AvatarCollectableOwnership::Available | AvatarCollectableOwnership::Owned;
//     if (HasAny(seen & AvatarCollectableOwnership::Owned)) { ... }

#include <cstdint>

namespace Ruvadi::UI::Framework
{

enum class AvatarCollectableOwnership : std::uint32_t
{
    None = 0,
    Hidden = 1,
    Locked = 2,
    Available = 4,
    Owned = 8,
};

[[nodiscard]] constexpr AvatarCollectableOwnership operator|(AvatarCollectableOwnership a, AvatarCollectableOwnership b)
{
    return static_cast<AvatarCollectableOwnership>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}

[[nodiscard]] constexpr AvatarCollectableOwnership operator&(AvatarCollectableOwnership a, AvatarCollectableOwnership b)
{
    return static_cast<AvatarCollectableOwnership>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}

// Whether any flag is set.
[[nodiscard]] constexpr bool HasAny(AvatarCollectableOwnership flags)
{
    return flags != AvatarCollectableOwnership::None;
}

} // namespace Ruvadi::UI::Framework
