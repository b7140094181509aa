#pragma once
// Fixed values of the rift rescue shared by the manager, the runner and the game: the challenge-level bands, the pool
// size of a shot without its own, the content addresses of the gameplay root and the built-in shot, and the built-in
// shot's configuration id.

#include <cstdint>
#include <string_view>

namespace Ruvadi::RiftRescue::RiftRescueConstants
{

inline constexpr std::int32_t MaxEasyCR = 3;
inline constexpr std::int32_t MaxMediumCR = 6;
inline constexpr std::int32_t MaxHardCR = 10;
inline constexpr std::int32_t DefaultPoolSize = 3;
inline constexpr std::string_view GameplayRootAddress = "RiftRescueGameplayRoot";
inline constexpr std::string_view DefaultShotAddress = "RiftRescueProjectile";
inline constexpr std::string_view DefaultShotRef = "RRSC_default_shot";

} // namespace Ruvadi::RiftRescue::RiftRescueConstants
