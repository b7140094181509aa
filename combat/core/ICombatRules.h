#pragma once
// The rules of the later engine layers that the state layer calls into: the filter language, the add and remove
// effects of procs, the passive stats re-applied when the acting character changes, and the below-health
// passives. The runner holds one (borrowed, may be none); without it filters with an inline condition fail
// (logged once), procs have no side effects and no passive runs. Main thread only.

#include "combat/core/CombatTypes.h"

#include <vector>

namespace Ruvadi::Protos::Gmt::Combat
{
class Filter;
class FilterWrapper;
class ProcProto;
} // namespace Ruvadi::Protos::Gmt::Combat

namespace Ruvadi::Combat::Core
{

class Actor;
class Character;
class EntityTable;
class IActorState;
class ProcInstance;

// An old and a new percentage of maximum health, handed to the below-health passives.
struct NumberChange
{
    NumberChange(int o, int n) : Old(o), New(n) {}
    int Old;
    int New;
};

class ICombatRules
{
public:
    virtual ~ICombatRules() = default;

    // The inline filter of the wrapper holds for (owner, target, character); character may be none.
    [[nodiscard]] virtual bool IsValid(const Gmt::Filter& filter, const Actor* owner, const Actor* target,
                                       const Character* character) = 0;
    virtual void OnProcAdded(const Gmt::ProcProto& data, IActorState& source, IActorState& target,
                             ProcInstance& proc) = 0;
    virtual void OnProcRemoved(IActorState& holder, ProcInstance& proc) = 0;
    // The actor's selected character's passive stats are re-applied against the current actor.
    virtual void RefreshPassiveStats(Actor& actor, Actor* current) = 0;
    // The runner's character change: every actor of the list, in order, that is alive when its turn comes drops
    // its temp state and has its passive stats re-applied against current (Actor::OnCurrent, one by one, is what
    // this does unless overridden; the engine's rules do the same without a call per actor).
    virtual void OnCurrentForEach(const std::vector<Actor*>& actors, Actor* current);
    // The runner's character change over the board: OnCurrentForEach over a snapshot of the table (taken into
    // the runner's buffer, which a walk takes for itself and gives back, so that a nested change fills a fresh
    // one) unless overridden; the engine's rules read the table in place up to the
    // first actor whose passive stats may need a refresh, and go on over a snapshot from there.
    virtual void OnCharacterChange(const EntityTable& table, std::vector<Actor*>& buffer, Actor* current);
    virtual void RaiseBelowHealth(Actor& target, Actor* attacker, const NumberChange& change) = 0;
};

} // namespace Ruvadi::Combat::Core
