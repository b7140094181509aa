#pragma once
// The attack category of a weapon model, which chooses the animation kit a character fights with. The values are
// stored in authored data, so they never change. Plain values; any thread.

#include <array>
#include <cstdint>
#include <string_view>

namespace Ruvadi::Animation::Events
{

enum class PropAttackCategory : std::int32_t
{
    None = 0,
    Bow = 1,
    Brawler = 2,
    DualMelee = 3,
    DualPistol = 4,
    Feral = 5,
    MartialArtist = 6,
    Monster = 7,
    OneHandMelee = 8,
    Pistol = 9,
    Rifle = 10,
    GrenadeLauncher = 11,
    Spellcaster = 12,
    Shield = 13,
    Spellstaff = 14,
    Thrower = 15,
    TwoHandMelee = 16,
    Whip = 17,
    SpellcasterBracer = 18,
    Glimwarp = 19,
    Boomerang = 20,
};

// The enumerator's name (log lines); empty for a number that names no category.
[[nodiscard]] constexpr std::string_view ToString(PropAttackCategory category)
{
    constexpr std::array<std::string_view, 21> kNames{
        "None",       "Bow",          "Brawler",      "DualMelee", "DualPistol",        "Feral",       "MartialArtist",
        "Monster",    "OneHandMelee", "Pistol",       "Rifle",     "GrenadeLauncher",   "Spellcaster", "Shield",
        "Spellstaff", "Thrower",      "TwoHandMelee", "Whip",      "SpellcasterBracer", "Glimwarp",    "Boomerang"};
    const auto index = static_cast<std::size_t>(category);
    return index < kNames.size() ? kNames[index] : std::string_view{};
}

} // namespace Ruvadi::Animation::Events
