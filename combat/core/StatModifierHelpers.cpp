/*
 * Turns template entries into stat changes on an actor state and keeps one StatUndo per change so
 * that it can be taken back. The single-entry functions check the actor, the filter and the value
 * first, because constructing the record is what performs the change. The list functions run them
 * entry by entry and move the records into the caller's undo list. GeneralHelper::Dispose later
 * reverses what that list holds.
 */
#include "combat/core/StatModifierHelpers.h"

#include "combat/core/Actor.h"
#include "combat/core/Character.h"
#include "combat/core/ICombatRules.h"
#include "combat/core/SessionRunner.h"
#include "core/LogGroup.h"
#include "protocol/combat/CombatcoreFilter.msg.h"
#include "state/rules/LevelNumberHelper.h"

#include <algorithm>

namespace Ruvadi::Combat::Core
{
namespace
{
Ruvadi::Core::LogGroup& s_log =
    Ruvadi::Core::LogGroup::Create("combat.stat_modifiers", Ruvadi::Core::LogLevel::Warning);
} // namespace

bool FilterPasses(const Protocol::MessageField<Gmt::FilterWrapper>& wrapper, const Actor* owner, const Actor* target,
                  const Character* character)
{
    // Only an inline filter is judged; a missing wrapper or another filter case passes before a
    // session or its rules are looked up.
    if (!wrapper.HasValue() || wrapper->FilterTypeCase() != Gmt::FilterWrapper::FilterTypeOneofCase::FilterValue)
        return true;
    // The session is reached through the owner, with the target as substitute; with both null
    // there are no rules and an inline filter fails.
    const Actor* any = owner != nullptr ? owner : target;
    ICombatRules* rules = any != nullptr ? any->Session().Rules() : nullptr;
    if (rules == nullptr)
    {
        s_log.Warning("inline filter without filter rules: treated as failing");
        return false;
    }
    return rules->IsValid(wrapper->FilterValue(), owner, target, character);
}

std::optional<StatUndo> SimpleStatModifierHelper::Apply(const Gmt::SimpleStatModifier& data, const Actor* ownerActor,
                                                        const Actor* targetActor, IActorState& target, int level,
                                                        int /*combo*/, int characterIdx)
{
    if (!FilterPasses(data.ApplyIf, ownerActor, targetActor, nullptr))
        return std::nullopt;
    const int value = State::Rules::LevelNumberHelper::Get(data.CharacterDelta, level, 0);
    // Built in place because the constructor already changes the state: one construction, one
    // change. The two false arguments make it a plain change, neither a lock nor scaled from the
    // base.
    return std::optional<StatUndo>(std::in_place, target, data.CharacterStat, value, false, false, characterIdx);
}

void StatModHelper::Apply(const std::vector<Gmt::StatModifier>* data, UndoList& undo, IActorState& owner,
                          IActorState& target, int targetRoleLevel, bool isApplyingUsingBase)
{
    // Every action of a task asks with its own and the task's modifiers, mostly none.
    if (data == nullptr || data->empty())
        return;
    // A snapshot taken before the loop, so records added by this list don't block its later
    // entries. Two modifiers on the role of a target without records both apply; running the list
    // again with the same undo list skips both, since the target now has records.
    std::optional<std::vector<const Actor*>> starting;
    if (undo)
    {
        starting.emplace();
        for (const auto& record : *undo)
            starting->push_back(record.GetActor());
    }
    for (const auto& modifier : *data)
    {
        auto record =
            Apply(modifier, starting ? &*starting : nullptr, owner, target, targetRoleLevel, isApplyingUsingBase);
        if (!record)
            continue;
        // Created only for a real record, so a list whose entries all fail leaves an absent undo
        // list absent.
        if (!undo)
            undo.emplace();
        undo->push_back(std::move(*record));
    }
}

std::optional<StatUndo> StatModHelper::Apply(const Gmt::StatModifier& data,
                                             const std::vector<const Actor*>* startingActors, IActorState& owner,
                                             IActorState& target, int targetRoleLevel, bool isApplyingUsingBase)
{
    Actor& t = target.GetActor();
    IActorState* changed = &target;
    // A self entry changes the owner whatever the target's role is; another entry needs the target
    // to hold the named role.
    if (data.OnActor == Gmt::CCOOnActor::CCO_OC_SELF)
        changed = &owner;
    else if (data.OnActor != t.Role())
        return std::nullopt;
    if (startingActors != nullptr &&
        std::find(startingActors->begin(), startingActors->end(), &t) != startingActors->end())
        return std::nullopt;
    // The filter gets the selected character only for a valid index: with 3 characters, 0 to 2
    // give one, while -1 or 3 give null.
    const int selected = t.GetSelectedCharacter();
    const Character* character =
        selected >= 0 && selected < t.GetNumberOfCharacters() ? &t.CharacterAt(selected) : nullptr;
    if (!FilterPasses(data.ApplyIf, &owner.GetActor(), &t, character))
        return std::nullopt;
    const int value = State::Rules::LevelNumberHelper::Get(data.CharacterDelta, targetRoleLevel, 0);
    // A zero change leaves no record here, so it can't mark the actor as already modified for a
    // later call.
    if (value == 0)
        return std::nullopt;
    return std::optional<StatUndo>(std::in_place, *changed, data.CharacterStat, value, false, isApplyingUsingBase,
                                   SelectedCharacter);
}

void StatLockHelper::Apply(const std::vector<Gmt::StatLock>* data, IActorState& owner, UndoList& undo,
                           IActorState& target, int targetRoleLevel, int combo, bool onlyOnce)
{
    // With onlyOnce, the whole list is skipped when each of its stats already has a record for
    // this actor.
    if (onlyOnce && undo && HasEntryFor(undo, &target.GetActor(), data))
        return;
    if (data == nullptr)
        return;
    for (const auto& entry : *data)
    {
        auto record = Apply(entry, owner, target, targetRoleLevel, combo);
        if (!record)
            continue;
        if (!undo)
            undo.emplace();
        undo->push_back(std::move(*record));
    }
}

std::optional<StatUndo> StatLockHelper::Apply(const Gmt::StatLock& data, IActorState& owner, IActorState& target,
                                              int targetRoleLevel, int /*combo*/)
{
    if (!data.CharacterValue.HasValue())
        return std::nullopt;
    Actor& t = target.GetActor();
    // Unlike a modifier, a self lock isn't redirected to the owner: it applies only when the
    // target already is the owner.
    if (data.On == Gmt::CCOOnActor::CCO_OC_SELF)
    {
        if (&owner.GetActor() != &t)
            return std::nullopt;
    }
    else if (data.On != t.Role())
    {
        return std::nullopt;
    }
    if (!FilterPasses(data.If, &owner.GetActor(), &t, nullptr))
        return std::nullopt;
    const int value = State::Rules::LevelNumberHelper::Get(data.CharacterValue, targetRoleLevel, 0);
    // Template locks arrive as changes scaled from the base value, not as locks.
    return std::optional<StatUndo>(std::in_place, target, data.CharacterStat, value, false, true, SelectedCharacter);
}

bool StatLockHelper::HasEntryFor(const UndoList& undo, const Actor* a, const std::vector<Gmt::StatLock>* data)
{
    if (!undo)
        return false;
    if (data == nullptr)
        return std::any_of(undo->begin(), undo->end(), [&](const StatUndo& r) { return r.GetActor() == a; });
    // Records are matched by actor and stat, not by value. A list naming two stats with only one
    // recorded gives false; an empty list gives true.
    return std::all_of(data->begin(), data->end(),
                       [&](const Gmt::StatLock& entry)
                       {
                           return std::any_of(undo->begin(), undo->end(),
                                              [&](const StatUndo& r) {
                                                  return r.GetActor() == a && r.CharacterStat() == entry.CharacterStat;
                                              });
                       });
}

void GeneralHelper::Apply(const std::vector<Gmt::SimpleStatModifier>* data, UndoList& undo, const Actor* filterOwner,
                          const Actor* filterTarget, IActorState& target, int level, int /*combo*/, int characterIdx)
{
    if (data == nullptr)
        return;
    for (const auto& modifier : *data)
    {
        auto record =
            SimpleStatModifierHelper::Apply(modifier, filterOwner, filterTarget, target, level, 0, characterIdx);
        if (!record)
            continue;
        if (!undo)
            undo.emplace();
        undo->push_back(std::move(*record));
    }
}

void GeneralHelper::Dispose(UndoList& undo)
{
    if (!undo)
        return;
    // Records already disposed are skipped, because a second Dispose on one fails its check.
    for (auto& record : *undo)
        if (!record.IsDisposed())
            record.Dispose();
    // Clearing leaves the list present with no records; it doesn't go back to absent.
    undo->clear();
}

} // namespace Ruvadi::Combat::Core
