// Golden bytes of the combat template messages, one table per group of messages: what is written, in which
// form, and how edge-case input reads back.

#include "protocol/combat/Combatcore.msg.h"
#include "protocol/combat/CombatcoreBots.msg.h"
#include "protocol/combat/CombatcoreCharacter.msg.h"
#include "protocol/combat/CombatcoreConstants.msg.h"
#include "protocol/combat/CombatcoreEnumandstats.msg.h"
#include "protocol/combat/CombatcoreEquipables.msg.h"
#include "protocol/combat/CombatcoreFilter.msg.h"
#include "protocol/combat/CombatcoreObjectives.msg.h"
#include "protocol/combat/CombatcoreStatusEffects.msg.h"
#include "protocol/combat/CombatcoreUpgrades.msg.h"
#include "protocol/combat/PlayerRegenConfig.msg.h"
#include "protocol/tests/WireTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Ruvadi::Protocol::TemplateTests
{
namespace
{

using namespace ::Ruvadi::Protocol::Tests;

using namespace Ruvadi::Protos::Gmt::Combat;

using ActorInfo = CombatCoreDataProto::Types::ActorInfo;
using CombatRow = CombatCoreDataProto::Types::CombatRow;
using CombatWaves = CombatCoreDataProto::Types::CombatWaves;

// Pins the exact bytes of the combat template messages and how chosen input reads back. An
// encoding row fills a default message in a lambda, which Encoded then writes, sizes and reads
// back before ExpectGolden compares the hex. A decoding row goes the other way: its hex is parsed
// and the lambda inspects the message. The lambdas run inside the test, so their checks count for
// the row that owns them. Several plain tests cover equality and cloning, which bytes alone do not
// show. OneStep builds the nested level number for one of the rows.
LevelNumber OneStep(int forLevel, int value)
{
    LevelNumber number;
    LevelNumber::Types::PerLevelNumber step;
    step.ForLevel = forLevel;
    // The assignment leaves exactly one combo value, written as a packed list of one. OneStep(1,
    // 10) therefore gives 08 01 for the level and 12 01 0a for the list, five bytes wrapped as 0a
    // 05.
    step.PerCombo = {value};
    number.PerLevel.push_back(step);
    return number;
}

// The fight record, its boss and environment templates, and its options.
const GoldenRow kFightRecordEncodings[] = {
    {"EmptyRecordWritesNothing", Encoded<CombatCoreDataProto>([](auto&) {}), ""},
    {"EnvironmentWritesNothing", Encoded<EnvironmentProto>([](auto&) {}), ""},
    {"FirstEnemyWaveIsNotWritten",
     Encoded<CombatCoreDataProto>(
         [](auto& m)
         {
             m.RandomSeed = 25;
             // Zero is the default of this plain field, so it leaves no bytes; 10 19 is only
             // RandomSeed, field 2 with the value 25. The decoding row for a missing wave index
             // covers the other direction.
             m.CurrentWaveTeamB = 0;
         }),
     "10 19"},
    {"WavesOfRowsOfActors",
     Encoded<CombatCoreDataProto>(
         [](auto& m)
         {
             // Built from the inside out, each level complete before it is pushed into the next.
             // The actor is 18 03, the row wraps it as 0a 02 18 03, the wave wraps that as 1a 04
             // and the record as 1a 06, so each length counts the two header bytes of the level
             // below.
             ActorInfo actor;
             actor.ActionPoints = 3;
             CombatRow row;
             row.Actor.push_back(actor);
             CombatWaves wave;
             wave.Rows.push_back(row);
             m.Tag = CombatType::CCO_CAMPAIGN;
             m.RandomSeed = 25;
             m.TeamA.push_back(wave);
             // Field 5 on the wire (28 01), so it follows the team although Tag and RandomSeed
             // come before it.
             m.CurrentPlayer = CombatTeam::CCO_T_TEAMA;
         }),
     "08 01 10 19 1a 06 1a 04 0a 02 18 03 28 01"},
    {"BossWithEmptyNameIsStillWritten", Encoded<ActorInfo>([](auto& m) { m.SetRefBossActorDetails(""); }), "2a 00"},
    {"StatusDatabaseFieldsTakeTwoByteTags",
     Encoded<CombatCoreDataProto>(
         [](auto& m)
         {
             // Field numbers above 15 no longer fit a one-byte tag. Here 8a 01 is 10 + 128 = 138,
             // which is 17 * 8 + 2: field 17, length-delimited, followed by the three bytes of the
             // record.
             MegaboostedEffectData record;
             record.StatusEffectName = std::string("x");
             m.MboostedStatusDatabase.push_back(record);
         }),
     "8a 01 03 0a 01 78"},
    {"RecordWithOnlyADefinition",
     Encoded<StunnedEffectData>([](auto& m) { m.StunStatusEffect.Mutable().TurnCount = 2; }), "12 02 08 02"},
    {"EmptyRecordOfAStatusEffectWritesNothing", Encoded<StunnedEffectData>([](auto&) {}), ""},
    {"BossMultipliers", Encoded<BossActorProto>([](auto& m) { m.HpMod = 1.5f; }), "0d 00 00 c0 3f"},
    {"EmptySpawningConditionalWritesNothing", Encoded<SpawningConditional>([](auto&) {}), ""},
    {"SpawnDecisionFalseIsWritten", Encoded<SpawningConditional>([](auto& m) { m.SetShouldSpawn(false); }), "10 00"},
    {"EmptySpawnConditionIsWritten", Encoded<SpawningConditional>([](auto& m) { m.SetRefCondToSpawn(""); }), "0a 00"},
    {"OutroSwitch", Encoded<CinematicOptions>([](auto& m) { m.DisableStandardOutro = true; }), "18 01"},
    {"ComboRuleWithoutCondition", Encoded<MiscOptions>([](auto& m) { m.DisableCombo.Mutable(); }), "0a 00"},
    {"NegativePriorityIsTenBytes",
     Encoded<CombatCinematicTriggerData>(
         [](auto& m)
         {
             m.U3DRefCinematic = std::string("c");
             // A negative int is sign-extended to 64 bits before it is written as a varint, so -1
             // costs ten bytes: nine ff and a final 01.
             m.Priority = -1;
         }),
     "12 01 63 18 ff ff ff ff ff ff ff ff ff 01"},
    {"BasicTriggerZeroIsWritten",
     Encoded<CombatCinematicTriggerData>(
         [](auto& m)
         {
             // A member chosen through its setter is written even when its value is zero, unlike a
             // plain field. The inner 08 00 keeps the choice, and the enclosing 0a 02 is its
             // two-byte message.
             m.CombatTrigger.Mutable().SetBasicTrigger(
                 Ruvadi::Protos::Common::BasicCombatTrigger::TRIGGER_ON_COMBAT_INTRO_BEGIN);
         }),
     "0a 02 08 00"},
};
// The row name becomes the last part of the test name, so names within a table must be unique and
// use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(FightRecord, GoldenRowTable, testing::ValuesIn(kFightRecordEncodings), GoldenRowName);

// Input here includes forms the writer does not produce, such as repeated single fields and
// undeclared ones. In the undeclared row 98 06 is 24 + 6 * 128 = 792, field 99 as a varint; it is
// skipped on reading and missing when the message is written again. A row whose bytes fail to
// parse stops before its lambda is called.
const DecodeRow kFightRecordDecodings[] = {
    {"EmptyInputIsAnEmptyRecord", "",
     Decoded<CombatCoreDataProto>([](const auto& m) { EXPECT_EQ(m, CombatCoreDataProto{}); })},
    {"MissingWaveIndexStartsAtTheFirstWave", "10 19",
     Decoded<CombatCoreDataProto>([](const auto& m) { EXPECT_EQ(m.CurrentWaveTeamB, 0); })},
    {"UndeclaredFieldsAreDropped", "10 19 98 06 01",
     Decoded<CombatCoreDataProto>([](const auto& m) { EXPECT_EQ(Hex(m.ToByteArray()), "10 19"); })},
    {"BossWithEmptyNameKeepsItsCase", "2a 00",
     Decoded<ActorInfo>(
         [](const auto& m)
         {
             // The case is checked as well as the text, because an empty string alone would not
             // tell a chosen empty name from no choice.
             EXPECT_EQ(m.ActorTypeCase(), ActorInfo::ActorTypeOneofCase::RefBossActorDetails);
             EXPECT_EQ(m.RefBossActorDetails(), "");
         })},
    {"EnvironmentSkipsEveryField", "08 01 12 01 41",
     Decoded<EnvironmentProto>([](const auto& m) { EXPECT_EQ(Hex(m.ToByteArray()), ""); })},
    {"RepeatedNameKeepsTheLast", "0a 01 61 0a 01 62",
     Decoded<StunnedEffectData>([](const auto& m) { EXPECT_EQ(m.StatusEffectName, "b"); })},
    {"RepeatedDefinitionMerges", "12 02 08 02 12 02 10 01",
     Decoded<StunnedEffectData>(
         [](const auto& m)
         {
             // The two occurrences of field 2 are merged member by member: the first carries 08
             // 02, the second 10 01. If the second replaced the first, TurnCount would be back at
             // 0. A repeated string, as in the row above, keeps just the last value.
             EXPECT_EQ(m.StunStatusEffect->TurnCount, 2);
             EXPECT_EQ(m.StunStatusEffect->StatusEffectUpdateMode, TurnOrActionPoint::ActionPoints);
         })},
    {"SpawnDecisionFalseKeepsItsCase", "10 00",
     Decoded<SpawningConditional>(
         [](const auto& m)
         {
             // The value false is also what a default bool holds, so the case is what proves that
             // the decision was present in the input.
             EXPECT_EQ(m.TypeCase(), SpawningConditional::TypeOneofCase::ShouldSpawn);
             EXPECT_FALSE(m.ShouldSpawn());
         })},
};
// The prefix is the same as for the encodings; the fixture differs, so the two sets of tests do
// not clash.
INSTANTIATE_TEST_SUITE_P(FightRecord, DecodeRowTable, testing::ValuesIn(kFightRecordDecodings), DecodeRowName);

// Lists compare position by position: {a, b} and {b, a} hold the same two elements and are still
// unequal.
TEST(FightRecord, RecordsDifferingInTheOrderOfAListAreNotEqual)
{
    ProcProto first;
    first.Name = "a";
    ProcProto second;
    second.Name = "b";
    CombatCoreDataProto forward;
    forward.ProcDatabase = {first, second};
    CombatCoreDataProto backward;
    backward.ProcDatabase = {second, first};
    EXPECT_NE(forward, backward);
}

TEST(FightRecord, CloneSharesNothingWithItsSource)
{
    CombatCoreDataProto original;
    // emplace_back returns the new element, so one expression creates the wave, the row and the
    // actor and sets the innermost field.
    original.TeamB.emplace_back().Rows.emplace_back().Actor.emplace_back().ActionPoints = 2;
    CombatCoreDataProto copy = original.Clone();
    // The change is made at the deepest level on purpose. A clone that shared any list on the way
    // down would show 5 in the original, where 2 is expected.
    copy.TeamB[0].Rows[0].Actor[0].ActionPoints = 5;
    EXPECT_EQ(original.TeamB[0].Rows[0].Actor[0].ActionPoints, 2);
}

// Bot presets, level rules and looks.
const GoldenRow kBotPresetEncodings[] = {
    {"EmptyPresetWritesNothing", Encoded<CombatCoreBots>([](auto&) {}), ""},
    {"FixedLevelZeroIsWritten", Encoded<CharacterLevelProto>([](auto& m) { m.SetCharacterLevel(0); }), "08 00"},
    {"EmptyLevelRuleWritesNothing", Encoded<CharacterLevelProto>([](auto&) {}), ""},
    {"RandomLookIsTwoBytes", Encoded<AvatarModel>([](auto& m) { m.SetRandomModel(RandomAvatarModel{}); }), "0a 00"},
    {"PresetFieldsInNumberOrder",
     Encoded<CombatCoreBots>(
         [](auto& m)
         {
             // The fields are set from the highest number to the lowest, 9, 7, 6, 3 and 2, and
             // must come out as 2, 3, 6, 7 and 9. The output order thus depends on the schema
             // numbers and not on the order of assignment.
             m.Ab02Level = 3;
             m.AvatarModel.Mutable().SetRefPlavAvatarPreset("p");
             m.BotAllies.emplace_back().Ab01Level = 2;
             m.RefCcoaAb01 = std::string("a");
             m.Difficulty = DifficultyTag::DIFFICULT;
         }),
     "10 02 1a 01 61 32 02 28 02 3a 03 12 01 70 48 03"},
};
// Each row is a test of its own, so one wrong encoding does not keep the others from being
// checked.
INSTANTIATE_TEST_SUITE_P(BotPreset, GoldenRowTable, testing::ValuesIn(kBotPresetEncodings), GoldenRowName);

// These rows read the oneofs through their case. 08 00 selects CharacterLevel with the value zero,
// while empty input leaves the case at None; the number alone could not separate the two.
const DecodeRow kBotPresetDecodings[] = {
    {"FixedLevelZeroKeepsItsCase", "08 00",
     Decoded<CharacterLevelProto>([](const auto& m)
                                  { EXPECT_EQ(m.TypeCase(), CharacterLevelProto::TypeOneofCase::CharacterLevel); })},
    {"NothingReadsAsNoCase", "",
     Decoded<CharacterLevelProto>([](const auto& m)
                                  { EXPECT_EQ(m.TypeCase(), CharacterLevelProto::TypeOneofCase::None); })},
    {"LastLevelMemberWins", "08 05 12 01 76",
     Decoded<CharacterLevelProto>(
         [](const auto& m)
         {
             // Both members are in the input, the level 5 first and the curve name after it. The
             // later one takes over the oneof, so the earlier level is gone.
             EXPECT_EQ(m.TypeCase(), CharacterLevelProto::TypeOneofCase::RefVcLevelCurve);
             EXPECT_EQ(m.RefVcLevelCurve(), "v");
             // Reading a member that is not the current one gives its default, 0 here, and not the
             // 5 that was read earlier.
             EXPECT_EQ(m.CharacterLevel(), 0);
         })},
    {"RandomLookKeepsItsCase", "0a 00",
     Decoded<AvatarModel>([](const auto& m)
                          { EXPECT_EQ(m.ModelTypeCase(), AvatarModel::ModelTypeOneofCase::RandomModel); })},
};
INSTANTIATE_TEST_SUITE_P(BotPreset, DecodeRowTable, testing::ValuesIn(kBotPresetDecodings), DecodeRowName);

TEST(BotPreset, FixedLevelZeroDiffersFromNoLevel)
{
    // The choice itself takes part in equality: a level set to 0 and no level at all have the same
    // number but are different messages.
    CharacterLevelProto fixedZero;
    fixedZero.SetCharacterLevel(0);
    EXPECT_NE(fixedZero, CharacterLevelProto{});
}

// Steps of action tasks, stat modifiers, tasks and their slots.
const GoldenRow kActionEncodings[] = {
    {"EmptyStatusReferenceIsWritten", Encoded<Action>([](auto& m) { m.SetRefSestunStun(""); }), "a2 06 00"},
    {"AttackKindTakesATwoByteTag", Encoded<Action>([](auto& m) { m.SetAttack(ActionAttack{}); }), "f2 01 00"},
    {"AttributeListTakesATwoByteTag", Encoded<Action>([](auto& m) { m.StatusAttribute.emplace_back(); }), "c2 0c 00"},
    {"KindThenStatusThenAttributes",
     Encoded<Action>(
         [](auto& m)
         {
             // Set out of order on purpose; the bytes follow the field numbers 1, 35, 100 and 200.
             // For example 9a 02 is 26 + 2 * 128 = 282 = 35 * 8 + 2, and c2 0c is 66 + 12 * 128 =
             // 1602 = 200 * 8 + 2.
             m.StatusAttribute.emplace_back();
             m.SetRefSestunStun("s");
             m.SetStun(ActionStun{});
             // Asking for the mutable message is enough to make it present, so it is written as 0a
             // 00 although nothing in it is set.
             m.Percentage.Mutable();
         }),
     "0a 00 9a 02 00 a2 06 01 73 c2 0c 00"},
    {"OutcomesArePacked",
     Encoded<Action>(
         [](auto& m) {
             // Packed into one field, 2a with length 2, and kept in list order: 4 stays before 3,
             // as nothing sorts the values.
             m.HasOutcomes = {CCOOutcome::CCO_O_CRITICAL, CCOOutcome::CCO_O_HIT};
         }),
     "2a 02 04 03"},
    {"LastResultsTag", Encoded<Action>([](auto& m) { m.ResultsTag = ActionResultsTag::CCO_RESULT_M; }), "40 0c"},
    {"OneRecordPerModifierOfATaskEntry",
     Encoded<StatModifierTaskEntry>(
         [](auto& m)
         {
             m.TaskType = CCOTaskType::CCO_TASK_ABILITY_01;
             // Creates two elements with nothing set. A list element is written even when empty,
             // as 12 00, otherwise the number of modifiers would be lost on reading.
             m.StatModifier.resize(2);
         }),
     "08 03 12 00 12 00"},
    {"StatLockRole", Encoded<StatLock>([](auto& m) { m.On = CCOOnActor::CCO_OC_PRIMARY; }), "18 03"},
    {"AuraForItsOwnerOnly", Encoded<GlobalStatModifier>([](auto& m) { m.OnlySelf = true; }), "20 01"},
    {"TaskLevelTakesATwoByteTag", Encoded<ActionTask>([](auto& m) { m.Level = 2; }), "f8 01 02"},
    {"EnergyEntryForEveryCombatType",
     Encoded<ActionTask>(
         [](auto& m)
         {
             MaxEnergyWrapper entry;
             entry.MaxEnergy = 5;
             // The enumerator's number on the wire is 7, the last byte of the entry, after 08 05
             // for the energy.
             entry.CombatType = CombatType::CCO_GENERAL;
             m.PrimaryAbilityMaxEnergy.push_back(entry);
         }),
     "52 04 08 05 10 07"},
    {"EmptyTaskReferenceIsWritten", Encoded<ActionTaskWrapper>([](auto& m) { m.SetRefCcoaActionTaskId(""); }), "0a 00"},
    {"PerLevelNumber", Encoded<LevelNumber>([](auto& m) { m = OneStep(1, 10); }), "0a 05 08 01 12 01 0a"},
    {"BaseProcFalseIsWritten", Encoded<ProcProto>([](auto& m) { m.SetBaseProc(false); }), "40 00"},
    {"StatAndBoostListsArePacked",
     Encoded<CharacterProto>(
         [](auto& m)
         {
             // A zero inside a list is an element and must be written, unlike a zero in a plain
             // field. The result is 22 02 00 64: length 2, then 0 and 100.
             m.CharacterStat = {0, 100};
             // Floats are packed as four little-endian bytes each, so 1.0 is 00 00 80 3f after the
             // length 4.
             m.UpgradeBoost = {1.0f};
         }),
     "22 02 00 64 2a 04 00 00 80 3f"},
    {"TraitsArePacked",
     Encoded<CombatCoreCharacterVersion>(
         [](auto& m) {
             m.CharacterTraits = {CombatTraits::CCO_CT_VALIQUOR, CombatTraits::CCO_CT_TANK};
         }),
     "2a 02 01 05"},
    {"NonPlayerVersionInNumberOrder",
     Encoded<NPCVersion>(
         [](auto& m)
         {
             // The tags are fields 6, 19 and 30: f5 01 is 117 + 128 = 245 = 30 * 8 + 5, a
             // four-byte value. The level message therefore lands between the two floats.
             m.RangedAttackMod = 1.0f;
             m.CharacterLevel.Mutable().SetCharacterLevel(3);
             m.HpMod = 1.0f;
         }),
     "35 00 00 80 3f 9a 01 02 08 03 f5 01 00 00 80 3f"},
    {"RowAndLaneTests",
     Encoded<Filter>(
         [](auto& m)
         {
             m.WhichRow = CCORowSelect::CCO_ROW_SELECT_BOSS_ROW;
             m.WhichLane = CCOLaneSelect::CCO_LANE_SELECT_CURRENT_LANE;
         }),
     "10 03 18 02"},
    {"ActorCheckStates",
     Encoded<Filter::Types::ActorCheck>(
         [](auto& m)
         {
             m.PerformCheck = true;
             // A list of one is still packed, so the value 3 is preceded by the tag 12 and the
             // length 1.
             m.State = {CCOState::CCO_STATE_WEAKENED};
         }),
     "08 01 12 01 03"},
    {"FilterOutSelf", Encoded<Filter>([](auto& m) { m.FilterOutType = CCOActorFilter::CCO_AF_SELF; }), "38 03"},
};
INSTANTIATE_TEST_SUITE_P(ActionTask, GoldenRowTable, testing::ValuesIn(kActionEncodings), GoldenRowName);

// Covers the two oneofs of Action and the list forms. In the row of two kinds, f2 01 is field 30
// and fa 01 is field 31; both belong to the same oneof, so the second, Heal, remains.
const DecodeRow kActionDecodings[] = {
    {"EmptyStatusReferenceKeepsItsCase", "a2 06 00",
     Decoded<Action>(
         [](const auto& m)
         {
             EXPECT_EQ(m.StatusTypeCase(), Action::StatusTypeOneofCase::RefSestunStun);
             // The status reference and the kind are separate oneofs, so reading one must leave
             // the other at None.
             EXPECT_EQ(m.TypeCase(), Action::TypeOneofCase::None);
         })},
    {"LastKindWins", "f2 01 00 fa 01 00",
     Decoded<Action>([](const auto& m) { EXPECT_EQ(m.TypeCase(), Action::TypeOneofCase::Heal); })},
    {"UnpackedOutcomesRead", "28 04 28 03",
     Decoded<Action>(
         [](const auto& m)
         {
             // The input gives each element its own tag 28, field 5 as a plain varint, where the
             // writer uses the packed tag 2a. Both forms must read to the same list in the same
             // order.
             const std::vector<CCOOutcome> expected = {CCOOutcome::CCO_O_CRITICAL, CCOOutcome::CCO_O_HIT};
             EXPECT_EQ(m.HasOutcomes, expected);
         })},
    {"KindAndStatusAreIndependent", "9a 02 00 a2 06 01 73",
     Decoded<Action>(
         [](const auto& m)
         {
             // The kind arrives first and the status second; had they shared a oneof, the later
             // status would have cleared Stun.
             EXPECT_EQ(m.TypeCase(), Action::TypeOneofCase::Stun);
             EXPECT_EQ(m.RefSestunStun(), "s");
         })},
    {"BaseProcFalseKeepsItsCase", "40 00",
     Decoded<ProcProto>([](const auto& m)
                        { EXPECT_EQ(m.ProcModuleCase(), ProcProto::ProcModuleOneofCase::BaseProc); })},
};
INSTANTIATE_TEST_SUITE_P(ActionTask, DecodeRowTable, testing::ValuesIn(kActionDecodings), DecodeRowName);

// Status effects: the conditions, the attack attributes, the union of one condition and the overrides.
const GoldenRow kStatusEffectEncodings[] = {
    {"WeakenedPutsItsOverrideThird",
     Encoded<CombatCoreStatusEffectWeakened>(
         [](auto& m)
         {
             // In this message the update mode is field 2 and the override field 3, giving 10 01
             // and then 1a 00. The two types below have these numbers the other way round, so a
             // schema table copied between them would fail here.
             m.TurnCount = 1;
             m.StatusEffectUpdateMode = TurnOrActionPoint::ActionPoints;
             m.OverrideWeakenPercent.Mutable();
         }),
     "08 01 10 01 1a 00"},
    {"EnhancedPutsItsOverrideSecond",
     Encoded<CombatCoreStatusEffectEnhanced>(
         [](auto& m)
         {
             // The override is field 2 and the update mode field 3, so the empty override, 12 00,
             // is written before 18 01 although it is set last.
             m.TurnCount = 1;
             m.StatusEffectUpdateMode = TurnOrActionPoint::ActionPoints;
             m.OverrideEnhancedPercent.Mutable();
         }),
     "08 01 12 00 18 01"},
    {"MegaboostedPutsItsOverrideSecond",
     Encoded<CombatCoreStatusEffectMegaBoosted>(
         [](auto& m)
         {
             // Same layout as the enhanced effect, checked separately because it is a message type
             // of its own.
             m.TurnCount = 1;
             m.StatusEffectUpdateMode = TurnOrActionPoint::ActionPoints;
             m.OverrideMegaboostedPercent.Mutable();
         }),
     "08 01 12 00 18 01"},
    {"CountingTurnsWritesNothing",
     Encoded<CombatCoreStatusEffectBound>([](auto& m) { m.StatusEffectUpdateMode = TurnOrActionPoint::Turns; }), ""},
    {"StunChance", Encoded<CombatCoreStatusEffectStunned>([](auto& m) { m.StunPercent = 50.0f; }), "1d 00 00 48 42"},
    {"BlockingIsSeven", Encoded<CombatCoreStatusEffect>([](auto& m) { m.SetEffectBlocking({}); }), "3a 00"},
    {"DodgingIsEight", Encoded<CombatCoreStatusEffect>([](auto& m) { m.SetEffectDodging({}); }), "42 00"},
    {"PercentPerLevel",
     Encoded<CombatCoreStatusEffectPiercing>(
         [](auto& m)
         {
             // The lengths nest: the step is 2 bytes of level plus 5 of percent, 7 in all, and its
             // own tag and length make the override 9. The float 0.1 is not exact, so the bytes
             // are those of the nearest float, cd cc cc 3d.
             PercentForLevel step;
             step.Level = 1;
             step.Percent = 0.1f;
             m.OverridePiercePercent.Mutable().PercentForLevel.push_back(step);
         }),
     "0a 09 0a 07 08 01 15 cd cc cc 3d"},
    {"RicochetPercentAndBounces",
     Encoded<CombatCoreStatusEffectRicochet>(
         [](auto& m)
         {
             // One field more than the piercing step: 2 + 5 + 2 = 9 bytes, then 11 (0b) for the
             // override with the step's header included.
             OverridePercentAndTargetsPerLevel::Types::PercentAndTargetPerLevel step;
             step.Level = 3;
             step.Percent = 0.5f;
             step.MaxtargetCount = 2;
             m.OverrideRicochetPerLevel.Mutable().PercentAndTargetsPerLevel.push_back(step);
         }),
     "0a 0b 0a 09 08 03 15 00 00 00 3f 18 02"},
};
INSTANTIATE_TEST_SUITE_P(StatusEffect, GoldenRowTable, testing::ValuesIn(kStatusEffectEncodings), GoldenRowName);

// Objectives, constants, synergy, equipables, upgrades and regeneration.
const GoldenRow kCombatTemplateEncodings[] = {
    {"EmptyObjectiveWritesNothing", Encoded<CombatObjective>([](auto&) {}), ""},
    {"KillAllEnemiesIsAnEmptyMember",
     Encoded<CombatObjective>([](auto& m) { m.MutableKillAll().KillType = KillType::CCO_AllEnemies; }), "0a 00"},
    {"EmptyAndOr", Encoded<CombatObjective>([](auto& m) { m.MutableAndOr(); }), "1a 00"},
    {"UseAbilityOne",
     Encoded<CombatObjective>([](auto& m) { m.MutableUseAbility().AbilityType = AbilityType::CCO_ABILITY_01; }),
     "22 02 08 01"},
    {"HealthToBeginCombat", Encoded<CombatConstantsProto>([](auto& m) { m.MinHealthPctToBeginCombat = 20.0f; }),
     "95 03 00 00 a0 41"},
    {"StartingChargeOfAbilityTwo", Encoded<CombatConstantsProto>([](auto& m) { m.DefaultAb02StartingCharge = 1; }),
     "d8 02 01"},
    {"SynergyForTenHolders",
     Encoded<SynergyBonusItem>(
         [](auto& m)
         {
             // This enumerator has the number zero, so it adds no bytes even though it is
             // assigned; just the bonus, field 11 as a float, is left.
             m.StatToModify = SynergyBonusStats::CCO_FB_MAX_HEALTH;
             m.SameFaction10 = 1.1f;
         }),
     "5d cd cc 8c 3f"},
    {"EquipableSlotAndEmptyUseLimits",
     Encoded<CombatCoreEquipable>(
         [](auto& m)
         {
             // Slot2 has the number 1 on the wire, as 20 01 shows, so the enumerator's name and
             // number are one apart.
             m.SlotIndex = SlotIndex::Slot2;
             m.UseLimits.Mutable();
         }),
     "20 01 52 00"},
    {"SlotPercentagesArePacked",
     Encoded<UpgradesCombatStatData>(
         [](auto& m)
         {
             // The list is packed, two floats in 8 bytes, while the single float after it has its
             // own tag 15 and no length.
             m.ShieldsSlotsPct = {1.0f, 2.0f};
             m.ShieldsTierUpPct = 0.5f;
         }),
     "0a 08 00 00 80 3f 00 00 00 40 15 00 00 00 3f"},
    {"UpgradeTier",
     Encoded<UpgradesCombatTierData>(
         [](auto& m)
         {
             // The tier entry is 08 01 10 0a, four bytes, and the list wraps it as 0a 04.
             UpgradesCombatTierEntry tier;
             tier.Tier = 1;
             tier.RelatedLevel = 10;
             m.Tiers.push_back(tier);
         }),
     "0a 04 08 01 10 0a"},
    {"EmptyRegenerationWritesNothing", Encoded<PlayerRegenConfigProto>([](auto&) {}), ""},
    {"RegenerationByValue",
     Encoded<RegenUpdateConfig>(
         [](auto& m)
         {
             // VALUE has the number 1 and is written; PERCENTAGE is the default, which the
             // decoding row without a type relies on.
             m.RegenUpdateType = RegenUpdateConfig::Types::RegenUpdateType::VALUE;
             m.Amount = 5;
         }),
     "08 01 10 05"},
};
INSTANTIATE_TEST_SUITE_P(CombatTemplates, GoldenRowTable, testing::ValuesIn(kCombatTemplateEncodings), GoldenRowName);

const DecodeRow kCombatTemplateDecodings[] = {
    {"UnpackedSlotPercentagesRead", "0d 00 00 80 3f 0d 00 00 00 40",
     Decoded<UpgradesCombatStatData>(
         [](const auto& m)
         {
             // Each float comes with its own tag 0d, field 1 as a four-byte value, and the reader
             // collects them into one list.
             const std::vector<float> expected = {1.0f, 2.0f};
             EXPECT_EQ(m.ShieldsSlotsPct, expected);
             // Writing does not keep the form of the input: ten bytes in two fields come back as
             // one packed field with length 8.
             EXPECT_EQ(Hex(m.ToByteArray()), "0a 08 00 00 80 3f 00 00 00 40");
         })},
    {"EmptyTierDataEqualsAFreshOne", "",
     Decoded<UpgradesCombatTierData>([](const auto& m) { EXPECT_EQ(m, UpgradesCombatTierData{}); })},
    {"UnsetRegenerationTypeIsPercentage", "10 05",
     Decoded<RegenUpdateConfig>(
         [](const auto& m) { EXPECT_EQ(m.RegenUpdateType, RegenUpdateConfig::Types::RegenUpdateType::PERCENTAGE); })},
    {"AbsentRegenerationConfigsStayAbsent", "",
     Decoded<PlayerRegenConfigProto>(
         [](const auto& m)
         {
             // Reading must not create sub-messages that were not in the input. Absent differs
             // from present and empty, and a present empty one would be written as a tag with
             // length 0.
             EXPECT_FALSE(m.PlayerHealthRegenWalkingConfig.HasValue());
             EXPECT_FALSE(m.PlayerShieldRegenTimeConfig.HasValue());
         })},
};
INSTANTIATE_TEST_SUITE_P(CombatTemplates, DecodeRowTable, testing::ValuesIn(kCombatTemplateDecodings), DecodeRowName);

} // namespace
} // namespace Ruvadi::Protocol::TemplateTests
