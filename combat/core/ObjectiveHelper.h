#pragma once
// Whether a wave's or a fight's objective is met for a team: kill all enemies, kill all bosses, use an ability, or
// an and/or of objectives. Reads the board through the runner's session; a runner without a session meets no
// board objective. Stateless; main thread only.

#include "combat/core/CombatTypes.h"
#include "protocol/combat/CombatcoreEnumandstats.msg.h"
#include "protocol/combat/CombatcoreObjectives.msg.h"

namespace Ruvadi::Combat::Core
{

class SessionRunner;

struct ObjectiveHelper
{
    // What the check of an objective looks at. A wave's objective is checked after every shown result, so its
    // holder reads the kind once (KindOf) and checks with it.
    enum class Kind
    {
        // No case set: never met.
        None,
        KillAll,
        KillBosses,
        Other
    };
    [[nodiscard]] static Kind KindOf(const Gmt::CombatObjective& o);
    // No case set: false.
    [[nodiscard]] static bool IsCompleted(const Gmt::CombatObjective& o, SessionRunner& s, Gmt::CombatTeam myTeam);
    // The same check for an objective of that kind (KindOf(o)). Inline: asked after every shown result.
    [[nodiscard]] static bool IsCompleted(Kind kind, const Gmt::CombatObjective& o, SessionRunner& s,
                                          Gmt::CombatTeam myTeam)
    {
        switch (kind)
        {
        case Kind::None:
            return false;
        case Kind::KillAll:
            return IsCompletedKillAll(o, s, myTeam);
        case Kind::KillBosses:
            return IsCompletedKillBoss(o, s, myTeam);
        default:
            return IsCompleted(o, s, myTeam);
        }
    }
    // Every sub-objective is evaluated (no short cut); all met, or with IsAnd false at least one. An empty list is
    // met.
    [[nodiscard]] static bool IsCompeletedAndOr(const Gmt::CombatObjective& o, SessionRunner& s, Gmt::CombatTeam team);
    // The opposing side's board is empty.
    [[nodiscard]] static bool IsCompletedKillAll(const Gmt::CombatObjective& o, SessionRunner& s,
                                                 Gmt::CombatTeam myTeam);
    // Every boss of the opposing side's wave is dead; other enemies may live.
    [[nodiscard]] static bool IsCompletedKillBoss(const Gmt::CombatObjective& o, SessionRunner& s,
                                                  Gmt::CombatTeam myTeam);
};

} // namespace Ruvadi::Combat::Core
