#pragma once
// The fighting style of a combat character (primary and secondary) or of a weapon; the avatar screen also names
// its current animation kit by it.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Ruvadi::Core::Constants
{

enum class FightingStyleType : std::int32_t
{
    None = 0,
    MartialArtist = 1,
    Brawler = 2,
    PistolRH = 3,
    DualPistol = 4,
    Rifle = 5,
    Spellcaster = 6,
    Monster = 7,
    OneHandMeleeRH = 8,
    TwoHandMelee = 9,
    DualMelee = 10,
    ShieldLH = 11,
    BowLH = 12,
    SpellStaff = 13,
    Thrower = 14,
    Feral = 15,
    Whip = 16,
    SpellcasterBracer = 17,
    Glimwarp = 18,
    Boomerang = 19,
};

// The names of the styles in value order, as the game shows and reads them.
inline constexpr std::array<std::string_view, 20> kFightingStyleTypeNames{
    "None",    "MartialArtist",  "Brawler",      "PistolRH",          "DualPistol", "Rifle",    "Spellcaster",
    "Monster", "OneHandMeleeRH", "TwoHandMelee", "DualMelee",         "ShieldLH",   "BowLH",    "SpellStaff",
    "Thrower", "Feral",          "Whip",         "SpellcasterBracer", "Glimwarp",   "Boomerang"};

// The style's name; empty for a value outside the list.
[[nodiscard]] constexpr std::string_view FightingStyleTypeName(FightingStyleType style)
{
    const auto index = static_cast<std::size_t>(style);
    return index < kFightingStyleTypeNames.size() ? kFightingStyleTypeNames[index] : std::string_view{};
}

// The style of that name (exactly as listed); none for another text.
[[nodiscard]] constexpr std::optional<FightingStyleType> FightingStyleTypeFromName(std::string_view name)
{
    for (std::size_t i = 0; i < kFightingStyleTypeNames.size(); ++i)
        if (kFightingStyleTypeNames[i] == name)
            return static_cast<FightingStyleType>(i);
    return std::nullopt;
}

} // namespace Ruvadi::Core::Constants
