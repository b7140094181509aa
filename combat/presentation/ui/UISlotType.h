#pragma once
// The kind of a loadout slot. The values are bits (a screen may accept several kinds); only character slots place
// allies in a fight.

namespace Ruvadi::Combat::Presentation
{

enum class UISlotType
{
    None = 0,
    Ability = 1,
    Equipment = 2,
    Character = 4,
};

} // namespace Ruvadi::Combat::Presentation
