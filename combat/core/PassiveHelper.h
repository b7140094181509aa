#pragma once
// The passives of the characters: the passive stats of the selected character and the passive abilities that run
// by themselves at their trigger. Stateless; the queue of passives waiting for the next advance is the runner's.

#include "combat/core/ICombatRules.h"

namespace Ruvadi::Combat::Core
{

class Actor;

struct PassiveHelper
{
    // The actor's selected character's passive stats are re-applied against current (none: only dropped).
    static void RefreshPassiveStats(Actor& actor, Actor* current);
    // The damaged actor raises its below-health trigger for every actor of the board.
    static void RaiseBelowHealth(Actor& target, Actor* attacker, const NumberChange& change);
    // The dying actor raises its death trigger for every actor of the board (itself included); runNow performs
    // the matching passives at once instead of queueing them for the next advance.
    static void RaiseDeath(Actor& dying, bool runNow);
};

} // namespace Ruvadi::Combat::Core
