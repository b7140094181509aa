/*
 * Turns abilities into slot descriptions and writes a chosen ability back to a loadout. The lookup
 * of one slot and the list over the roster both build their entries through
 * CreateAbilityLoadoutSlotData, so an ability is described the same way in each. Every call
 * fetches the managers it needs anew through their singletons. A commit runs the other way: it
 * goes to the loadout manager, and the slot update event is sent only from the success callback.
 */
#include "combat/presentation/ui/AbilitySlotHelper.h"

#include "combat/presentation/ui/EvtUpdateLoadoutSlot.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/constants/UIConst.h"
#include "protocol/combat/CombatcoreCharacter.msg.h"
#include "state/api/IAbilityLoadoutManager.h"
#include "state/api/IGmtManager.h"
#include "state/api/IRosterManager.h"
#include "ui/framework/CombatStringAssembler.h"
#include "ui/framework/api/ITextManager.h"

#include <utility>

namespace Ruvadi::Combat::Presentation
{
namespace
{

using Ruvadi::Core::Singleton;
namespace F = UI::Framework;

} // namespace

LoadoutSlotData AbilitySlotHelper::CreateAbilityLoadoutSlotData(const std::string& ownerId, const std::string& id,
                                                                std::int32_t slot, std::int32_t abilityLevel)
{
    LoadoutSlotData data;
    const auto& texts = Singleton<F::ITextManager>::Require();
    const auto& gmt = Singleton<State::IGmtManager>::Require();
    data.Name = texts.GetGeneralTableTextValueKey(F::TableEnum::CombatAbilities, F::GeneralFieldEnum::Name, id);
    // Engaged before the lookup below, so an ability without an ActionTask or without conditional
    // locks still carries a list, just an empty one.
    data.FactionBonuses.emplace();
    data.Description = F::CombatStringAssembler::ParseAbilityToFinalString(id, abilityLevel, gmt, texts);
    using Protos::Gmt::Combat::ActionTask;
    // The game data is keyed by the id without its prefix, while the texts and the icon path use
    // the full id. Locks without an If add nothing; the bonuses of the others are appended in lock
    // order, and repeats are not removed here.
    if (const auto* task = gmt.TryGet<ActionTask>(State::IGmtManager::TrimPrefix<ActionTask>(id)))
        for (const auto& lock : task->StatLock)
            if (lock.If)
            {
                const auto bonuses = GetFactionBonuses(*lock.If);
                data.FactionBonuses->insert(data.FactionBonuses->end(), bonuses.begin(), bonuses.end());
            }
    data.IconPath = std::string(Ruvadi::Core::Constants::UIConst::IconPrefix) + id;
    data.Value = abilityLevel;
    data.ShowDailyLimit = false;
    data.CurrDailyLimit = -1;
    data.MaxDailyLimit = -1;
    data.ValueHeaderText = VALUE_HEADER_TEXT;
    data.OwnerId = ownerId;
    data.Id = id;
    data.Slot = slot;
    data.ShowTooltip = false;
    return data;
}

std::unique_ptr<LoadoutSlotData> AbilitySlotHelper::GetCurrentSlotData(std::int32_t slot,
                                                                       const std::string& owner) const
{
    if (owner.empty() || slot < 0)
        return nullptr;
    const auto& abilities = Singleton<State::IAbilityLoadoutManager>::Require();
    const auto loadout = abilities.GetAbilityLoadoutForCharacter(owner);
    // The order of the tests matters: range first, then presence, then content. With a loadout of
    // two entries, slot 2 stops at the first test, and an unset or empty slot 1 at the later ones.
    if (static_cast<std::size_t>(slot) >= loadout.size() || !loadout[slot] || loadout[slot]->empty())
        return nullptr;
    const auto& id = *loadout[slot];
    const auto unlocked = abilities.GetAvailableAbilitiesForCharacter(owner);
    const auto found = unlocked.find(id);
    // An equipped ability that is absent from the unlocked map is still shown, at level 1.
    const std::int32_t level = found != unlocked.end() ? found->second : 1;
    return std::make_unique<LoadoutSlotData>(CreateAbilityLoadoutSlotData(owner, id, slot, level));
}

LoadoutSlotHelper::ItemList AbilitySlotHelper::GetAllItemSubControllers(const std::string& parentControllerId,
                                                                        SelectCallback onSelect,
                                                                        const Ruvadi::Core::FilterControl* filterRules)
{
    // One entry per unlocked ability of each unlocked hero, heroes in roster order, owner the hero.
    const auto& abilities = Singleton<State::IAbilityLoadoutManager>::Require();
    std::vector<LoadoutSlotData> entries;
    for (const auto& hero : Singleton<State::IRosterManager>::Require().GetUnlockedCharacterKeysSet(false))
        for (const auto& [ability, level] : abilities.GetAvailableAbilitiesForCharacter(hero))
        {
            // A list entry sits in no slot, hence -1, which GetCurrentSlotData would answer with
            // null.
            auto data = CreateAbilityLoadoutSlotData(hero, ability, -1, level);
            // The capture copies data before OnPress is assigned, so the description handed to
            // onSelect has no press handler of its own.
            data.OnPress = [onSelect, described = data]
            {
                if (onSelect)
                    onSelect(described);
            };
            entries.push_back(std::move(data));
        }
    // Filtering comes first, so no controller is built for an entry that the rules drop.
    return CreateItemSubControllers(FilterLoadoutSlotData(std::move(entries), filterRules), parentControllerId);
}

void AbilitySlotHelper::ConfirmSetLoadoutOption(const std::string& charId, const std::optional<std::string>& itemId,
                                                std::int32_t slot, Callback onSuccess, FailureCallback onFailure)
{
    if (charId.empty())
    {
        if (onFailure)
            onFailure("failed: no character to set the ability of");
        return;
    }
    // An absent itemId becomes an empty string, and the request and the success event both carry
    // that same value.
    const std::string ability = itemId.value_or(std::string());
    // Everything is captured by value, so the callback stays valid however late the manager runs
    // it. The event goes out before the caller's onSuccess; a failure sends none.
    auto succeeded = [charId, ability, slot, onSuccess = std::move(onSuccess)]
    {
        Ruvadi::Core::StaticCh<EvtUpdateLoadoutSlot>::Send(
            EvtUpdateLoadoutSlot{.Type = UISlotType::Ability, .OwnerId = charId, .Id = ability, .Slot = slot});
        if (onSuccess)
            onSuccess();
    };
    auto failed = [onFailure = std::move(onFailure)](const std::string& reason)
    {
        if (onFailure)
            onFailure(reason);
    };
    Singleton<State::IAbilityLoadoutManager>::Require().UpdateAbilityLoadoutForCharacter(
        charId, ability, slot, std::move(succeeded), std::move(failed));
}

} // namespace Ruvadi::Combat::Presentation
