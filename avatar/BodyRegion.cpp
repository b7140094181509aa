/*
 * Turns region values into names and back through one table in which a name's position is the
 * region's value, so a name moved here without its enumerator changes the answers in both
 * directions.
 */
#include "avatar/BodyRegion.h"

namespace Ruvadi::Avatar
{

namespace
{

constexpr std::array<std::string_view, kBodyRegionCount> kNames = {
    "None",      "Feet",   "Ankles",        "CalvesLower",   "CalvesUpper", "Thigh", "Waist",    "Torso",
    "Shoulders", "Biceps", "ForearmsUpper", "ForearmsLower", "Hands",       "Neck",  "Mouth",    "Cheeks",
    "Eyes",      "Ears",   "Forehead",      "Crown",         "Fingers",     "Knees", "Eyebrows",
};

} // namespace

std::string_view ToString(BodyRegion region)
{
    const auto value = static_cast<std::int32_t>(region);
    // The range check comes before the unsigned cast: -1 or 23 gives an empty view instead of an
    // index outside the table.
    if (value < 0 || value >= kBodyRegionCount)
        return {};
    return kNames[static_cast<std::size_t>(value)];
}

std::optional<BodyRegion> ParseBodyRegion(std::string_view name)
{
    for (std::size_t i = 0; i < kNames.size(); ++i)
    {
        if (kNames[i] == name)
            return static_cast<BodyRegion>(i);
    }
    return std::nullopt;
}

} // namespace Ruvadi::Avatar
