/*
 * Turns an ActionTarget description into a list of actors held in prevTarget. GetTarget lists the
 * actors of the wanted relation, appends the primary target, removes what fails the filter, may
 * repeat one entry at random and sorts last through SortTargetsByStat. The order matters, as the
 * random index refers to the unsorted list.
 */
#include "combat/core/Actions/ActionTargetHelper.h"

#include "combat/core/Actions/FilterHelper.h"
#include "combat/core/Actor.h"
#include "combat/core/CombatRNG.h"
#include "combat/core/IActorState.h"
#include "combat/core/InsertionSort.h"
#include "combat/core/Session.h"
#include "combat/core/SessionRunner.h"

#include <algorithm>

namespace Ruvadi::Combat::Core::Actions
{

void ActionTargetHelper::GetTarget(const Gmt::ActionTarget& data, IActorState& owner, SessionRunner& sessionRunner,
                                   std::vector<Actor*>& prevTarget, int limitIfNeeded, CombatRNG& rng)
{
    // These returns come before the clear, so the targets of the action before stay in the list
    // for this one.
    if (data.Type == Gmt::ActionTarget::Types::CCOSelectionType::CCO_ST_PREVIOUS || sessionRunner.IsWinnerDecided())
        return;
    prevTarget.clear();
    Actor& acting = owner.GetActor();
    // With CCO_R_ANY no walk is made, and the list can hold nothing but the primary target.
    if (data.Relation != Gmt::CCORelationship::CCO_R_ANY)
        sessionRunner.GetActors(prevTarget, nullptr, &acting, data.Relation);
    // The walk lists living actors only; the primary target may be none or dead.
    const std::size_t walked = prevTarget.size();
    if (data.PrimaryTarget)
    {
        Session* session = sessionRunner.Owner();
        prevTarget.push_back(session != nullptr ? session->GetDefaultTarget(&acting) : nullptr);
    }
    const Gmt::Filter* filter = nullptr;
    if (data.TargetFilter.HasValue() &&
        data.TargetFilter->FilterTypeCase() == Gmt::FilterWrapper::FilterTypeOneofCase::FilterValue)
        filter = &data.TargetFilter->FilterValue();
    // Without a filter every entry passes it (most selectors have none; the input display asks them all), and
    // the walk's entries are alive: only the primary target is left to test.
    const std::size_t first = filter != nullptr ? 0 : walked;
    // Runs backwards because erasing entry i shifts only the entries behind it, which are already
    // tested; so i >= walked still marks the primary target after earlier erasures.
    for (std::size_t i = prevTarget.size(); i-- > first;)
    {
        Actor* entry = prevTarget[i];
        if (entry == nullptr || (filter != nullptr && !FilterHelper::IsValid(filter, acting, *entry, nullptr)) ||
            (i >= walked && entry->IsDead()))
            prevTarget.erase(prevTarget.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // Only a list that exactly fills the limit gets a repeat: with limit 3 and 3 targets, one of
    // them is appended again and the list has 4 entries. In other cases rng is not drawn from, so
    // changing this condition shifts the later draws of the fight.
    if (data.Repeatable && static_cast<int>(prevTarget.size()) == limitIfNeeded && limitIfNeeded > 0)
        prevTarget.push_back(prevTarget[static_cast<std::size_t>(rng.Get(0, limitIfNeeded))]);
    if (data.StatsSort != Gmt::CCOStatsFilter::CCO_SF_UNDEFINED)
        SortTargetsByStat(prevTarget, data.StatsSort);
}

void ActionTargetHelper::SortTargetsByStat(std::vector<Actor*>& prevTarget, Gmt::CCOStatsFilter statsFilter)
{
    using F = Gmt::CCOStatsFilter;
    // Summed in 64 bits, since health 2000000000 plus shield 500000000 would not fit an int.
    const auto total = [](const Actor* a)
    {
        return static_cast<long long>(a->Health()) + a->Shield();
    };
    const auto maxHealth = [](const Actor* a)
    {
        return static_cast<long long>(a->MaxHealth());
    };
    // Read through Actor::Get, which answers from the main state even while a temp state exists.
    const auto pct = [](const Actor* a)
    {
        return static_cast<long long>(a->Get(Gmt::CCOCharacterStats::CCO_CS_MAX_HP_PCT, false, -1));
    };
    const auto sortBy = [&](auto key, bool ascending)
    {
        InsertionSort(prevTarget.begin(), prevTarget.end(),
                      [&](const Actor* a, const Actor* b) { return ascending ? key(a) < key(b) : key(a) > key(b); });
    };
    switch (statsFilter)
    {
    case F::CCO_SF_LOWEST_TOTAL_HEALTH:
        sortBy(total, true);
        break;
    case F::CCO_SF_HIGHEST_TOTAL_HEALTH:
        sortBy(total, false);
        break;
    case F::CCO_SF_LOWEST_MAX_HEALTH:
        sortBy(maxHealth, true);
        break;
    case F::CCO_SF_HIGHEST_MAX_HEALTH:
        sortBy(maxHealth, false);
        break;
    case F::CCO_SF_LOWEST_HEALTH_PERC:
        sortBy(pct, true);
        break;
    case F::CCO_SF_HIGHEST_HEALTH_PERC:
        sortBy(pct, false);
        break;
    // An unknown stat leaves the order as GetTarget built it.
    default:
        break;
    }
}

} // namespace Ruvadi::Combat::Core::Actions
