// Golden bytes of the encounter templates: encounters and their difficulty, combat encounters, legacy encounters,
// the challenge-rating table and face-off curves, daily mission slots and mini-game selection.

#include "protocol/tests/WireTest.h"
#include "protocol/world/CrTable.msg.h"
#include "protocol/world/DailyMissionSlot.msg.h"
#include "protocol/world/Encounter.msg.h"
#include "protocol/world/EncounterCombat.msg.h"
#include "protocol/world/EncounterOld.msg.h"
#include "protocol/world/FaceOffCrCurve.msg.h"
#include "protocol/world/MinigameGameplay.msg.h"

#include <cstdint>

namespace Ruvadi::Protos::Gmt::WorldTests
{
namespace
{

using namespace ::Ruvadi::Protocol::Tests;

const GoldenRow kEncounterRows[] = {
    {"EmptyTypeMemberIsWrittenAndSelectsItsKind",
     []
     {
         EncounterProto encounter;
         encounter.SetRefEncoCombat("");
         EXPECT_EQ(ParseHex<EncounterProto>("0a 00").TypeCase(), EncounterProto::TypeOneofCase::RefEncoCombat);
         return Written(encounter);
     },
     "0a 00"},
    {"LaterTypeMemberWins",
     []
     {
         const auto encounter = ParseHex<EncounterProto>("0a 01 61 32 01 62");
         EXPECT_EQ(encounter.TypeCase(), EncounterProto::TypeOneofCase::RefQgQuestGiver);
         EXPECT_EQ(encounter.RefEncoCombat(), "");
         return Written(encounter);
     },
     "32 01 62"},
    {"UnlistedNumberNineIsDropped", [] { return Written(ParseHex<EncounterProto>("48 01 0a 01 61")); }, "0a 01 61"},
    {"LevelDeltaZeroIsWritten",
     []
     {
         CRDifficulty difficulty;
         difficulty.SetEncounterLevelDelta(0);
         EXPECT_EQ(ParseHex<CRDifficulty>("90 03 00").EncounterLevelCase(),
                   CRDifficulty::EncounterLevelOneofCase::EncounterLevelDelta);
         return Written(difficulty);
     },
     "90 03 00"},
    {"NegativeLevelDeltaIsTenBytes",
     []
     {
         CRDifficulty difficulty;
         difficulty.SetEncounterLevelDelta(-2);
         return Written(difficulty);
     },
     "90 03 fe ff ff ff ff ff ff ff ff 01"},
    {"CrTypeOutsideTheEnumKeepsItsNumber",
     []
     {
         const auto difficulty = ParseHex<CRDifficulty>("f0 01 07");
         EXPECT_EQ(static_cast<std::int32_t>(difficulty.CrType), 7);
         return Written(difficulty);
     },
     "f0 01 07"},
    // Read twice, the range member merges; read after the single level, it starts from empty.
    {"LevelRangeReadTwiceMerges", [] { return Written(ParseHex<CRDifficulty>("9a 03 02 08 01 9a 03 02 10 03")); },
     "9a 03 04 08 01 10 03"},
    {"LevelRangeAfterTheLevelStartsEmpty", [] { return Written(ParseHex<CRDifficulty>("90 03 05 9a 03 02 10 03")); },
     "9a 03 02 10 03"},
    {"DynamicRangeDifficultyInsideAnEncounter",
     []
     {
         EncounterProto encounter;
         auto& difficulty = encounter.EncounterDifficulty.Mutable();
         difficulty.CrType = CRDifficulty::Types::CrType::Dynamic;
         auto& range = difficulty.MutableEncounterLevelRangeDelta();
         range.Min = 1;
         range.Max = 3;
         return Written(encounter);
     },
     "92 03 0a f0 01 01 9a 03 04 08 01 10 03"},
};
INSTANTIATE_TEST_SUITE_P(EncounterTemplates, GoldenRowTable, testing::ValuesIn(kEncounterRows), GoldenRowName);

using PoolDetails = EncounterCombatProto::Types::EnemyEncounterPoolDetails;

const GoldenRow kCombatEncounterRows[] = {
    {"EmptyLevelCurveSetsTheMember",
     []
     {
         PoolDetails::Types::LevelDifficultyType level;
         level.SetRefVcLevelCurve("");
         return Written(level);
     },
     "12 00"},
    {"CombatTypeOutsideTheEnumKeepsItsNumber",
     []
     {
         const auto details = ParseHex<EncounterCombatProto::Types::CombatEncounterDetails>("18 05");
         EXPECT_EQ(static_cast<std::int32_t>(details.EncounterCombatType), 5);
         return Written(details);
     },
     "18 05"},
    {"FactionIdsOneRecordEach",
     []
     {
         EncounterCombatProto combat;
         combat.RefFacFactionId = {"a", "b"};
         combat.SkipMapScreen = true;
         return Written(combat);
     },
     "62 01 61 62 01 62 68 01"},
    {"WaveRowActorNesting",
     []
     {
         EncounterCombatProto combat;
         auto& actor = combat.EncounterDetails.Mutable()
                           .EnemyDetailsWaves.emplace_back()
                           .Rows.emplace_back()
                           .Actors.emplace_back();
         actor.RefCpCharacterPool = "p";
         auto& range = actor.LevelDifficulty.Mutable().MutableRandomFromRange();
         range.MinLevel = 1;
         range.MaxLevel = 2;
         return Written(combat);
     },
     "12 11 12 0f 0a 0d 0a 0b 0a 01 70 22 06 0a 04 08 01 10 02"},
    {"EnvironmentWeightIsFieldThree",
     []
     {
         EnvironmentPoolProto pool;
         auto& entry = pool.Pool.emplace_back();
         entry.RefEnvEnvironmentName = "e";
         entry.Weight = 3;
         return Written(pool);
     },
     "0a 05 0a 01 65 18 03"},
};
INSTANTIATE_TEST_SUITE_P(CombatEncounterTemplates, GoldenRowTable, testing::ValuesIn(kCombatEncounterRows),
                         GoldenRowName);

const GoldenRow kLegacyEncounterRows[] = {
    {"NoCombatWritesNothing", [] { return Written(EncounterOld{}); }, ""},
    {"EmptyCombatIsWritten",
     []
     {
         EncounterOld encounter;
         encounter.MutableCombat();
         const auto parsed = ParseHex<EncounterOld>("2a 00");
         EXPECT_EQ(parsed.TypeCase(), EncounterOld::TypeOneofCase::Combat);
         EXPECT_FALSE(parsed.AvailabilityRequirement.HasValue());
         EXPECT_FALSE(parsed.PreEncCinematicRef.HasValue());
         return Written(encounter);
     },
     "2a 00"},
    {"CombatReadTwiceMerges", [] { return Written(ParseHex<EncounterOld>("2a 02 50 01 2a 02 58 03")); },
     "2a 04 50 01 58 03"},
};
INSTANTIATE_TEST_SUITE_P(LegacyEncounterTemplates, GoldenRowTable, testing::ValuesIn(kLegacyEncounterRows),
                         GoldenRowName);

const GoldenRow kChallengeRatingTableRows[] = {
    {"PresentZeroBoundsAreAnEmptyRecord",
     []
     {
         CrTableProto table;
         table.MinBounds.Mutable();
         const auto parsed = ParseHex<CrTableProto>("12 00");
         EXPECT_TRUE(parsed.MinBounds.HasValue());
         EXPECT_EQ(parsed.MinBounds->Max, 0);
         return Written(table);
     },
     "12 00"},
    {"Ceiling",
     []
     {
         CrTableProto table;
         table.MaxBounds.Mutable().Min = 10;
         table.MaxBounds.Mutable().Max = 9;
         return Written(table);
     },
     "1a 04 08 0a 10 09"},
    {"AbsentHeroCurvesStayAbsent",
     []
     {
         EXPECT_FALSE(ParseHex<FaceOffCRCurveProto>("").HeroCurves.HasValue());
         return Written(FaceOffCRCurveProto{});
     },
     ""},
};
INSTANTIATE_TEST_SUITE_P(ChallengeRatingTableTemplates, GoldenRowTable, testing::ValuesIn(kChallengeRatingTableRows),
                         GoldenRowName);

const GoldenRow kDailyMissionRows[] = {
    {"LaterEncounterMemberWins",
     []
     {
         const auto slot = ParseHex<DailyMissionSlotProto>("a2 01 01 70 aa 01 01 65");
         EXPECT_EQ(slot.EncounterCase(), DailyMissionSlotProto::EncounterOneofCase::RefEncEncounter);
         return Written(slot);
     },
     "aa 01 01 65"},
    {"CheckAllMissionsUsesTwoByteTag",
     []
     {
         DailyMissionSlotProto slot;
         slot.CheckAllMissionsCompleted = true;
         return Written(slot);
     },
     "c0 02 01"},
    {"PresentIntervalIsWritten",
     []
     {
         DailyMissionSlotProto slot;
         slot.Interval.Mutable();
         return Written(slot);
     },
     "1a 00"},
};
INSTANTIATE_TEST_SUITE_P(DailyMissionTemplates, GoldenRowTable, testing::ValuesIn(kDailyMissionRows), GoldenRowName);

const GoldenRow kMiniGameRows[] = {
    {"EmptyGameplayMemberIsWritten",
     []
     {
         GenericGameplayProto gameplay;
         gameplay.MutableRiftrescue();
         EXPECT_EQ(ParseHex<GenericGameplayProto>("12 00").MiniGameTypeCase(),
                   GenericGameplayProto::MiniGameTypeOneofCase::Riftrescue);
         return Written(gameplay);
     },
     "12 00"},
    {"FaceOffGameplay",
     []
     {
         GenericGameplayProto gameplay;
         gameplay.MutableFaceoff().RefFogGameplay = std::string("f");
         return Written(gameplay);
     },
     "1a 03 0a 01 66"},
    {"DefaultSetWritesOnlyItsList",
     []
     {
         GameplaySetProto set;
         set.RefGgGameplay = {"g"};
         const auto parsed = ParseHex<GameplaySetProto>("1a 01 67");
         EXPECT_EQ(parsed.GameType, MiniGameType::RingMatch);
         EXPECT_EQ(parsed.Cr, 0);
         return Written(set);
     },
     "1a 01 67"},
    {"MapListInOrder",
     []
     {
         GameplayMapProto map;
         map.RefGsGameplayTable = {"a", "b"};
         return Written(map);
     },
     "0a 01 61 0a 01 62"},
};
INSTANTIATE_TEST_SUITE_P(MiniGameTemplates, GoldenRowTable, testing::ValuesIn(kMiniGameRows), GoldenRowName);

} // namespace
} // namespace Ruvadi::Protos::Gmt::WorldTests
