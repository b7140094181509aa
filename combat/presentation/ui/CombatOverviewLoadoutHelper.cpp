/*
 * Pairs each unlocked hero's key with its level, sorts the pairs and then strips the levels off,
 * so a level is looked up once and not at every comparison.
 */
#include "combat/presentation/ui/CombatOverviewLoadoutHelper.h"

#include "core/Singleton.h"
#include "state/api/IRosterManager.h"

#include <algorithm>
#include <utility>

namespace Ruvadi::Combat::Presentation
{

std::vector<std::string> CombatOverviewLoadoutHelper::GetSortedCharactersByLevel()
{
    const auto& roster = Ruvadi::Core::Singleton<State::IRosterManager>::Require();
    std::vector<std::pair<int, std::string>> heroes;
    for (auto& id : roster.GetUnlockedCharacterKeysSet(false))
    {
        // The level is read before the id is moved into the pair; after the move the string may no
        // longer hold the key.
        const int level = roster.GetPlayerCharacterLevel(id, roster.GetPlayerCharacter(id));
        heroes.emplace_back(level, std::move(id));
    }
    std::stable_sort(heroes.begin(), heroes.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::string> ids;
    ids.reserve(heroes.size());
    for (auto& hero : heroes)
        ids.push_back(std::move(hero.second));
    return ids;
}

} // namespace Ruvadi::Combat::Presentation
