#pragma once
// The attack category of a weapon model, which chooses the animation kit a character fights with. The values are
// stored in authored data, so they never change. Plain values; any thread.

#include <cstdint>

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

} // namespace Ruvadi::Animation::Events
