#pragma once
// The loadout overview's sort of the roster: every unlocked hero (unavailable ones included), highest level first,
// heroes of one level in the roster manager's order. Stateless; main thread only.
//
//     const auto top = CombatOverviewLoadoutHelper::GetSortedCharactersByLevel();   // top[0]: the highest level

#include <string>
#include <vector>

namespace Ruvadi::Combat::Presentation
{

class CombatOverviewLoadoutHelper
{
public:
    [[nodiscard]] static std::vector<std::string> GetSortedCharactersByLevel();
};

} // namespace Ruvadi::Combat::Presentation
