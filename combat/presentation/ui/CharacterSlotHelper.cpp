/*
 * Turns the roster manager's records into slot descriptions for the character loadout and hands a
 * chosen hero back to it. CreateCharacterLoadoutSlotData is the shared step: the query for one
 * slot and the full list both build their entries with it, so a hero is described alike in both. A
 * commit runs the other way: the roster gets the request, and its success callback announces the
 * changed slot before it tells the caller. Nothing is kept between calls; each query asks the
 * roster again.
 */
#include "combat/presentation/ui/CharacterSlotHelper.h"

#include "combat/presentation/ui/EvtUpdateLoadoutSlot.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/constants/UIConst.h"
#include "platform/network/UseLimitsTrackerHelper.h"
#include "protocol/heroes/CharacterConfigValues.msg.h"
#include "protocol/inventory/PlayerCharacter.msg.h"
#include "state/api/IGmtManager.h"
#include "state/api/IRosterManager.h"

#include <utility>

namespace Ruvadi::Combat::Presentation
{
namespace
{

using Ruvadi::Core::Singleton;

// The most combat uses a hero has per day at its level; -1 when no limit is defined.
std::int32_t MaxDailyUses(std::int32_t level)
{
    // Without templates no limit is known.
    const auto* gmt = Singleton<State::IGmtManager>::Get();
    const auto* config =
        gmt != nullptr ? gmt->TryGet<Protos::Gmt::CharacterConfigValuesProto>(CharacterSlotHelper::CONFIG_TEMPLATE_ID)
                       : nullptr;
    // A missing manager, a missing template and a template without use limits all end here with
    // the same -1, so callers test a single value.
    if (config == nullptr || !config->CombatUseLimits)
        return -1;
    return Ruvadi::Platform::Network::UseLimitsTrackerHelper::GetMaxUsages(*config->CombatUseLimits, level);
}

} // namespace

LoadoutSlotData CharacterSlotHelper::CreateCharacterLoadoutSlotData(const std::string& charId, std::int32_t slot)
{
    const auto& roster = Singleton<State::IRosterManager>::Require();
    const auto* record = roster.GetPlayerCharacter(charId);
    // The level is read before the limit because the maximum depends on it.
    const std::int32_t level = roster.GetPlayerCharacterLevel(charId, record);
    const std::int32_t maxUses = MaxDailyUses(level);
    // A hero without a limit keeps -1 for its uses left too, whatever its tracker counted: -1 minus the uses would
    // read as a spent limit to whoever checks the counter.
    std::int32_t usesLeft = maxUses;
    // With a maximum of 5 and 2 uses counted, 3 are left. A hero without a record or tracker keeps
    // the full 5.
    if (maxUses != -1 && record != nullptr && record->CombatUseLimitsTracker)
        usesLeft = maxUses - record->CombatUseLimitsTracker->CurrentUses;

    LoadoutSlotData data;
    data.Slot = slot;
    data.OwnerId = PLAYER_OWNER_ID;
    data.Id = charId;
    data.Name = roster.GetCharacterName(charId).value_or(std::string());
    data.Description = " ";
    data.IconPath = std::string(Ruvadi::Core::Constants::UIConst::PortraitPrefix) + charId;
    data.Value = level;
    data.CurrDailyLimit = usesLeft;
    data.MaxDailyLimit = maxUses;
    data.ShowTooltip = false;
    // The same test that guards the subtraction hides the counter, so a -1 is not meant for
    // display.
    data.ShowDailyLimit = maxUses != -1;
    data.ValueHeaderText = VALUE_HEADER_TEXT;
    data.FactionBonuses.reset();
    return data;
}

std::unique_ptr<LoadoutSlotData> CharacterSlotHelper::GetCurrentSlotData(std::int32_t slot,
                                                                         const std::string& /*owner*/) const
{
    const auto loadout = Singleton<State::IRosterManager>::Require().GetCharactersInLoadout();
    const auto found = loadout.find(slot);
    // A slot may be absent from the map or hold an empty id, which is what ConfirmSetLoadoutOption
    // sends when no hero is chosen. Both count as an empty slot.
    if (found == loadout.end() || found->second.empty())
        return nullptr;
    return std::make_unique<LoadoutSlotData>(CreateCharacterLoadoutSlotData(found->second, slot));
}

LoadoutSlotHelper::ItemList
CharacterSlotHelper::GetAllItemSubControllers(const std::string& parentControllerId, SelectCallback onSelect,
                                              const Ruvadi::Core::FilterControl* filterRules)
{
    std::vector<LoadoutSlotData> entries;
    const auto unlocked = Singleton<State::IRosterManager>::Require().GetUnlockedCharacterKeysSet(false);
    entries.reserve(unlocked.size());
    for (const auto& id : unlocked)
    {
        // The press action below copies this description before OnPress is assigned, so what
        // onSelect receives does not contain that action itself.
        auto data = CreateCharacterLoadoutSlotData(id, -1);
        // The press hands over a copy of the description, not a reference into the list.
        data.OnPress = [onSelect, described = data]
        {
            if (onSelect)
                onSelect(described);
        };
        // The move is harmless to the press action, which owns its own copy.
        entries.push_back(std::move(data));
    }
    return CreateItemSubControllers(FilterLoadoutSlotData(std::move(entries), filterRules), parentControllerId);
}

void CharacterSlotHelper::ConfirmSetLoadoutOption(const std::string& charId, const std::optional<std::string>& itemId,
                                                  std::int32_t slot, Callback onSuccess, FailureCallback onFailure)
{
    // No item means an empty hero id.
    const std::string hero = itemId.value_or(std::string());
    // The callback holds copies of the ids, so it does not depend on the caller's arguments if the
    // answer comes after this method has returned.
    auto succeeded = [charId, hero, slot, onSuccess = std::move(onSuccess)]
    {
        // The event carries charId as the owner and the chosen hero as Id. It is sent before
        // onSuccess is called.
        Ruvadi::Core::StaticCh<EvtUpdateLoadoutSlot>::Send(
            EvtUpdateLoadoutSlot{.Type = UISlotType::Character, .OwnerId = charId, .Id = hero, .Slot = slot});
        if (onSuccess)
            onSuccess();
    };
    auto failed = [onFailure = std::move(onFailure)](const std::string& reason)
    {
        if (onFailure)
            onFailure(reason);
    };
    Singleton<State::IRosterManager>::Require().SetCharacterInLoadout(hero, slot, std::move(succeeded),
                                                                      std::move(failed));
    ClearBadge(hero);
}

} // namespace Ruvadi::Combat::Presentation
