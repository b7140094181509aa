#pragma once
// The fighting style of a combat character (primary and secondary) or of a weapon; the avatar screen also names
// its current animation kit by it.

#include <cstdint>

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

} // namespace Ruvadi::Core::Constants
