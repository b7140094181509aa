#pragma once
// The regions of the base body that a part can cover; each has one mask of the base body's triangles (the region
// set of the base body). Plain enumeration; its text form is the enumerator's name.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Ruvadi::Avatar
{

enum class BodyRegion : std::int32_t
{
    None = 0,
    Feet = 1,
    Ankles = 2,
    CalvesLower = 3,
    CalvesUpper = 4,
    Thigh = 5,
    Waist = 6,
    Torso = 7,
    Shoulders = 8,
    Biceps = 9,
    ForearmsUpper = 10,
    ForearmsLower = 11,
    Hands = 12,
    Neck = 13,
    Mouth = 14,
    Cheeks = 15,
    Eyes = 16,
    Ears = 17,
    Forehead = 18,
    Crown = 19,
    Fingers = 20,
    Knees = 21,
    Eyebrows = 22,
};

inline constexpr int kBodyRegionCount = 23;

// Every region in ascending order of value.
[[nodiscard]] constexpr std::array<BodyRegion, kBodyRegionCount> AllBodyRegions()
{
    std::array<BodyRegion, kBodyRegionCount> regions{};
    for (int i = 0; i < kBodyRegionCount; ++i)
        regions[static_cast<std::size_t>(i)] = static_cast<BodyRegion>(i);
    return regions;
}

// The enumerator's name; empty for a value outside the enumeration.
[[nodiscard]] std::string_view ToString(BodyRegion region);
// The region of that name (exact case); none for an unknown name.
[[nodiscard]] std::optional<BodyRegion> ParseBodyRegion(std::string_view name);

} // namespace Ruvadi::Avatar
