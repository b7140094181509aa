/*
 * Answers ability questions straight from the roster's hero records and the player's profile, and
 * sends slot changes as requests. Reads go through two lookups that return a pointer to the
 * ability data or null, and the public methods turn null into an empty result or the default
 * level. Nothing is cached, so each read reflects the records as they are at that moment. The two
 * update methods differ only in how they name the target and share one send path; they do not
 * change the local records themselves.
 */
#include "state/AbilityLoadoutManager.h"

#include "core/Singleton.h"
#include "protocol/core/PlayerProfile.msg.h"
#include "protocol/gamerpc/LoadoutRpc.msg.h"
#include "protocol/inventory/CharacterLoadout.h"
#include "state/StatusRequest.h"
#include "state/api/IInventoryManager.h"
#include "state/api/IRosterManager.h"

#include <memory>

namespace Ruvadi::State
{
namespace
{

using Protos::Common::PlayerOrCharacterAbilityData;
namespace Rpc = Protos::Rpc;

// The profile is a single record, kept under "true".
constexpr std::string_view kSingleRecordKey = "true";
// The level of an ability the records say nothing about.
constexpr int kDefaultAbilityLevel = 1;

// Null covers two cases, a hero the roster does not know and a hero whose record has no ability
// data; callers cannot tell them apart. The pointer leads into data owned elsewhere, so use it at
// once and do not store it.
const PlayerOrCharacterAbilityData* HeroAbilities(std::string_view characterId)
{
    const auto* hero = Core::Singleton<IRosterManager>::Require().GetPlayerCharacter(characterId);
    return hero != nullptr && hero->AbilityData ? &hero->AbilityData.Get() : nullptr;
}

// Works like HeroAbilities, but on the profile record; null means either no profile or a profile
// without ability data.
const PlayerOrCharacterAbilityData* PlayerAbilities()
{
    const auto* profile =
        Core::Singleton<IInventoryManager>::Require().Get<Protos::PlayerProfileProto>(kSingleRecordKey);
    return profile != nullptr && profile->AbilityData ? &profile->AbilityData.Get() : nullptr;
}

// Copies the unlocked abilities into a map of the caller's own, which stays valid when the records
// change. Null data gives an empty map.
IAbilityLoadoutManager::AbilityLevels Levels(const PlayerOrCharacterAbilityData* data)
{
    IAbilityLoadoutManager::AbilityLevels levels;
    if (data != nullptr)
        for (const auto& entry : data->UnlockedAbilities)
            levels.emplace(entry.Key, entry.Value);
    return levels;
}

} // namespace

void AbilityLoadoutManager::Create()
{
    Core::Singleton<IAbilityLoadoutManager>::Set(std::make_shared<AbilityLoadoutManager>());
}

IAbilityLoadoutManager::AbilityLevels
AbilityLoadoutManager::GetAvailableAbilitiesForCharacter(std::string_view characterId) const
{
    return Levels(HeroAbilities(characterId));
}

// Returns 1 for an unknown hero, for missing ability data and for an ability that is not listed,
// so a result of 1 does not show that the ability is unlocked.
int AbilityLoadoutManager::GetLevelForAllyAbility(std::string_view characterId, std::string_view abilityId) const
{
    const auto* data = HeroAbilities(characterId);
    const auto* level = data != nullptr ? data->UnlockedAbilities.Find(std::string(abilityId)) : nullptr;
    return level != nullptr ? *level : kDefaultAbilityLevel;
}

std::vector<std::optional<std::string>>
AbilityLoadoutManager::GetAbilityLoadoutForCharacter(std::string_view characterId) const
{
    std::vector<std::optional<std::string>> slots;
    const auto* data = HeroAbilities(characterId);
    // An empty result means there is no ability data at all; a hero with data but unfilled slots
    // gets absent entries instead.
    if (data == nullptr)
        return slots;
    // The list's length and bounds are those of the shared reader; a slot the record does not fill is absent.
    auto list = Protos::Inventory::SelectedAbilityList(*data);
    slots.reserve(list.size());
    for (std::size_t slot = 0; slot < list.size(); ++slot)
    {
        // The reader's list holds plain strings and cannot mark a gap, so the record is asked
        // again for each slot. With three slots and only keys 0 and 2 present, the result is the
        // first ability, an absent entry and the third ability. Positions therefore stay equal to
        // slot indexes.
        if (data->SelectedAbilities.Find(static_cast<std::int32_t>(slot)) != nullptr)
            slots.emplace_back(std::move(list[slot]));
        else
            slots.emplace_back(std::nullopt);
    }
    return slots;
}

IAbilityLoadoutManager::AbilityLevels AbilityLoadoutManager::GetAvailableAbilitiesForPlayer() const
{
    return Levels(PlayerAbilities());
}

int AbilityLoadoutManager::GetLevelForPlayerAbility(std::string_view abilityId) const
{
    // The player's levels are kept in the second-version map, the heroes' in the first.
    const auto* data = PlayerAbilities();
    // An entry here is a record with a Level field, whereas the heroes' map holds the level
    // itself.
    const auto* entry = data != nullptr ? data->UnlockedAbilitiesV2.Find(std::string(abilityId)) : nullptr;
    return entry != nullptr ? entry->Level : kDefaultAbilityLevel;
}

// Returns the shared reader's list unchanged, so unlike the hero version it does not mark unfilled
// slots as absent.
std::vector<std::string> AbilityLoadoutManager::GetAbilityLoadoutForPlayer() const
{
    const auto* data = PlayerAbilities();
    return data != nullptr ? Protos::Inventory::SelectedAbilityList(*data) : std::vector<std::string>{};
}

void AbilityLoadoutManager::UpdateAbilityLoadoutForCharacter(std::string_view characterId, std::string_view abilityId,
                                                             int slotIndex, Callback onSuccess,
                                                             FailureCallback onFailure)
{
    Rpc::UpdateAbilityLoadoutRequestProto request;
    // A hero is named by character id; the player's version sets the player flag instead and sends
    // no character id.
    request.SetCharacterId(std::string(characterId));
    request.RefCcoaAbilityId = std::string(abilityId);
    request.SlotIndex = slotIndex;
    MakeRequest(request, std::move(onSuccess), std::move(onFailure));
}

void AbilityLoadoutManager::UpdateAbilityLoadoutForPlayer(std::string_view abilityId, int slotIndex, Callback onSuccess,
                                                          FailureCallback onFailure)
{
    Rpc::UpdateAbilityLoadoutRequestProto request;
    request.SetIsPlayer(true);
    request.RefCcoaAbilityId = std::string(abilityId);
    request.SlotIndex = slotIndex;
    MakeRequest(request, std::move(onSuccess), std::move(onFailure));
}

void AbilityLoadoutManager::MakeRequest(const Rpc::UpdateAbilityLoadoutRequestProto& request, Callback onSuccess,
                                        FailureCallback onFailure)
{
    // The member pointer tells the sender where the response keeps its status. The failure
    // callback is passed on as it is, while the success callback is wrapped because it takes no
    // response.
    SendWithStatusReason<Rpc::UpdateAbilityLoadoutResponseProto>(
        request, &Rpc::UpdateAbilityLoadoutResponseProto::Status,
        [onSuccess = std::move(onSuccess)](const Rpc::UpdateAbilityLoadoutResponseProto&)
        {
            // Callers may leave the success callback empty; calling it without this check would
            // then fail.
            if (onSuccess)
                onSuccess();
        },
        std::move(onFailure));
}

} // namespace Ruvadi::State
