/*
 * Checks how CombatTriggerHelper picks cinematics out of a fight's trigger data and how it
 * compares an awaited trigger with a fired one. For the lookups, short Entry rows become a fight
 * through Fight, one lookup runs for one event, and the result is reduced to cinematic names so
 * that content and order are compared together. Positions and trigger pairs go through
 * parameterised suites instead. Conditions are answered by a TableConditions member of the
 * fixtures, which also records the names it was asked for, so the tests pin when a condition is
 * evaluated as well as its effect.
 */
#include "state/rules/CombatTriggerHelper.h"

#include "state/rules/tests/TableConditions.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::State::Rules
{
namespace
{

namespace Common = Protos::Common;
namespace Combat = Protos::Gmt::Combat;
using Source = Common::TriggerSourceType;
using Basic = Common::BasicCombatTrigger;

// One row of trigger data in short form. Kind is a function because each trigger kind fills a
// different member of CombatTrigger. A row that omits TriggerSource leaves it unset, which the
// lookups accept for whichever source they are asked about.
struct Entry
{
    std::string Cinematic;
    std::function<void(Common::CombatTrigger&)> Kind;
    std::string Condition;
    Source TriggerSource = Source::TRIGGER_SOURCE_UNSET;
};

Combat::CombatCoreDataProto Fight(const std::vector<Entry>& entries)
{
    Combat::CombatCoreDataProto fight;
    // Rows are appended in the order given, and the expected name lists rely on the lookups
    // keeping that order.
    for (const auto& entry : entries)
    {
        Combat::CombatCinematicTriggerData data;
        data.U3DRefCinematic = entry.Cinematic;
        auto& trigger = data.CombatTrigger.Mutable();
        // Kind has to run before the two assignments below: a condition or source set inside it
        // would be replaced by the row's own values.
        entry.Kind(trigger);
        trigger.RefCondConditionalToRun = entry.Condition;
        trigger.TriggerSource = entry.TriggerSource;
        fight.TriggerData.push_back(std::move(data));
    }
    return fight;
}

// The wave number is captured by value because the returned function runs later, inside Fight or
// CombatTrigger, when the parameter no longer exists.
std::function<void(Common::CombatTrigger&)> WaveBegin(int wave)
{
    return [wave](Common::CombatTrigger& t)
    {
        t.MutableOnWaveBegin().WaveNumberToCompare = wave;
    };
}

std::function<void(Common::CombatTrigger&)> WaveEnd(int wave)
{
    return [wave](Common::CombatTrigger& t)
    {
        t.MutableOnWaveEnd().WaveNumberToCompare = wave;
    };
}

std::function<void(Common::CombatTrigger&)> BasicKind(Basic basic)
{
    return [basic](Common::CombatTrigger& t)
    {
        t.SetBasicTrigger(basic);
    };
}

// The coordinates used here, such as 2 or 1.5, have exact float representations, so the equality
// checks on positions are not disturbed by rounding.
Common::PlayerPositionalData At(float x, float y)
{
    Common::PlayerPositionalData position;
    position.MutableCheckPosition().X = x;
    position.MutableCheckPosition().Y = y;
    return position;
}

std::function<void(Common::CombatTrigger&)> TurnSwitch(Combat::CombatTeam team, int turn,
                                                       std::optional<Common::PlayerPositionalData> position)
{
    return [=](Common::CombatTrigger& t)
    {
        auto& turnSwitch = t.MutableOnTeamTurnSwitch();
        turnSwitch.CurrentTeam = team;
        turnSwitch.TurnNumber = turn;
        // Without a position the member is left untouched. That differs from At(0, 0): an entry
        // without one matches wherever the player stands, while At(0, 0) asks for exactly those
        // coordinates.
        if (position)
            turnSwitch.PlayerPositionData = *position;
    };
}

// Reduces a result to its names without sorting or removing duplicates, so a wrong order or an
// entry found twice also fails the comparison.
std::vector<std::string> Cinematics(const CombatTriggerHelper::TriggerDataList& found)
{
    std::vector<std::string> names;
    for (const auto& data : found)
        names.push_back(data.U3DRefCinematic);
    return names;
}

using Names = std::vector<std::string>;

class CombatCinematicLookups : public testing::Test
{
protected:
    // The table is not passed to the lookups as an argument; it lives in the fixture, so each test
    // starts with a fresh record of asked names.
    Testing::TableConditions m_conditions{{{"holds", true}, {"fails", false}}};
};

// Asking for wave 2 meets three wave-begin rows: the first is dropped by its condition, the second
// is kept, the third is dropped by its number 3. The wave-end row has the right number but the
// wrong kind, so it appears only in the second lookup.
TEST_F(CombatCinematicLookups, KeepsOnlyTheWaveEntriesWhoseConditionHolds)
{
    const auto fight = Fight({{"fails-cine", WaveBegin(2), "fails"},
                              {"holds-cine", WaveBegin(2), "holds"},
                              {"other-wave", WaveBegin(3), ""},
                              {"wave-end", WaveEnd(2), ""}});
    EXPECT_EQ(Cinematics(CombatTriggerHelper::GetTriggerDataForWaveBegin(fight, 2, Source::TRIGGER_SOURCE_SPAWN)),
              (Names{"holds-cine"}));
    EXPECT_EQ(Cinematics(CombatTriggerHelper::GetTriggerDataForWaveEnd(fight, 2, Source::TRIGGER_SOURCE_SPAWN)),
              (Names{"wave-end"}));
}

// Pins the order of evaluation, which matters because asking a condition is observable. The wave-3
// row cannot match wave 2, yet its condition is still asked. The basic row is another kind, so its
// condition stays out of the record.
TEST_F(CombatCinematicLookups, WaveLookupsAskTheConditionBeforeTheWaveNumber)
{
    const auto fight =
        Fight({{"wave-3", WaveBegin(3), "holds"}, {"basic", BasicKind(Basic::TRIGGER_ON_COMBAT_BEGIN), "fails"}});
    EXPECT_TRUE(CombatTriggerHelper::GetTriggerDataForWaveBegin(fight, 2, Source::TRIGGER_SOURCE_UNSET).empty());
    EXPECT_EQ(m_conditions.Asked, (Names{"holds"}));
    // The other lookups compare their key first.
    EXPECT_TRUE(CombatTriggerHelper::GetTriggerDataForBasicTrigger(fight, Basic::TRIGGER_ON_COMBAT_SUCCESS,
                                                                   Source::TRIGGER_SOURCE_UNSET)
                    .empty());
    // The basic row waits for combat begin and the lookup asks for combat success. The record is
    // unchanged, which shows that the differing key ended the check before "fails" was asked.
    EXPECT_EQ(m_conditions.Asked, (Names{"holds"}));
    EXPECT_FALSE(m_conditions.ProviderGiven);
}

// The wildcard works in one direction: it belongs to the entry, not to the caller. Asking for the
// daily source finds "any" and "daily", while asking with an unset source finds only "any" and
// does not return the rows bound to a source.
TEST_F(CombatCinematicLookups, AnEntryWithoutSourceMatchesEverySourceAndOneWithASourceOnlyItsOwn)
{
    const auto fight =
        Fight({{"any", BasicKind(Basic::TRIGGER_ON_COMBAT_INTRO_BEGIN), ""},
               {"spawn", BasicKind(Basic::TRIGGER_ON_COMBAT_INTRO_BEGIN), "", Source::TRIGGER_SOURCE_SPAWN},
               {"daily", BasicKind(Basic::TRIGGER_ON_COMBAT_INTRO_BEGIN), "", Source::TRIGGER_SOURCE_DAILY}});
    EXPECT_EQ(Cinematics(CombatTriggerHelper::GetTriggerDataForBasicTrigger(fight, Basic::TRIGGER_ON_COMBAT_INTRO_BEGIN,
                                                                            Source::TRIGGER_SOURCE_DAILY)),
              (Names{"any", "daily"}));
    EXPECT_EQ(Cinematics(CombatTriggerHelper::GetTriggerDataForBasicTrigger(fight, Basic::TRIGGER_ON_COMBAT_INTRO_BEGIN,
                                                                            Source::TRIGGER_SOURCE_UNSET)),
              (Names{"any"}));
}

// Two rows of each kind differ only in their key, so a lookup that stopped at the kind would
// return both. The ability-1 row also carries a condition that holds, which must not keep it from
// being found.
TEST_F(CombatCinematicLookups, ActorAndAbilityLookupsCompareTheirKeys)
{
    const auto fight = Fight(
        {{"actor-7", [](auto& t) { t.MutableOnActorDefeated().ActorLivingId = 7; }, ""},
         {"actor-8", [](auto& t) { t.MutableOnActorDefeated().ActorLivingId = 8; }, ""},
         {"ability-1", [](auto& t) { t.MutableOnAbilityCharged().AbilityType = Combat::AbilityType::CCO_ABILITY_01; },
          "holds"},
         {"ability-2", [](auto& t) { t.MutableOnAbilityCharged().AbilityType = Combat::AbilityType::CCO_ABILITY_02; },
          ""}});
    EXPECT_EQ(Cinematics(CombatTriggerHelper::GetTriggerDataForActorDefeated(fight, 8, Source::TRIGGER_SOURCE_UNSET)),
              (Names{"actor-8"}));
    EXPECT_EQ(Cinematics(CombatTriggerHelper::GetTriggerForAbility01Charged(fight, Combat::AbilityType::CCO_ABILITY_01,
                                                                            Source::TRIGGER_SOURCE_UNSET)),
              (Names{"ability-1"}));
}

TEST_F(CombatCinematicLookups, TurnSwitchesMatchTeamTurnAndPositionWhenTheEntryNamesOne)
{
    using Team = Combat::CombatTeam;
    // The event below is team A, turn 2, at (1, 2). "anywhere" names no position and passes,
    // "here" has equal coordinates and passes, "there" fails on its position, and the last two
    // fail on turn and team although they name no position.
    const auto fight = Fight({{"anywhere", TurnSwitch(Team::CCO_T_TEAMA, 2, std::nullopt), ""},
                              {"here", TurnSwitch(Team::CCO_T_TEAMA, 2, At(1, 2)), ""},
                              {"there", TurnSwitch(Team::CCO_T_TEAMA, 2, At(3, 4)), ""},
                              {"other-turn", TurnSwitch(Team::CCO_T_TEAMA, 3, std::nullopt), ""},
                              {"other-team", TurnSwitch(Team::CCO_T_ENEMIES_OR_TEAMB, 2, std::nullopt), ""}});
    Common::OnTeamTurnSwitch fired;
    fired.CurrentTeam = Team::CCO_T_TEAMA;
    fired.TurnNumber = 2;
    fired.PlayerPositionData = At(1, 2);
    EXPECT_EQ(Cinematics(CombatTriggerHelper::GetTriggerForTeamTurnSwitch(fight, fired, Source::TRIGGER_SOURCE_UNSET)),
              (Names{"anywhere", "here"}));
}

TEST_F(CombatCinematicLookups, AFightWithoutCinematicsGivesAnEmptyList)
{
    EXPECT_TRUE(CombatTriggerHelper::GetTriggerDataForWaveBegin(Fight({}), 1, Source::TRIGGER_SOURCE_UNSET).empty());
}

// Both positions are optional so that a case can tell a missing position from one at the origin.
struct PositionCase
{
    const char* Name;
    std::optional<Common::PlayerPositionalData> InGame;
    std::optional<Common::PlayerPositionalData> Template;
    bool AtPosition;
};

class PlayerAtPosition : public testing::TestWithParam<PositionCase>
{
};

// A missing side is replaced by default-constructed data, so the helper sees a message whose check
// position was never set.
TEST_P(PlayerAtPosition, ComparesExactCoordinatesOnlyWhenTheTemplateNamesThem)
{
    const auto& param = GetParam();
    EXPECT_EQ(CombatTriggerHelper::IsPlayerAtPosition(param.InGame.value_or(Common::PlayerPositionalData{}),
                                                      param.Template.value_or(Common::PlayerPositionalData{})),
              param.AtPosition);
}

// An unset template position accepts any place, such as (5, 5). An unset in-game position is not a
// wildcard: it reads as (0, 0), so it equals the origin but not (1, 0). The 1.5 against 1 case
// shows that coordinates are not rounded to whole cells. The last argument turns Name into the
// test name, which GoogleTest requires to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Positions, PlayerAtPosition,
                         testing::Values(PositionCase{"TemplateNamesNone", At(5, 5), std::nullopt, true},
                                         PositionCase{"Same", At(1, 2), At(1, 2), true},
                                         PositionCase{"OtherX", At(1.5f, 2), At(1, 2), false},
                                         PositionCase{"OtherY", At(1, 2), At(1, 3), false},
                                         PositionCase{"InGameNoneAgainstOrigin", std::nullopt, At(0, 0), true},
                                         PositionCase{"InGameNoneAgainstCell", std::nullopt, At(1, 0), false}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Builds a trigger that is a combat trigger even when kind is empty, because writing the source
// below goes through MutableCombatTrigger too. Passing nullptr therefore gives a combat trigger
// with no kind, which is not the same as a trigger of another type.
Common::TriggerProto CombatTrigger(std::function<void(Common::CombatTrigger&)> kind,
                                   Source source = Source::TRIGGER_SOURCE_UNSET)
{
    Common::TriggerProto trigger;
    if (kind)
        kind(trigger.MutableCombatTrigger());
    trigger.MutableCombatTrigger().TriggerSource = source;
    return trigger;
}

// The two sides are not interchangeable: an unset source in Awaited accepts a daily Fired, so
// swapping them can change the result.
struct CombatCase
{
    const char* Name;
    Common::TriggerProto Awaited;
    Common::TriggerProto Fired;
    bool Matches;
};

class CombatConditions : public testing::TestWithParam<CombatCase>
{
protected:
    Testing::TableConditions m_conditions; // nothing holds: the check must not ask
};

TEST_P(CombatConditions, CompareSourceKindAndTheKindsFields)
{
    EXPECT_EQ(CombatTriggerHelper::CheckCombatConditions(GetParam().Awaited, GetParam().Fired), GetParam().Matches);
    // Holds for every case, including the one whose awaited trigger names a condition: this
    // comparison leaves conditions to others.
    EXPECT_TRUE(m_conditions.Asked.empty());
}

using Team = Combat::CombatTeam;

// A trigger of a type other than combat, used on each side in turn to show that both must be
// combat triggers.
Common::TriggerProto Vfx()
{
    Common::TriggerProto trigger;
    trigger.MutableVfxTrigger().ElementId = "x";
    return trigger;
}

// Most cases change one property at a time, so a failure points at the field concerned. The
// turn-switch case with (1, 1) against (2, 2) still matches: position is left out of this
// comparison, although GetTriggerForTeamTurnSwitch does filter by it. Two triggers with no kind
// count as equal.
INSTANTIATE_TEST_SUITE_P(
    Kinds, CombatConditions,
    testing::Values(
        CombatCase{"NotCombat", Vfx(), CombatTrigger(WaveBegin(1)), false},
        CombatCase{"FiredNotCombat", CombatTrigger(WaveBegin(1)), Vfx(), false},
        CombatCase{"AwaitedSourceUnset", CombatTrigger(WaveBegin(1)),
                   CombatTrigger(WaveBegin(1), Source::TRIGGER_SOURCE_DAILY), true},
        CombatCase{"AwaitedSpawnFiredDaily", CombatTrigger(WaveBegin(1), Source::TRIGGER_SOURCE_SPAWN),
                   CombatTrigger(WaveBegin(1), Source::TRIGGER_SOURCE_DAILY), false},
        CombatCase{"WaveBeginAgainstWaveEnd", CombatTrigger(WaveBegin(1)), CombatTrigger(WaveEnd(1)), false},
        CombatCase{"WaveEndOtherWave", CombatTrigger(WaveEnd(1)), CombatTrigger(WaveEnd(2)), false},
        CombatCase{"BasicSame", CombatTrigger(BasicKind(Basic::TRIGGER_ON_COMBAT_FAILURE)),
                   CombatTrigger(BasicKind(Basic::TRIGGER_ON_COMBAT_FAILURE)), true},
        CombatCase{"BasicZeroAgainstOther", CombatTrigger(BasicKind(Basic::TRIGGER_ON_COMBAT_INTRO_BEGIN)),
                   CombatTrigger(BasicKind(Basic::TRIGGER_ON_COMBAT_INTRO_END)), false},
        CombatCase{"ActorSame", CombatTrigger([](auto& t) { t.MutableOnActorDefeated().ActorLivingId = 4; }),
                   CombatTrigger([](auto& t) { t.MutableOnActorDefeated().ActorLivingId = 4; }), true},
        CombatCase{"ActorOther", CombatTrigger([](auto& t) { t.MutableOnActorDefeated().ActorLivingId = 4; }),
                   CombatTrigger([](auto& t) { t.MutableOnActorDefeated().ActorLivingId = 5; }), false},
        CombatCase{"TurnSwitchPositionsNotCompared", CombatTrigger(TurnSwitch(Team::CCO_T_TEAMA, 1, At(1, 1))),
                   CombatTrigger(TurnSwitch(Team::CCO_T_TEAMA, 1, At(2, 2))), true},
        CombatCase{"TurnSwitchOtherTurn", CombatTrigger(TurnSwitch(Team::CCO_T_TEAMA, 1, std::nullopt)),
                   CombatTrigger(TurnSwitch(Team::CCO_T_TEAMA, 2, std::nullopt)), false},
        CombatCase{"AbilityOther",
                   CombatTrigger([](auto& t)
                                 { t.MutableOnAbilityCharged().AbilityType = Combat::AbilityType::CCO_ABILITY_01; }),
                   CombatTrigger([](auto& t)
                                 { t.MutableOnAbilityCharged().AbilityType = Combat::AbilityType::CCO_ABILITY_02; }),
                   false},
        CombatCase{"AttackEndSame",
                   CombatTrigger([](auto& t)
                                 { t.MutableOnPlayerAttackEnd().TaskType = Combat::CCOTaskType::CCO_TASK_ATTACK; }),
                   CombatTrigger([](auto& t)
                                 { t.MutableOnPlayerAttackEnd().TaskType = Combat::CCOTaskType::CCO_TASK_ATTACK; }),
                   true},
        CombatCase{"ConditionNotEvaluated",
                   CombatTrigger(
                       [](auto& t)
                       {
                           t.MutableOnWaveBegin().WaveNumberToCompare = 1;
                           // This name survives because CombatTrigger writes only the source after
                           // running the function, whereas Fight would overwrite it.
                           t.RefCondConditionalToRun = "fails";
                       }),
                   CombatTrigger(WaveBegin(1)), true},
        CombatCase{"NoKindOnBoth", CombatTrigger(nullptr), CombatTrigger(nullptr), true}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Ruvadi::State::Rules
