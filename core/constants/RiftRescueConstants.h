#pragma once
// Challenge-rating band limits and asset addresses of the rift-rescue mini-game. Fixed values; text keys and ids are
// case-sensitive and "{0}" marks a positional placeholder.

#include <cstdint>
#include <string_view>

namespace Ruvadi::Core::Constants
{

struct RiftRescueConstants
{
    static constexpr std::int32_t MaxEasyCR = 3;
    static constexpr std::int32_t MaxMediumCR = 6;
    static constexpr std::int32_t MaxHardCR = 10;
    static constexpr std::int32_t DefaultPoolSize = 3;
    static constexpr std::string_view GameplayRootAddress = "RiftRescueGameplayRoot";
    static constexpr std::string_view DefaultShotAddress = "RiftRescueProjectile";
    static constexpr std::string_view DefaultShotRef = "RRSC_default_shot";
};

} // namespace Ruvadi::Core::Constants
