/*
 * Builds the line-up on demand and keeps it. The avatar's record and the ally records are rebuilt
 * separately, on a forced refresh or when not built yet, while placing an ally rebuilds the ally
 * records at once.
 */
#include "combat/presentation/encounters/CharacterDataCache.h"

#include "combat/presentation/encounters/CharacterDataHelper.h"

namespace Ruvadi::Combat::Presentation
{

ICharacterDataCache::CharacterList CharacterDataCache::AllCharacterData(bool forceRefresh)
{
    if (forceRefresh || !PlayerData)
        PlayerData = CharacterDataHelper::GeneratePlayerDataWrapper(PlayerAbilityNames);
    if (forceRefresh || !AllyDataBuilt)
    {
        // Until a hero is placed, a rebuild reads the saved loadout again; afterwards the placed
        // ids stand, even on a forced refresh.
        if (!AllyPlaced)
            AllyAbilityOwners = CharacterDataHelper::SavedAllyLoadout();
        AllyData = CharacterDataHelper::GenerateAllyDataWrapper(AllyAbilityOwners);
        AllyDataBuilt = true;
    }
    CharacterList all{PlayerData};
    all.insert(all.end(), AllyData.begin(), AllyData.end());
    return all;
}

void CharacterDataCache::PlaceAlly(const std::string& id, int slot)
{
    if (slot >= 0 && slot < CharacterDataHelper::ALLY_COUNT)
    {
        // The other slot keeps what it showed: the saved hero, when nothing was placed there yet.
        if (!AllyPlaced)
            AllyAbilityOwners = CharacterDataHelper::SavedAllyLoadout();
        AllyPlaced = true;
        AllyAbilityOwners[static_cast<std::size_t>(slot)] = id;
    }
    // Runs for an out-of-range slot too, with the ids unchanged.
    AllyData = CharacterDataHelper::GenerateAllyDataWrapper(AllyAbilityOwners);
    AllyDataBuilt = true;
}

} // namespace Ruvadi::Combat::Presentation
