/*
 * Decides from an objective's set case whether it is met, reading the live board on each call and
 * storing nothing. Kill objectives ask the opposing side's WaveHandler, an ability objective asks
 * the first player actor, and an and/or objective calls back into IsCompleted for each part.
 */
#include "combat/core/ObjectiveHelper.h"

#include "combat/core/Actor.h"
#include "combat/core/Session.h"
#include "combat/core/SessionRunner.h"
#include "combat/core/WaveHandler.h"

namespace Ruvadi::Combat::Core
{

namespace
{

using Team = Gmt::CombatTeam;

// The side myTeam fights against; none for a runner that no session drives.
WaveHandler* OpposingSide(SessionRunner& s, Team myTeam)
{
    Session* session = s.Owner();
    if (session == nullptr)
        return nullptr;
    // Any team other than team A is given team A as its opponent.
    return &session->GetWaveHandler(myTeam == Team::CCO_T_TEAMA ? Team::CCO_T_ENEMIES_OR_TEAMB : Team::CCO_T_TEAMA);
}

} // namespace

ObjectiveHelper::Kind ObjectiveHelper::KindOf(const Gmt::CombatObjective& o)
{
    using Case = Gmt::CombatObjective::ObjectiveTypeOneofCase;
    if (o.ObjectiveTypeCase() == Case::None)
        return Kind::None;
    if (o.ObjectiveTypeCase() != Case::KillAll)
        return Kind::Other;
    // Must split on KillType as IsCompleted does, or a check by kind would differ from a check by
    // case.
    return o.KillAll().KillType == Gmt::KillType::CCO_AllBosses ? Kind::KillBosses : Kind::KillAll;
}

bool ObjectiveHelper::IsCompleted(const Gmt::CombatObjective& o, SessionRunner& s, Team myTeam)
{
    using Case = Gmt::CombatObjective::ObjectiveTypeOneofCase;
    switch (o.ObjectiveTypeCase())
    {
    case Case::KillAll:
        return o.KillAll().KillType == Gmt::KillType::CCO_AllBosses ? IsCompletedKillBoss(o, s, myTeam)
                                                                    : IsCompletedKillAll(o, s, myTeam);
    case Case::UseAbility:
    {
        const Session* session = s.Owner();
        if (session == nullptr || session->PlayerActors().empty())
            return false;
        // myTeam plays no part here: the first player actor answers for whichever team asks.
        return session->PlayerActors().front()->HasUsedAbility(o.UseAbility().AbilityType);
    }
    case Case::AndOr:
        return IsCompeletedAndOr(o, s, myTeam);
    default:
        return false;
    }
}

bool ObjectiveHelper::IsCompeletedAndOr(const Gmt::CombatObjective& o, SessionRunner& s, Team team)
{
    const auto& list = o.AndOr().Objectives;
    std::size_t done = 0;
    for (const auto& sub : list)
        if (IsCompleted(sub, s, team))
            ++done;
    // With 1 of 3 parts met, 1 == 3 fails, so the result is true only when IsAnd is false; with 0
    // of 3 it is false either way. An empty list gives 0 == 0, which is met even without a
    // session.
    return done == list.size() || (done > 0 && !o.AndOr().IsAnd);
}

bool ObjectiveHelper::IsCompletedKillAll(const Gmt::CombatObjective& /*o*/, SessionRunner& s, Team myTeam)
{
    const WaveHandler* side = OpposingSide(s, myTeam);
    return side != nullptr && side->IsSideEmpty();
}

bool ObjectiveHelper::IsCompletedKillBoss(const Gmt::CombatObjective& /*o*/, SessionRunner& s, Team myTeam)
{
    const WaveHandler* side = OpposingSide(s, myTeam);
    // No session means no side to ask, which counts as not met.
    return side != nullptr && side->AreAllBossesDead();
}

} // namespace Ruvadi::Combat::Core
