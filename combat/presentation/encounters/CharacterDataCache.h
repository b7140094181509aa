#pragma once
// The combat visuals manager's cache of the player's line-up (ICharacterDataCache): the built records and the
// character ids placed in the ally slots (the saved hero loadout's until a slot is placed), built from the player,
// roster and ability loadout managers through CharacterDataHelper. Main thread only.
//
//     CharacterDataCache cache;
//     Singleton<ICharacterDataCache>::Lease slot = Singleton<ICharacterDataCache>::Lend(cache);

#include "combat/presentation/encounters/ICharacterDataCache.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Combat::Presentation
{

struct CharacterDataCache final : ICharacterDataCache
{
    std::shared_ptr<const State::Rules::ICharacterData> PlayerData; // null until built
    std::vector<std::shared_ptr<const State::Rules::ICharacterData>> AllyData;
    bool AllyDataBuilt = false;
    // The avatar's chosen abilities would be its first two entries; nothing fills them, so the avatar's record
    // carries none.
    std::vector<std::string> PlayerAbilityNames;
    std::array<std::string, 2> AllyAbilityOwners;
    // Until the loadout screens place a hero, the ally slots follow the player's saved hero loadout: a fight that
    // starts without them (an instant combat) takes the heroes the player saved, not two empty slots.
    bool AllyPlaced = false;

    [[nodiscard]] CharacterList AllCharacterData(bool forceRefresh) override;
    void PlaceAlly(const std::string& id, int slot) override;
};

} // namespace Ruvadi::Combat::Presentation
