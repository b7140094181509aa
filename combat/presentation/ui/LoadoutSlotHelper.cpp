/*
 * Narrows slot entries by filter rules, turns entries into list widgets tied to their badges, and
 * reads the traits behind a faction filter. The derived helper's FEATURE_BADGE_ID decides whether
 * badges take part. Registering and clearing use that same feature with the entry's id, so both
 * must name an item alike. The managers are looked up on each call, and a null one skips the work
 * that depends on it.
 */
#include "combat/presentation/ui/LoadoutSlotHelper.h"

#include "combat/presentation/ui/LoadoutItemSubController.h"
#include "core/FilterControl.h"
#include "core/Singleton.h"
#include "protocol/combat/CombatcoreFilter.msg.h"
#include "state/api/IGmtManager.h"
#include "ui/screens/api/IBadgeDisplayManager.h"

#include <any>
#include <string>
#include <utility>

namespace Ruvadi::Combat::Presentation
{
namespace
{

using Protos::Gmt::Combat::FilterWrapper;

// Faction filters are told apart by their template id.
constexpr std::string_view kFactionFilterMark = "Faction";

// The id is asked first, and the slot number only if the id is refused. For Id "Vex" in Slot 0, a
// rule that accepts either the text "Vex" or the number 0 lets the entry through.
bool Accepts(const Ruvadi::Core::FilterRule& rule, const LoadoutSlotData& entry)
{
    // std::any remembers the exact type put into it, so the cast pins the number to int32_t
    // whatever integer type the field has.
    return rule.IsAccepted(std::any(entry.Id)) || rule.IsAccepted(std::any(static_cast<std::int32_t>(entry.Slot)));
}

} // namespace

std::vector<LoadoutSlotData> LoadoutSlotHelper::Filter(std::vector<LoadoutSlotData> collection,
                                                       const Ruvadi::Core::FilterControl* rules) const
{
    return FilterLoadoutSlotData(std::move(collection), rules);
}

std::vector<LoadoutSlotData> LoadoutSlotHelper::FilterLoadoutSlotData(std::vector<LoadoutSlotData> collection,
                                                                      const Ruvadi::Core::FilterControl* rules)
{
    if (rules == nullptr || rules->ValidRules().empty())
        return collection;
    std::vector<LoadoutSlotData> kept;
    kept.reserve(collection.size());
    for (auto& entry : collection)
    {
        bool accepted = true;
        // Null rules are skipped, so a list holding nothing but null rules keeps every entry. One
        // refusal settles the entry.
        for (const auto& rule : rules->ValidRules())
            if (rule != nullptr && !Accepts(*rule, entry))
            {
                accepted = false;
                break;
            }
        if (accepted)
            kept.push_back(std::move(entry));
    }
    return kept;
}

void LoadoutSlotHelper::ClearBadge(const std::string& id) const
{
    const auto feature = FEATURE_BADGE_ID();
    if (id.empty() || !feature)
        return;
    // Without a badge manager (tests, tools) there is no badge to clear.
    if (auto* badges = Ruvadi::Core::Singleton<UI::Screens::IBadgeDisplayManager>::Get())
        badges->ClearBadgeAndRemoveBadgeDisplay(*feature, id);
}

std::vector<Protos::Gmt::Combat::CombatTraits> LoadoutSlotHelper::GetFactionBonuses(const FilterWrapper& filterWrapper)
{
    std::vector<Protos::Gmt::Combat::CombatTraits> bonuses;
    // The oneof case is checked before its member is read, as the wrapper may hold another kind of
    // filter.
    if (filterWrapper.FilterTypeCase() != FilterWrapper::FilterTypeOneofCase::RefCcofFilterId)
        return bonuses;
    const auto& filterId = filterWrapper.RefCcofFilterId();
    if (filterId.empty() || filterId.find(kFactionFilterMark) == std::string::npos)
        return bonuses;
    // Without templates there is no filter to read.
    const auto* gmt = Ruvadi::Core::Singleton<State::IGmtManager>::Get();
    if (gmt == nullptr)
        return bonuses;
    using Protos::Gmt::Combat::Filter;
    const auto* filter = gmt->TryGet<Filter>(State::IGmtManager::TrimPrefix<Filter>(filterId));
    if (filter == nullptr)
        return bonuses;
    // Traits of all targets are joined in template order, and a trait named by two targets appears
    // twice.
    for (const auto& target : filter->TargetTraits)
        bonuses.insert(bonuses.end(), target.Traits.begin(), target.Traits.end());
    return bonuses;
}

LoadoutSlotHelper::ItemList LoadoutSlotHelper::CreateItemSubControllers(const std::vector<LoadoutSlotData>& slotData,
                                                                        const std::string& parentControllerId) const
{
    ItemList items;
    items.reserve(slotData.size());
    const auto feature = FEATURE_BADGE_ID();
    // Without a badge manager the items carry no badges.
    auto* badges = Ruvadi::Core::Singleton<UI::Screens::IBadgeDisplayManager>::Get();
    for (std::size_t i = 0; i < slotData.size(); ++i)
    {
        auto item = std::make_shared<LoadoutItemSubController>(std::string(ITEM_ID_PREFIX) + std::to_string(i),
                                                               parentControllerId, slotData[i],
                                                               static_cast<std::int32_t>(i), false);
        // The badge is keyed by the entry's own id, not by the positional widget id. Registration
        // must come before the move below, which leaves item empty.
        if (badges != nullptr && feature)
            badges->AddOrUpdateBadgeDisplay(*feature, slotData[i].Id, item);
        items.push_back(std::move(item));
    }
    return items;
}

} // namespace Ruvadi::Combat::Presentation
