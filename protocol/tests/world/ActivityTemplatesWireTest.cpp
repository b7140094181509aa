// Golden bytes of the activity templates: incidents, ring matches, quest givers, the store, away missions, UI
// screens, achievements and challenge ratings.

#include "protocol/tests/WireTest.h"
#include "protocol/world/Achievement.msg.h"
#include "protocol/world/AwayMission.msg.h"
#include "protocol/world/ChallengeRatings.msg.h"
#include "protocol/world/Incident.msg.h"
#include "protocol/world/Questconfig.msg.h"
#include "protocol/world/Questgiver.msg.h"
#include "protocol/world/Ringmatch.msg.h"
#include "protocol/world/RuvadiStoreItemPool.msg.h"
#include "protocol/world/RuvadiStoreLocation.msg.h"
#include "protocol/world/RuvadiStoreOffer.msg.h"
#include "protocol/world/Ui.msg.h"

#include <cstdint>
#include <vector>

namespace Ruvadi::Protos::Gmt::WorldTests
{
namespace
{

using namespace ::Ruvadi::Protocol::Tests;

const GoldenRow kIncidentRows[] = {
    {"RingMatchOnlyTypesArePacked",
     []
     {
         IncidentDataProto incident;
         incident.TypesToPlay = {MiniGameType::RingMatch, MiniGameType::RingMatch};
         return Written(incident);
     },
     "9a 01 02 00 00"},
    {"UnpackedAndMixedTypesAreRead",
     []
     {
         const auto incident = ParseHex<IncidentDataProto>("98 01 01 9a 01 02 02 00 98 01 00");
         EXPECT_EQ(incident.TypesToPlay, (std::vector<MiniGameType>{MiniGameType::RiftRescue, MiniGameType::FaceOff,
                                                                    MiniGameType::RingMatch, MiniGameType::RingMatch}));
         return Written(incident);
     },
     "9a 01 04 01 02 00 00"},
    {"QuickCollectTrue",
     []
     {
         IncidentDataProto incident;
         incident.IsQuickCollect = true;
         return Written(incident);
     },
     "90 01 01"},
    {"QuickCollectFalseWritesNothing", [] { return Written(IncidentDataProto{}); }, ""},
    {"SkillNumbersOutsideTheEnumsAreKept",
     []
     {
         const auto incident = ParseHex<IncidentDataProto>("20 63 68 09");
         EXPECT_EQ(static_cast<std::int32_t>(incident.SkillType), 99);
         EXPECT_EQ(static_cast<std::int32_t>(incident.SkillDiffType), 9);
         return Written(incident);
     },
     "20 63 68 09"},
    {"UnusedNumbersSixSevenSeventeenAreDropped",
     [] { return Written(ParseHex<IncidentDataProto>("30 01 38 02 88 01 03 0a 01 74")); }, "0a 01 74"},
    {"StarRangeWithZeroLowerBound",
     []
     {
         IncidentDataProto incident;
         auto& range = incident.StarValue.emplace_back();
         range.StarsEarned = 1;
         range.MaxPoints = 10;
         return Written(incident);
     },
     "82 01 04 08 01 18 0a"},
    {"ActorOverrideWithEmptyAsset",
     []
     {
         Entity entity;
         entity.SceneActorName = "NPC1";
         return Written(entity);
     },
     "0a 04 4e 50 43 31"},
};
INSTANTIATE_TEST_SUITE_P(IncidentTemplates, GoldenRowTable, testing::ValuesIn(kIncidentRows), GoldenRowName);

const GoldenRow kRingMatchRows[] = {
    {"TargetRadiusOneAndAHalf",
     []
     {
         RingMatchDataProto match;
         match.TargetRingRadius = 1.5F;
         return Written(match);
     },
     "15 00 00 c0 3f"},
    {"ZeroAndNegativeZeroFloatsAreNotWritten",
     []
     {
         RingMatchDataProto match;
         match.Width = -0.0F;
         match.IntroDuration = 0.0F;
         const auto parsed = ParseHex<RingMatchDataProto>("");
         EXPECT_EQ(parsed.Width, 0.0F);
         return Written(match);
     },
     ""},
    {"WhiteIsNotWrittenRedIs",
     []
     {
         RingMatchDataProto match;
         match.InitialColor = Common::ColorData::White;
         match.TargetZoneColor = Common::ColorData::Red;
         return Written(match);
     },
     "60 08"},
    {"ColourOutsideTheEnumKeepsItsNumber",
     []
     {
         const auto match = ParseHex<RingMatchDataProto>("58 0b");
         EXPECT_EQ(static_cast<std::int32_t>(match.InitialColor), 11);
         return Written(match);
     },
     "58 0b"},
    {"LinearEaseIsNotWrittenOtherNumbersAreKept",
     []
     {
         const auto ring = ParseHex<RingMatchDataProto::Types::RingData>("30 01 38 03");
         EXPECT_TRUE(ring.Clockwise);
         EXPECT_EQ(static_cast<std::int32_t>(ring.RotateType), 3);
         RingMatchDataProto match;
         match.TotalRings.push_back(ring);
         match.TotalRings.emplace_back().RotateType = Common::EaseData::Linear;
         return Written(match);
     },
     "42 04 30 01 38 03 42 00"},
};
INSTANTIATE_TEST_SUITE_P(RingMatchTemplates, GoldenRowTable, testing::ValuesIn(kRingMatchRows), GoldenRowName);

const GoldenRow kQuestRows[] = {
    {"EmptyCinematicMemberIsWritten",
     []
     {
         QuestInteraction interaction;
         interaction.MutableQuestCinematic();
         EXPECT_EQ(ParseHex<QuestInteraction>("12 00").InteractionCase(),
                   QuestInteraction::InteractionOneofCase::QuestCinematic);
         return Written(interaction);
     },
     "12 00"},
    {"CinematicReadTwiceTakesTheSecondAddress",
     [] { return Written(ParseHex<QuestInteraction>("12 03 0a 01 61 12 03 0a 01 62")); }, "12 03 0a 01 62"},
    {"CinematicReadTwiceKeepsAddressWhenSecondIsEmpty",
     [] { return Written(ParseHex<QuestInteraction>("12 03 0a 01 61 12 00")); }, "12 03 0a 01 61"},
    {"QuestCapReadTwiceKeepsTheLastValue",
     []
     {
         const auto config =
             ParseHex<QuestConfigProto>("0a 09 0a 05 53 50 41 57 4e 10 02 0a 09 0a 05 53 50 41 57 4e 10 03");
         EXPECT_EQ(config.MaxQuests.size(), 1u);
         return Written(config);
     },
     "0a 09 0a 05 53 50 41 57 4e 10 03"},
    {"NegativeCapIsATenByteValue",
     []
     {
         QuestConfigProto config;
         config.MaxQuests.Set("DAILY", -1);
         return Written(config);
     },
     "0a 12 0a 05 44 41 49 4c 59 10 ff ff ff ff ff ff ff ff ff 01"},
    {"ZeroCapEntryCarriesOnlyItsKey",
     []
     {
         QuestConfigProto config;
         config.MaxQuests.Set("NONE", 0);
         const auto parsed = ParseHex<QuestConfigProto>("0a 06 0a 04 4e 4f 4e 45");
         const auto* cap = parsed.MaxQuests.Find("NONE");
         EXPECT_TRUE(cap != nullptr && *cap == 0);
         return Written(config);
     },
     "0a 06 0a 04 4e 4f 4e 45"},
    {"QuestGiverDropsNumbersSixAndSeven", [] { return Written(ParseHex<QuestGiverProto>("30 01 3a 01 78 20 01")); },
     "20 01"},
};
INSTANTIATE_TEST_SUITE_P(QuestGiverTemplates, GoldenRowTable, testing::ValuesIn(kQuestRows), GoldenRowName);

StoreLocationFeatureProto MainStore(bool value)
{
    StoreLocationFeatureProto feature;
    feature.SetMainStore(value);
    return feature;
}

StoreLocationFeatureProto FactionStore(const char* faction)
{
    StoreLocationFeatureProto feature;
    feature.MutableFactionBaseStore().RefFacFactionId = faction;
    return feature;
}

const GoldenRow kStoreRows[] = {
    {"MainStoreFalseIsWrittenAndIsNotTheMainStore",
     []
     {
         const auto feature = MainStore(false);
         EXPECT_EQ(ParseHex<StoreLocationFeatureProto>("08 00").LocationFeatureCase(),
                   StoreLocationFeatureProto::LocationFeatureOneofCase::MainStore);
         EXPECT_NE(feature, MainStore(true));
         return Written(feature);
     },
     "08 00"},
    {"FactionStoreReplacesMainStore",
     []
     {
         auto feature = MainStore(true);
         feature.MutableFactionBaseStore().RefFacFactionId = std::string("f");
         return Written(feature);
     },
     "12 03 0a 01 66"},
    {"FactionStoresOfTwoFactionsDiffer",
     []
     {
         EXPECT_NE(FactionStore("a"), FactionStore("b"));
         EXPECT_EQ(FactionStore("a"), FactionStore("a"));
         return Written(FactionStore("a"));
     },
     "12 03 0a 01 61"},
    {"PoolEntryPurchaseLimit",
     []
     {
         RuvadiStoreItemPoolProto pool;
         auto& entry = pool.PoolItemEntries.emplace_back();
         entry.RefPsipipItem = std::string("i");
         entry.PurchaseLimit = 3;
         return Written(pool);
     },
     "0a 05 0a 01 69 18 03"},
    {"OfferTimeAboveTwoToTheSixtyThird",
     []
     {
         RuvadiStoreOfferProto offer;
         offer.OfferStartTime = (std::uint64_t{1} << 63U) | 5U;
         return Written(offer);
     },
     "10 85 80 80 80 80 80 80 80 80 01"},
};
INSTANTIATE_TEST_SUITE_P(StoreTemplates, GoldenRowTable, testing::ValuesIn(kStoreRows), GoldenRowName);

const GoldenRow kAwayMissionRows[] = {
    {"RequirementsKeepEmptyEntries",
     []
     {
         AwayMissionProto mission;
         mission.RefCondCharacterRequirements = {"", "c", ""};
         return Written(mission);
     },
     "22 00 22 01 63 22 00"},
    {"ZerosWriteNothing", [] { return Written(AwayMissionProto{}); }, ""},
    {"DurationInSeconds",
     []
     {
         AwayMissionProto mission;
         mission.Duration = 3600;
         return Written(mission);
     },
     "08 90 1c"},
};
INSTANTIATE_TEST_SUITE_P(AwayMissionTemplates, GoldenRowTable, testing::ValuesIn(kAwayMissionRows), GoldenRowName);

const GoldenRow kUiRows[] = {
    {"IntDataZeroIsWritten",
     []
     {
         ScreenUIContextualData data;
         data.SetIntData(0);
         EXPECT_EQ(ParseHex<ScreenUIContextualData>("10 00").ContextualDataTypeCase(),
                   ScreenUIContextualData::ContextualDataTypeOneofCase::IntData);
         return Written(data);
     },
     "10 00"},
    {"EmptyStringDataIsWritten",
     []
     {
         ScreenUIContextualData data;
         data.SetStringData("");
         return Written(data);
     },
     "0a 00"},
    {"LastContextMemberWins", [] { return Written(ParseHex<ScreenUIContextualData>("0a 01 61 10 05")); }, "10 05"},
    {"StoreFeatureReadTwiceMerges",
     [] { return Written(ParseHex<ScreenUIContextualData>("1a 05 12 03 0a 01 61 1a 05 12 03 0a 01 62")); },
     "1a 05 12 03 0a 01 62"},
    {"ZeroIntDataDiffersFromNoValue",
     []
     {
         ScreenUIContextualData zero;
         zero.SetIntData(0);
         EXPECT_NE(zero, ScreenUIContextualData{});
         return Written(ScreenUIContextualData{});
     },
     ""},
    {"ScreenOpenTriggerFlag",
     []
     {
         ScreenInfoProto screen;
         screen.TriggerTutorialOnScreenOpen = true;
         return Written(screen);
     },
     "10 01"},
};
INSTANTIATE_TEST_SUITE_P(UiTemplates, GoldenRowTable, testing::ValuesIn(kUiRows), GoldenRowName);

const GoldenRow kAchievementRows[] = {
    {"MilestonesUseTag3A",
     []
     {
         AchievementProto achievement;
         achievement.Milestones.emplace_back().Threshold = 1;
         achievement.Milestones.emplace_back().Threshold = 2;
         return Written(achievement);
     },
     "3a 02 08 01 3a 02 08 02"},
    {"EmptyMilestoneIsAnElement",
     []
     {
         AchievementProto achievement;
         achievement.Milestones.emplace_back();
         return Written(achievement);
     },
     "3a 00"},
    {"TypeOutsideTheEnumKeepsItsNumber", [] { return Written(ParseHex<AchievementProto>("10 07")); }, "10 07"},
    {"MergeAppendsMilestonesAndMergesTheInterval",
     []
     {
         AchievementProto target;
         target.ResetInterval.Mutable().ResetInterval = Common::ResetIntervalProto::Types::Interval::INTERVAL_DAILY;
         target.Milestones.emplace_back().Threshold = 1;
         AchievementProto source;
         source.ResetInterval.Mutable().Ordinal = 2;
         source.Milestones.emplace_back().Threshold = 2;
         target.MergeFrom(source);
         return Written(target);
     },
     "22 04 08 03 10 02 3a 02 08 01 3a 02 08 02"},
    {"MergeCombinesTheStatKeysOfOneKindFieldByField",
     []
     {
         using CharacterStat = Common::StatKeyProto::Types::CharacterStatKey;
         AchievementProto target;
         target.StatKey.Mutable().MutableCharacterStat().Stat = static_cast<decltype(CharacterStat{}.Stat)>(1);
         AchievementProto source;
         source.StatKey.Mutable().MutableCharacterStat().RefCiCharacterInfo = "a";
         target.MergeFrom(source);
         return Written(target);
     },
     "0a 07 12 05 08 01 12 01 61"},
};
INSTANTIATE_TEST_SUITE_P(AchievementTemplates, GoldenRowTable, testing::ValuesIn(kAchievementRows), GoldenRowName);

const GoldenRow kChallengeRatingRows[] = {
    {"NamesInOrderIncludingEmpty",
     []
     {
         ChallengeRatingsDataProto ratings;
         ratings.RefIgDifficultyOrder = {"a", ""};
         return Written(ratings);
     },
     "0a 01 61 0a 00"},
    {"MergeAppendsNames",
     []
     {
         ChallengeRatingsDataProto target;
         target.RefIgDifficultyOrder = {"a"};
         ChallengeRatingsDataProto source;
         source.RefIgDifficultyOrder = {"b"};
         target.MergeFrom(source);
         return Written(target);
     },
     "0a 01 61 0a 01 62"},
};
INSTANTIATE_TEST_SUITE_P(ChallengeRatingTemplates, GoldenRowTable, testing::ValuesIn(kChallengeRatingRows),
                         GoldenRowName);

} // namespace
} // namespace Ruvadi::Protos::Gmt::WorldTests
