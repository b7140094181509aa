#pragma once
// The passives of the characters: the passive stats of the selected character and the passive abilities that run
// by themselves at their trigger, for the holder alone or for every actor of the board. Stateless; the queue of
// passives waiting for the next advance is the runner's, the critical-hit cache the acting actor's. Main thread.
//
//     PassiveHelper::RunGlobalPassive(actor, Exec::CCO_PE_ON_TURN, &actor, {}, nullptr, false, nullptr);

#include "combat/core/ICombatRules.h"
#include "protocol/combat/CombatcoreCharacter.msg.h"
#include "protocol/combat/CombatcoreEnumandstats.msg.h"

#include <functional>
#include <variant>
#include <vector>

namespace Ruvadi::Combat::Core
{

class Actor;
class EntityTable;

// What a trigger carries to the passives it fires: nothing, the below-health percentages, the state entered or
// left, or the death trigger's flag.
using PassiveExtra = std::variant<std::monostate, NumberChange, Gmt::CCOState, bool>;

struct PassiveHelper
{
    using Exec = Gmt::CCOPassiveExecType;

    // The actor's selected character's passive stats are re-applied against current (none: only dropped).
    static void RefreshPassiveStats(Actor& actor, Actor* current);
    // Actor::OnCurrent of every actor of the list that is alive when its turn comes, in order (the runner's
    // character change, after every shown result: most actors carry no passive stats).
    static void OnCurrentForEach(const std::vector<Actor*>& actors, Actor* current);
    // The same over the table's actors in slot order, as over a snapshot of it taken now: read in place while only
    // temp states are dropped (which leaves the table as it is), over a snapshot (in buffer) of the rest from the
    // first actor whose passive stats may need a refresh, since a refresh may change the board.
    static void OnCharacterChange(const EntityTable& table, std::vector<Actor*>& buffer, Actor* current);
    // The damaged actor raises its below-health trigger for every actor of the board.
    static void RaiseBelowHealth(Actor& target, Actor* attacker, const NumberChange& change);
    // The dying actor raises its death trigger for every actor of the board (itself included); runNow performs
    // the matching passives at once instead of queueing them for the next advance.
    static void RaiseDeath(Actor& dying, bool runNow);

    // The actor's own passives of exec, acting on on (none: the actor itself); passiveData none reads the
    // selected character's version. Passives of the start of the fight and of a turn, and every passive with
    // runNow, are performed at once and their last result is labelled; the others wait in the runner's queue.
    // True when some passive matched.
    static bool RunPassive(Actor& actor, Exec exec, Actor* on, const PassiveExtra& extra,
                           const std::vector<Gmt::PassiveAbilityWrapper>* passiveData, bool runNow);
    // Every living actor (and, for a death, the dead actor itself) runs its passives of exec acting on actor.
    // Returns how many actors' passives matched; for every other one, source (when given) forgets its
    // critical-hit cache entry of that actor. primary is carried but not consulted.
    static int RunGlobalPassive(Actor& actor, Exec exec, Actor* primary, const PassiveExtra& extra,
                                const std::vector<Actor*>* except, bool runNow, Actor* source);
    // Raises type globally from target at most once per entry of the actor's cache; testToAdd (when given)
    // decides whether the entry is taken, testToRun (when given) whether the trigger is then raised.
    static void RunGlobalPassiveForExecType(Actor& actor, const std::function<bool()>& testToAdd,
                                            const std::function<bool()>& testToRun, Actor& target, Exec type,
                                            Actor* primary, const PassiveExtra& extra);
    // Removes the actor's first cache entry for (target, type), if any.
    static void RemoveLastTargetPassive(Actor& actor, const Actor& target, Exec type);
    // The passives of the end of the actor's turn: its own turn-end passives on on, everyone's any-turn-end
    // passives, and the critical-hit passives of every critical among the results from startRes on.
    static void EndOfTurn(Actor& actor, int startRes, Actor* on);
};

} // namespace Ruvadi::Combat::Core
