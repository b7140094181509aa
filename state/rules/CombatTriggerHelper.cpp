/*
 * Selects the cinematic triggers of a fight template that answer a fired combat event, and
 * compares an awaited trigger with a fired one. The lookups all run through one shared walk, to
 * which each passes its combat kind, a small test of the kind's key and the order in which key and
 * condition are checked. The direct comparison uses no list and no condition, but shares the
 * source rule. The condition and source rules themselves come from TriggerHelpers.
 */
#include "state/rules/CombatTriggerHelper.h"

#include "state/rules/TriggerHelpers.h"

namespace Ruvadi::State::Rules
{
namespace
{

namespace Common = Protos::Common;
using CombatKind = Common::CombatTrigger::TypeOneofCase;

// Which test an entry meets first: its key, or its condition (the wave lookups).
enum class ConditionFirst
{
    // The key goes first, so conditions of entries with another key are not evaluated.
    No,
    Yes,
};

// The kind check has to stay ahead of keyMatches, because each caller's test reads the member that
// belongs to its own kind. Entries keep their template order, and several may match; no match
// gives an empty list.
template <typename KeyMatches>
CombatTriggerHelper::TriggerDataList Lookup(const CombatTriggerHelper::CoreData& coreData, CombatKind kind,
                                            Common::TriggerSourceType source, ConditionFirst order,
                                            KeyMatches keyMatches)
{
    CombatTriggerHelper::TriggerDataList found;
    for (const auto& entry : coreData.TriggerData)
    {
        const Common::CombatTrigger& trigger = entry.CombatTrigger.Get();
        if (trigger.TypeCase() != kind)
            continue;
        // The short-circuit makes the order count: with Yes, a lookup for wave 3 also evaluates
        // the condition of an entry for wave 5, while with No a key mismatch ends the test first.
        const bool passes =
            order == ConditionFirst::Yes
                ? TriggerHelpers::ConditionHolds(trigger.RefCondConditionalToRun) && keyMatches(trigger)
                : keyMatches(trigger) && TriggerHelpers::ConditionHolds(trigger.RefCondConditionalToRun);
        // The template entry's source goes first and the fired one second, as in
        // CheckCombatConditions; the roles are not interchangeable. The list receives a copy of
        // the entry.
        if (passes && TriggerHelpers::IsTriggerSourceAccurate(trigger.TriggerSource, source))
            found.push_back(entry);
    }
    return found;
}

} // namespace

// The awaited trigger is the first argument and the fired one the second. Swapping them would
// change the outcome when just one of them has its source unset.
bool CombatTriggerHelper::CheckCombatConditions(const Common::TriggerProto& tutorialTriggerProto,
                                                const Common::TriggerProto& triggerProto)
{
    using Kind = Common::TriggerProto::TriggerTypeOneofCase;
    if (tutorialTriggerProto.TriggerTypeCase() != Kind::CombatTrigger ||
        triggerProto.TriggerTypeCase() != Kind::CombatTrigger)
        return false;
    const Common::CombatTrigger& awaited = tutorialTriggerProto.CombatTrigger();
    const Common::CombatTrigger& fired = triggerProto.CombatTrigger();
    // Equal kinds are established here because each case below reads the same member from both
    // triggers.
    if (!IsTriggerSourceAccurate(awaited.TriggerSource, fired.TriggerSource) || awaited.TypeCase() != fired.TypeCase())
        return false;
    switch (awaited.TypeCase())
    {
    case CombatKind::BasicTrigger:
        return awaited.BasicTrigger() == fired.BasicTrigger();
    case CombatKind::OnWaveEnd:
        return awaited.OnWaveEnd().WaveNumberToCompare == fired.OnWaveEnd().WaveNumberToCompare;
    case CombatKind::OnWaveBegin:
        return awaited.OnWaveBegin().WaveNumberToCompare == fired.OnWaveBegin().WaveNumberToCompare;
    case CombatKind::OnActorDefeated:
        return awaited.OnActorDefeated().ActorLivingId == fired.OnActorDefeated().ActorLivingId;
    case CombatKind::OnTeamTurnSwitch:
        return awaited.OnTeamTurnSwitch().CurrentTeam == fired.OnTeamTurnSwitch().CurrentTeam &&
               awaited.OnTeamTurnSwitch().TurnNumber == fired.OnTeamTurnSwitch().TurnNumber;
    case CombatKind::OnAbilityCharged:
        return awaited.OnAbilityCharged().AbilityType == fired.OnAbilityCharged().AbilityType;
    case CombatKind::OnPlayerAttackEnd:
        return awaited.OnPlayerAttackEnd().TaskType == fired.OnPlayerAttackEnd().TaskType;
    // A kind without a case of its own matches on kind and source alone; a new kind with fields to
    // compare needs a case above.
    default:
        return true;
    }
}

// The test captures its argument by reference, which is sound because Lookup calls it only before
// returning. The other lookups depend on this too.
CombatTriggerHelper::TriggerDataList CombatTriggerHelper::GetTriggerDataForBasicTrigger(
    const CoreData& coreDataProto, Common::BasicCombatTrigger basicCombatTrigger, SourceType triggerSource)
{
    return Lookup(coreDataProto, CombatKind::BasicTrigger, triggerSource, ConditionFirst::No,
                  [&](const Common::CombatTrigger& t) { return t.BasicTrigger() == basicCombatTrigger; });
}

CombatTriggerHelper::TriggerDataList CombatTriggerHelper::GetTriggerDataForActorDefeated(const CoreData& coreDataProto,
                                                                                         int actorLivingID,
                                                                                         SourceType triggerSource)
{
    return Lookup(coreDataProto, CombatKind::OnActorDefeated, triggerSource, ConditionFirst::No,
                  [&](const Common::CombatTrigger& t) { return t.OnActorDefeated().ActorLivingId == actorLivingID; });
}

CombatTriggerHelper::TriggerDataList CombatTriggerHelper::GetTriggerForAbility01Charged(
    const CoreData& coreDataProto, Protos::Gmt::Combat::AbilityType abilityType, SourceType triggerSource)
{
    return Lookup(coreDataProto, CombatKind::OnAbilityCharged, triggerSource, ConditionFirst::No,
                  [&](const Common::CombatTrigger& t) { return t.OnAbilityCharged().AbilityType == abilityType; });
}

// Both wave lookups pass ConditionFirst::Yes; the other four compare the key first.
CombatTriggerHelper::TriggerDataList
CombatTriggerHelper::GetTriggerDataForWaveBegin(const CoreData& coreDataProto, int waveNumber, SourceType triggerSource)
{
    return Lookup(coreDataProto, CombatKind::OnWaveBegin, triggerSource, ConditionFirst::Yes,
                  [&](const Common::CombatTrigger& t) { return t.OnWaveBegin().WaveNumberToCompare == waveNumber; });
}

CombatTriggerHelper::TriggerDataList
CombatTriggerHelper::GetTriggerDataForWaveEnd(const CoreData& coreDataProto, int waveNumber, SourceType triggerSource)
{
    return Lookup(coreDataProto, CombatKind::OnWaveEnd, triggerSource, ConditionFirst::Yes,
                  [&](const Common::CombatTrigger& t) { return t.OnWaveEnd().WaveNumberToCompare == waveNumber; });
}

CombatTriggerHelper::TriggerDataList CombatTriggerHelper::GetTriggerForTeamTurnSwitch(
    const CoreData& coreDataProto, const Common::OnTeamTurnSwitch& onTeamTurnSwitch, SourceType triggerSourceType)
{
    return Lookup(coreDataProto, CombatKind::OnTeamTurnSwitch, triggerSourceType, ConditionFirst::No,
                  [&](const Common::CombatTrigger& t)
                  {
                      const auto& entry = t.OnTeamTurnSwitch();
                      // The position is compared last, once team and turn agree. The fired
                      // position is the first argument and the entry's the second, since only the
                      // entry's may be left open.
                      return entry.CurrentTeam == onTeamTurnSwitch.CurrentTeam &&
                             entry.TurnNumber == onTeamTurnSwitch.TurnNumber &&
                             IsPlayerAtPosition(onTeamTurnSwitch.PlayerPositionData.Get(),
                                                entry.PlayerPositionData.Get());
                  });
}

bool CombatTriggerHelper::IsPlayerAtPosition(const Common::PlayerPositionalData& inGamePositionalData,
                                             const Common::PlayerPositionalData& gmtPositionalData)
{
    // Only the template's side can waive the test. If it wants x 3 and y 2, a player at x 3 and y
    // 1 fails.
    if (gmtPositionalData.TypeCase() == Common::PlayerPositionalData::TypeOneofCase::None)
        return true;
    const auto& here = inGamePositionalData.CheckPosition();
    const auto& wanted = gmtPositionalData.CheckPosition();
    return here.X == wanted.X && here.Y == wanted.Y;
}

// Forwards to the shared rule, so callers of this class and the lookups above judge sources alike.
bool CombatTriggerHelper::IsTriggerSourceAccurate(SourceType sourceA, SourceType sourceB)
{
    return TriggerHelpers::IsTriggerSourceAccurate(sourceA, sourceB);
}

} // namespace Ruvadi::State::Rules
