/*
 * Decides whether a target passes a template filter, seen from an owner. The filter overload of
 * IsValid runs through its conditions and returns false at the first that fails: relation, board
 * position, state of owner and target, distance, traits, then the nested filters. Nested wrappers
 * come back through the wrapper overload, so filters can nest to any depth. Numeric conditions end
 * in NumberFilterHelper::Test. Nothing is stored between calls.
 */
#include "combat/core/Actions/FilterHelper.h"

#include "combat/core/Actor.h"
#include "combat/core/Character.h"
#include "combat/core/Session.h"
#include "combat/core/WaveHandler.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace Ruvadi::Combat::Core::Actions
{

namespace
{

using Filter = Gmt::Filter;

// The row, lane and type conditions look at team B's board only; team A's actors pass them.
WaveHandler* EnemyBoard(const Actor& target)
{
    if (target.Team() != Gmt::CombatTeam::CCO_T_ENEMIES_OR_TEAMB)
        return nullptr;
    Session* session = target.Session().Owner();
    return session != nullptr ? &session->GetWaveHandler(Gmt::CombatTeam::CCO_T_ENEMIES_OR_TEAMB) : nullptr;
}

// Returns a reference, so the fallback has to be a static empty list rather than a temporary. An
// actor whose selected index is out of range, or whose character has no version data, counts as
// having no traits.
const std::vector<Gmt::CombatTraits>& TraitsOf(const Actor& target, const Character* c)
{
    static const std::vector<Gmt::CombatTraits> none;
    const Character* character = c;
    if (character == nullptr)
    {
        const int selected = target.GetSelectedCharacter();
        if (selected >= 0 && selected < target.GetNumberOfCharacters())
            character = &target.CharacterAt(selected);
    }
    if (character == nullptr || character->VersionData() == nullptr)
        return none;
    return character->VersionData()->CharacterTraits;
}

} // namespace

bool FilterHelper::IsValid(const Gmt::FilterWrapper& wrapper, const Actor& owner, const Actor& target,
                           const Character* c)
{
    if (wrapper.FilterTypeCase() != Gmt::FilterWrapper::FilterTypeOneofCase::FilterValue)
        return true;
    return IsValid(&wrapper.FilterValue(), owner, target, c);
}

bool FilterHelper::IsValid(const Filter* filter, const Actor& owner, const Actor& target, const Character* c)
{
    if (filter == nullptr)
        return true;
    if (!CheckRelation(filter->Relationship, owner.Team(), target.Team()))
        return false;
    // FilterOutType works the other way round from the row and lane tests below it: a target of
    // that type is rejected, whereas row and lane must match.
    if (WaveHandler* board = EnemyBoard(target))
    {
        if (filter->FilterOutType != Gmt::CCOActorFilter::CCO_AF_UNDEFINED &&
            board->IsActorOfType(target, owner, filter->FilterOutType))
            return false;
        if (filter->WhichRow != Gmt::CCORowSelect::CCO_ROW_SELECT_UNDEFINED &&
            !board->IsActorPresentInRow(target, filter->WhichRow))
            return false;
        if (filter->WhichLane != Gmt::CCOLaneSelect::CCO_LANE_SELECT_UNDEFINED &&
            !board->IsActorPresentInLane(target, owner, filter->WhichLane))
            return false;
    }
    // PerformCheck switches the check on; a check that is present without it is ignored. The state
    // comes from TempOrCurrent, which is not const, hence the cast.
    if (filter->Owner.HasValue() && filter->Owner->PerformCheck &&
        !IsValid(filter->Owner.Get(), const_cast<Actor&>(owner).TempOrCurrent()))
        return false;
    if (filter->Target.HasValue() && filter->Target->PerformCheck &&
        !IsValid(filter->Target.Get(), const_cast<Actor&>(target).TempOrCurrent()))
        return false;
    // An undefined condition has to be skipped here, because Test answers false for it and would
    // reject every target.
    if (filter->Distance.HasValue() &&
        filter->Distance->Condition != Filter::Types::NumberFilter::Types::CCOCondition::CCO_C_UNDEFINED)
    {
        const Position a = owner.GetPosition();
        const Position b = target.GetPosition();
        // One axis within the condition is enough: for "less than 2", a gap of 3 in x and 1 in y
        // passes, while 3 and 2 fails.
        if (!NumberFilterHelper::Test(filter->Distance.Get(), std::abs(a.x - b.x)) &&
            !NumberFilterHelper::Test(filter->Distance.Get(), std::abs(a.y - b.y)))
            return false;
    }
    // Every entry of TargetTraits must pass on the same trait list, that of c when given.
    const auto& traits = TraitsOf(target, c);
    for (const auto& t : filter->TargetTraits)
        if (!IsValid(t, traits))
            return false;
    // An empty "or" list sets no condition. The nested calls pass no character, so they read the
    // traits of the target's selected character even when c was given.
    if (!filter->OrFilter.empty() &&
        std::none_of(filter->OrFilter.begin(), filter->OrFilter.end(),
                     [&](const Gmt::FilterWrapper& w) { return IsValid(w, owner, target, nullptr); }))
        return false;
    for (const auto& w : filter->AndFilter)
        if (!IsValid(w, owner, target, nullptr))
            return false;
    // The template's "not" list is read like the "and" list: each entry must pass.
    for (const auto& w : filter->NotFilter)
        if (!IsValid(w, owner, target, nullptr))
            return false;
    return true;
}

// Works in hundredths of a percent and cuts down, so 999 of 1000 gives 9990 and then 99, not 100.
// For 5 of 1000 q is 50, which the range test raises to 1 instead of 0. The product is taken in 64
// bits because health times 10000 passes the int range from 214749 on.
int FilterHelper::HealthPercentage(int health, int maxHealth)
{
    if (maxHealth == 0)
        return 0;
    const std::int64_t q = static_cast<std::int64_t>(health) * 10000 / maxHealth;
    if (q >= 1 && q <= 99)
        return 1;
    return static_cast<int>(q / 100);
}

// Being in one of the listed states is enough, and an empty list accepts any state. The health
// condition is tested in addition, as a whole percentage.
bool FilterHelper::IsValid(const Filter::Types::ActorCheck& test, IActorState& a)
{
    if (!test.State.empty() &&
        std::none_of(test.State.begin(), test.State.end(), [&](Gmt::CCOState s) { return a.IsInState(s); }))
        return false;
    if (!test.HealthPct.HasValue())
        return true;
    const int pct = HealthPercentage(a.Health(), a.Get(Gmt::CCOCharacterStats::CCO_CS_MAX_HP, false, -1));
    return NumberFilterHelper::Test(test.HealthPct.Get(), pct);
}

// The character needs at least one of Traits; an empty Traits list finds none and fails before the
// nested lists are read. After that one of OrTraits (if there are any), all of AndTraits and none
// of NotTrait must hold, each judged by this same method.
bool FilterHelper::IsValid(const Filter::Types::TraitFilter& t, const std::vector<Gmt::CombatTraits>& charTraits)
{
    const bool found =
        std::any_of(t.Traits.begin(), t.Traits.end(),
                    [&](Gmt::CombatTraits trait)
                    { return std::find(charTraits.begin(), charTraits.end(), trait) != charTraits.end(); });
    if (!found)
        return false;
    if (!t.OrTraits.empty() &&
        std::none_of(t.OrTraits.begin(), t.OrTraits.end(), [&](const auto& sub) { return IsValid(sub, charTraits); }))
        return false;
    for (const auto& sub : t.AndTraits)
        if (!IsValid(sub, charTraits))
            return false;
    for (const auto& sub : t.NotTrait)
        if (IsValid(sub, charTraits))
            return false;
    return true;
}

// Teams are compared with each other, not with a fixed side, so an actor is its own ally. Values
// other than enemy and ally accept any pair.
bool FilterHelper::CheckRelation(Gmt::CCORelationship rel, Gmt::CombatTeam p1, Gmt::CombatTeam p2)
{
    if (rel == Gmt::CCORelationship::CCO_R_ENEMY)
        return p1 != p2;
    if (rel == Gmt::CCORelationship::CCO_R_ALLY)
        return p1 == p2;
    return true;
}

// The tested number stands on the left: CCO_C_LESS with CompareWith 50 is true for 30 and false
// for 50.
bool NumberFilterHelper::Test(const Gmt::Filter::Types::NumberFilter& data, int number)
{
    using C = Gmt::Filter::Types::NumberFilter::Types::CCOCondition;
    switch (data.Condition)
    {
    case C::CCO_C_LESS:
        return number < data.CompareWith;
    case C::CCO_C_LESS_OR_EQUAL:
        return number <= data.CompareWith;
    case C::CCO_C_GREATER:
        return number > data.CompareWith;
    case C::CCO_C_GREATER_OR_EQUAL:
        return number >= data.CompareWith;
    case C::CCO_C_EQUAL:
        return number == data.CompareWith;
    case C::CCO_C_NOT_EQUAL:
        return number != data.CompareWith;
    default:
        return false;
    }
}

} // namespace Ruvadi::Combat::Core::Actions
