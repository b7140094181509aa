#pragma once
// Challenge-rating band limits of villain spawns. Fixed values; text keys and ids are case-sensitive and "{0}" marks a
// positional placeholder.

#include <cstdint>

namespace Ruvadi::Core::Constants
{

struct VillainSpawnConst
{
    static constexpr std::int32_t MaxEasyCR = -4;
    static constexpr std::int32_t MaxMediumCR = 3;
    static constexpr std::int32_t MaxHardCR = 7;
    static constexpr std::int32_t MaxVeryHardCR = 10;
    static constexpr std::int32_t NumDifficulties = 4;
};

} // namespace Ruvadi::Core::Constants
