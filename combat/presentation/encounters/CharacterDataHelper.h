#pragma once
// The player's line-up for a fight as character data records: the avatar ("PlayerAvatar") first, then the two ally
// slots in slot order, null for an empty slot. The records are cached in the ICharacterDataCache that the combat
// visuals manager lends to the service locator while it runs; without one every call builds the records afresh and
// both ally slots are empty. Main thread only.
//
//     CharacterDataHelper::UpdateCharacterData(UISlotType::Character, "Hero_Vex", 0);
//     visuals->SetSelectedCharacters(CharacterDataHelper::GetAllCharacterData(true));

#include "combat/presentation/ui/UISlotType.h"
#include "state/rules/ICharacterData.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Combat::Presentation
{

class CharacterDataHelper
{
public:
    using CharacterList = std::vector<std::shared_ptr<const State::Rules::ICharacterData>>;

    static constexpr int ALLY_COUNT = 2;
    static constexpr int EQUIPABLE_COUNT = 5;

    // A new list: the avatar's record, then one entry per ally slot. forceRefresh rebuilds the cached records.
    [[nodiscard]] static CharacterList GetAllCharacterData(bool forceRefresh);
    // Puts the character into an ally slot (character slots only; a slot outside 0..1 changes none), then rebuilds
    // the ally records.
    static void UpdateCharacterData(UISlotType type, const std::string& id, int slot);

    // The records as built from the player, roster and ability loadout managers as they stand.
    [[nodiscard]] static std::shared_ptr<const State::Rules::ICharacterData>
    GeneratePlayerDataWrapper(const std::vector<std::string>& playerAbilityNames);
    [[nodiscard]] static CharacterList GenerateAllyDataWrapper(const std::array<std::string, 2>& allyAbilityOwners);
    // The heroes of the player's saved loadout in the two ally slots (empty where none is saved, or without a roster).
    [[nodiscard]] static std::array<std::string, 2> SavedAllyLoadout();
};

} // namespace Ruvadi::Combat::Presentation
