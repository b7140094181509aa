/*
 * Turns the state managers' current data into line-up records, and passes requests to the shared
 * cache when one is lent. The cache in turn calls the Generate functions and SavedAllyLoadout
 * here, so those must not go back through GetAllCharacterData. Each manager may be absent, and
 * every lookup then has a fallback.
 */
#include "combat/presentation/encounters/CharacterDataHelper.h"

#include "combat/presentation/encounters/ICharacterDataCache.h"
#include "core/Singleton.h"
#include "state/api/IAbilityLoadoutManager.h"
#include "state/api/IPlayerManager.h"
#include "state/api/IRosterManager.h"
#include "state/rules/GeneralCombatCharacterData.h"

#include <optional>

namespace Ruvadi::Combat::Presentation
{
namespace
{
// Falls back to level 1 without a player manager.
int CurrentPlayerLevel()
{
    const auto* player = Ruvadi::Core::Singleton<State::IPlayerManager>::Get(); // none: a boot without a profile
    return player != nullptr ? player->PlayerLevel() : 1;
}

// Gives an empty string both for an index past the end and for an entry that holds no value, so a
// short or empty loadout needs no check by the caller.
std::string LoadoutEntry(const std::vector<std::optional<std::string>>& loadout, std::size_t index)
{
    return index < loadout.size() && loadout[index] ? *loadout[index] : std::string();
}
} // namespace

CharacterDataHelper::CharacterList CharacterDataHelper::GetAllCharacterData(bool forceRefresh)
{
    if (auto* cache = Ruvadi::Core::Singleton<ICharacterDataCache>::Get()) // none: built afresh, no allies placed
        return cache->AllCharacterData(forceRefresh);
    // The empty arguments mean no chosen abilities and two empty ally ids, so the list is the
    // avatar followed by two nulls. The saved loadout is not read on this path.
    CharacterList all{GeneratePlayerDataWrapper({})};
    const auto allies = GenerateAllyDataWrapper({});
    all.insert(all.end(), allies.begin(), allies.end());
    return all;
}

void CharacterDataHelper::UpdateCharacterData(UISlotType type, const std::string& id, int slot)
{
    if (type != UISlotType::Character)
        return;
    if (auto* cache = Ruvadi::Core::Singleton<ICharacterDataCache>::Get()) // none: no slots are kept
        cache->PlaceAlly(id, slot);
}

std::shared_ptr<const State::Rules::ICharacterData>
CharacterDataHelper::GeneratePlayerDataWrapper(const std::vector<std::string>& playerAbilityNames)
{
    // Fewer than two names leave the remaining ability slots empty: {"A"} gives "A" and "".
    return std::make_shared<State::Rules::GeneralCombatCharacterData>(
        std::string(State::IRosterManager::AVATAR_NAME), CurrentPlayerLevel(), std::nullopt,
        !playerAbilityNames.empty() ? playerAbilityNames[0] : std::string(),
        playerAbilityNames.size() > 1 ? playerAbilityNames[1] : std::string());
}

CharacterDataHelper::CharacterList
CharacterDataHelper::GenerateAllyDataWrapper(const std::array<std::string, 2>& allyAbilityOwners)
{
    const auto* roster = Ruvadi::Core::Singleton<State::IRosterManager>::Get();           // none: player's level
    const auto* loadouts = Ruvadi::Core::Singleton<State::IAbilityLoadoutManager>::Get(); // none: no abilities
    CharacterList allies;
    for (const auto& id : allyAbilityOwners)
    {
        if (id.empty())
        {
            // The null keeps list position equal to slot: ids {"", "B"} give {null, record of B},
            // not a single entry.
            allies.push_back(nullptr);
            continue;
        }
        std::vector<std::optional<std::string>> loadout;
        if (loadouts != nullptr)
            loadout = loadouts->GetAbilityLoadoutForCharacter(id);
        const auto* record = roster != nullptr ? roster->GetPlayerCharacter(id) : nullptr;
        // An id the roster does not know still gets a record, at the player's level.
        const int level = record != nullptr ? record->Level : CurrentPlayerLevel();
        allies.push_back(std::make_shared<State::Rules::GeneralCombatCharacterData>(
            id, level, std::nullopt, LoadoutEntry(loadout, 0), LoadoutEntry(loadout, 1)));
    }
    return allies;
}

std::array<std::string, 2> CharacterDataHelper::SavedAllyLoadout()
{
    std::array<std::string, 2> saved;
    const auto* roster = Ruvadi::Core::Singleton<State::IRosterManager>::Get(); // none: nothing is saved
    if (roster == nullptr)
        return saved;
    // Slots outside 0..1 are skipped. The check comes before the cast, since -1 as a size_t would
    // be a huge index.
    for (const auto& [slot, id] : roster->GetCharactersInLoadout())
        if (slot >= 0 && slot < ALLY_COUNT)
            saved[static_cast<std::size_t>(slot)] = id;
    return saved;
}

} // namespace Ruvadi::Combat::Presentation
