// Seeded round trips over every world template message: a random message reads back equal, writes the same bytes
// again and sizes what it writes; with special floats (NaN, infinities, -0) the bytes still survive a round trip.

#include "protocol/runtime/RandomMessage.h"
#include "protocol/world/Achievement.msg.h"
#include "protocol/world/AllyBaseGmt.msg.h"
#include "protocol/world/AltReality.msg.h"
#include "protocol/world/AwayMission.msg.h"
#include "protocol/world/Campaign.msg.h"
#include "protocol/world/CampaignChapters.msg.h"
#include "protocol/world/CampaignConfigValues.msg.h"
#include "protocol/world/CampaignMission.msg.h"
#include "protocol/world/ChallengeRatings.msg.h"
#include "protocol/world/CineBranchingDialogue.msg.h"
#include "protocol/world/Cinematic.msg.h"
#include "protocol/world/ConstructionSite.msg.h"
#include "protocol/world/CrTable.msg.h"
#include "protocol/world/DailyMissionSlot.msg.h"
#include "protocol/world/Encounter.msg.h"
#include "protocol/world/EncounterCombat.msg.h"
#include "protocol/world/EncounterOld.msg.h"
#include "protocol/world/EnemyBaseGmt.msg.h"
#include "protocol/world/FaceOffCrCurve.msg.h"
#include "protocol/world/FactionBaseGmt.msg.h"
#include "protocol/world/Incident.msg.h"
#include "protocol/world/IncidentConfigValues.msg.h"
#include "protocol/world/LandingScreen.msg.h"
#include "protocol/world/LocalEntites.msg.h"
#include "protocol/world/MinigameGameplay.msg.h"
#include "protocol/world/PlayerExperienceQueue.msg.h"
#include "protocol/world/PoiFactionPoolMap.msg.h"
#include "protocol/world/PoiFactionSettings.msg.h"
#include "protocol/world/PoiInitialDistribution.msg.h"
#include "protocol/world/PoiSettings.msg.h"
#include "protocol/world/Questconfig.msg.h"
#include "protocol/world/Questgiver.msg.h"
#include "protocol/world/Ringmatch.msg.h"
#include "protocol/world/RuvadiPouLabel.msg.h"
#include "protocol/world/RuvadiStore.msg.h"
#include "protocol/world/RuvadiStoreItem.msg.h"
#include "protocol/world/RuvadiStoreItemPool.msg.h"
#include "protocol/world/RuvadiStoreItemPoolItem.msg.h"
#include "protocol/world/RuvadiStoreLocation.msg.h"
#include "protocol/world/RuvadiStoreOffer.msg.h"
#include "protocol/world/RuvadiStoreSlot.msg.h"
#include "protocol/world/SpawnConfig.msg.h"
#include "protocol/world/Spawns.msg.h"
#include "protocol/world/Tutorial2.msg.h"
#include "protocol/world/Ui.msg.h"
#include "protocol/world/UpgradesBoxDropEntry.msg.h"
#include "protocol/world/UpgradesSpawnsSettings.msg.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

namespace Ruvadi::Protos::Gmt::WorldTests
{
namespace
{

constexpr std::uint64_t kSeeds = 40;

template <class T> void RoundTripsWithSeeds()
{
    for (std::uint64_t seed = 1; seed <= kSeeds; ++seed)
    {
        const T message = Ruvadi::Protocol::RandomMessage<T>(seed);
        const std::string bytes = message.ToByteArray();
        ASSERT_EQ(bytes.size(), message.CalculateSize()) << "seed " << seed;
        const auto parsed = T::ParseFrom(bytes);
        ASSERT_TRUE(parsed) << "seed " << seed;
        EXPECT_EQ(*parsed, message) << "seed " << seed;
        EXPECT_EQ(parsed->GetHashCode(), message.GetHashCode()) << "seed " << seed;
        EXPECT_EQ(parsed->ToByteArray(), bytes) << "seed " << seed;

        Ruvadi::Protocol::RandomOptions special;
        special.SpecialFloats = true;
        const T unusual = Ruvadi::Protocol::RandomMessage<T>(seed, special);
        const std::string unusualBytes = unusual.ToByteArray();
        const auto unusualParsed = T::ParseFrom(unusualBytes);
        ASSERT_TRUE(unusualParsed) << "seed " << seed;
        EXPECT_EQ(unusualParsed->ToByteArray(), unusualBytes) << "seed " << seed;
    }
}

struct RoundTripRow
{
    const char* Name;
    void (*Run)();
};

void PrintTo(const RoundTripRow& row, std::ostream* out)
{
    *out << row.Name;
}

class WorldRoundTrip : public testing::TestWithParam<RoundTripRow>
{
};

TEST_P(WorldRoundTrip, RandomMessagesSurviveTheWire)
{
    GetParam().Run();
}

const RoundTripRow kRows[] = {
    {"AchievementProto", &RoundTripsWithSeeds<AchievementProto>},
    {"AchievementMilestoneProto", &RoundTripsWithSeeds<AchievementMilestoneProto>},
    {"AllyBaseProto", &RoundTripsWithSeeds<AllyBaseProto>},
    {"AllyBaseLevel", &RoundTripsWithSeeds<AllyBaseLevel>},
    {"AllyRoomSlot", &RoundTripsWithSeeds<AllyRoomSlot>},
    {"AltRealityProto", &RoundTripsWithSeeds<AltRealityProto>},
    {"AwayMissionProto", &RoundTripsWithSeeds<AwayMissionProto>},
    {"CampaignProto", &RoundTripsWithSeeds<CampaignProto>},
    {"CampaignChaptersProto", &RoundTripsWithSeeds<CampaignChaptersProto>},
    {"CampaignChapter", &RoundTripsWithSeeds<CampaignChapter>},
    {"CampaignConfigValuesProto", &RoundTripsWithSeeds<CampaignConfigValuesProto>},
    {"CampaignMissionProto", &RoundTripsWithSeeds<CampaignMissionProto>},
    {"CinematicNode", &RoundTripsWithSeeds<CinematicNode>},
    {"EncounterNode", &RoundTripsWithSeeds<EncounterNode>},
    {"EncounterDifficulty", &RoundTripsWithSeeds<EncounterDifficulty>},
    {"RewardNode", &RoundTripsWithSeeds<RewardNode>},
    {"RewardDifficulty", &RoundTripsWithSeeds<RewardDifficulty>},
    {"TaskNode", &RoundTripsWithSeeds<TaskNode>},
    {"TaskDifficulty", &RoundTripsWithSeeds<TaskDifficulty>},
    {"ParentMission", &RoundTripsWithSeeds<ParentMission>},
    {"CampaignCinematicTriggerData", &RoundTripsWithSeeds<CampaignCinematicTriggerData>},
    {"ChallengeRatingsDataProto", &RoundTripsWithSeeds<ChallengeRatingsDataProto>},
    {"CineBranchingDialogueProto", &RoundTripsWithSeeds<CineBranchingDialogueProto>},
    {"CineDecisionProto", &RoundTripsWithSeeds<CineDecisionProto>},
    {"CrucialDecisionNotification", &RoundTripsWithSeeds<CrucialDecisionNotification>},
    {"RewardNotification", &RoundTripsWithSeeds<RewardNotification>},
    {"ChoiceSelected", &RoundTripsWithSeeds<ChoiceSelected>},
    {"CineOptionProto", &RoundTripsWithSeeds<CineOptionProto>},
    {"CinematicExperience", &RoundTripsWithSeeds<CinematicExperience>},
    {"ConstructionSiteProto", &RoundTripsWithSeeds<ConstructionSiteProto>},
    {"ConstructionSiteFactionProto", &RoundTripsWithSeeds<ConstructionSiteFactionProto>},
    {"ConstructionSiteFactionProto_Item", &RoundTripsWithSeeds<ConstructionSiteFactionProto::Types::Item>},
    {"CrTableProto", &RoundTripsWithSeeds<CrTableProto>},
    {"DailyMissionSlotProto", &RoundTripsWithSeeds<DailyMissionSlotProto>},
    {"CRDifficulty", &RoundTripsWithSeeds<CRDifficulty>},
    {"EncounterProto", &RoundTripsWithSeeds<EncounterProto>},
    {"EncounterCombatProto", &RoundTripsWithSeeds<EncounterCombatProto>},
    {"EncounterCombatProto_CombatEncounterDetails",
     &RoundTripsWithSeeds<EncounterCombatProto::Types::CombatEncounterDetails>},
    {"EncounterCombatProto_WaveEnemyWrapper", &RoundTripsWithSeeds<EncounterCombatProto::Types::WaveEnemyWrapper>},
    {"EncounterCombatProto_RowEnemyWrapper", &RoundTripsWithSeeds<EncounterCombatProto::Types::RowEnemyWrapper>},
    {"EncounterCombatProto_EnemyEncounterPoolDetails",
     &RoundTripsWithSeeds<EncounterCombatProto::Types::EnemyEncounterPoolDetails>},
    {"EncounterCombatProto_EnemyEncounterPoolDetails_LevelDifficultyType",
     &RoundTripsWithSeeds<EncounterCombatProto::Types::EnemyEncounterPoolDetails::Types::LevelDifficultyType>},
    {"EncounterCombatProto_EnemyEncounterPoolDetails_LevelDifficultyType_RandomFromRange",
     &RoundTripsWithSeeds<
         EncounterCombatProto::Types::EnemyEncounterPoolDetails::Types::LevelDifficultyType::Types::RandomFromRange>},
    {"EnvironmentPoolProto", &RoundTripsWithSeeds<EnvironmentPoolProto>},
    {"EnvironmentPoolProto_EnvironmentPoolEntry",
     &RoundTripsWithSeeds<EnvironmentPoolProto::Types::EnvironmentPoolEntry>},
    {"EncounterOld", &RoundTripsWithSeeds<EncounterOld>},
    {"CombatEncounterOld", &RoundTripsWithSeeds<CombatEncounterOld>},
    {"EnemyBaseProto", &RoundTripsWithSeeds<EnemyBaseProto>},
    {"EnemyBaseLevel", &RoundTripsWithSeeds<EnemyBaseLevel>},
    {"EnemyRoomSlot", &RoundTripsWithSeeds<EnemyRoomSlot>},
    {"FaceOffCRCurveProto", &RoundTripsWithSeeds<FaceOffCRCurveProto>},
    {"FaceOffCRCurveProto_CharacterData", &RoundTripsWithSeeds<FaceOffCRCurveProto::Types::CharacterData>},
    {"FactionBaseProto", &RoundTripsWithSeeds<FactionBaseProto>},
    {"FactionBaseLevel", &RoundTripsWithSeeds<FactionBaseLevel>},
    {"FactionRoomSlot", &RoundTripsWithSeeds<FactionRoomSlot>},
    {"IncidentDataProto", &RoundTripsWithSeeds<IncidentDataProto>},
    {"IncidentDataProto_RewardProbability", &RoundTripsWithSeeds<IncidentDataProto::Types::RewardProbability>},
    {"IncidentDataProto_StarValue", &RoundTripsWithSeeds<IncidentDataProto::Types::StarValue>},
    {"IncidentDataProto_SceneData", &RoundTripsWithSeeds<IncidentDataProto::Types::SceneData>},
    {"Entity", &RoundTripsWithSeeds<Entity>},
    {"IncidentConfigValuesProto", &RoundTripsWithSeeds<IncidentConfigValuesProto>},
    {"LandingScreenProto", &RoundTripsWithSeeds<LandingScreenProto>},
    {"LandingScreenProto_CinematicTriggerList", &RoundTripsWithSeeds<LandingScreenProto::Types::CinematicTriggerList>},
    {"LandingScreenProto_CinematicTriggerData", &RoundTripsWithSeeds<LandingScreenProto::Types::CinematicTriggerData>},
    {"LocalMapEntityTemplate", &RoundTripsWithSeeds<LocalMapEntityTemplate>},
    {"LocalPoiEntity", &RoundTripsWithSeeds<LocalPoiEntity>},
    {"LocalCrimeScene", &RoundTripsWithSeeds<LocalCrimeScene>},
    {"FollowMapBehavior", &RoundTripsWithSeeds<FollowMapBehavior>},
    {"StaticMapBehavior", &RoundTripsWithSeeds<StaticMapBehavior>},
    {"GameplayMapProto", &RoundTripsWithSeeds<GameplayMapProto>},
    {"GameplaySetProto", &RoundTripsWithSeeds<GameplaySetProto>},
    {"GenericGameplayProto", &RoundTripsWithSeeds<GenericGameplayProto>},
    {"GenericGameplayProto_RingMatchGameplay", &RoundTripsWithSeeds<GenericGameplayProto::Types::RingMatchGameplay>},
    {"GenericGameplayProto_RiftRescueGameplaySet",
     &RoundTripsWithSeeds<GenericGameplayProto::Types::RiftRescueGameplaySet>},
    {"GenericGameplayProto_FaceOffGameplay", &RoundTripsWithSeeds<GenericGameplayProto::Types::FaceOffGameplay>},
    {"PlayerExperienceQueueProto", &RoundTripsWithSeeds<PlayerExperienceQueueProto>},
    {"PlayerExperienceQueueProto_NueInfo", &RoundTripsWithSeeds<PlayerExperienceQueueProto::Types::NueInfo>},
    {"PlayerExperienceStepProto", &RoundTripsWithSeeds<PlayerExperienceStepProto>},
    {"PlayerExperienceStepProto_PEQCampaignDataProto",
     &RoundTripsWithSeeds<PlayerExperienceStepProto::Types::PEQCampaignDataProto>},
    {"PlayerExperienceStepProto_GenericPromptProto",
     &RoundTripsWithSeeds<PlayerExperienceStepProto::Types::GenericPromptProto>},
    {"ScreenTransitionProto", &RoundTripsWithSeeds<ScreenTransitionProto>},
    {"PoiFactionPoolMapProto", &RoundTripsWithSeeds<PoiFactionPoolMapProto>},
    {"PoiFactionPoolMapProto_PoiFactionPoolMapEntry",
     &RoundTripsWithSeeds<PoiFactionPoolMapProto::Types::PoiFactionPoolMapEntry>},
    {"PoiFactionSettingsProto", &RoundTripsWithSeeds<PoiFactionSettingsProto>},
    {"PoiInitialDistribution", &RoundTripsWithSeeds<PoiInitialDistribution>},
    {"PoiInitialDistribution_ListWeightedFactionWithEnemy",
     &RoundTripsWithSeeds<PoiInitialDistribution::Types::ListWeightedFactionWithEnemy>},
    {"PoiInitialDistribution_WeightedFactionWithEnemy",
     &RoundTripsWithSeeds<PoiInitialDistribution::Types::WeightedFactionWithEnemy>},
    {"PoiInitialDistribution_WeightedFaction", &RoundTripsWithSeeds<PoiInitialDistribution::Types::WeightedFaction>},
    {"PoiInitialDistribution_ListWeightedPoiType",
     &RoundTripsWithSeeds<PoiInitialDistribution::Types::ListWeightedPoiType>},
    {"PoiInitialDistribution_WeightedPoiType", &RoundTripsWithSeeds<PoiInitialDistribution::Types::WeightedPoiType>},
    {"PoiGlobalSettingProto", &RoundTripsWithSeeds<PoiGlobalSettingProto>},
    {"PoiGlobalPerRealitySettings", &RoundTripsWithSeeds<PoiGlobalPerRealitySettings>},
    {"QuestConfigProto", &RoundTripsWithSeeds<QuestConfigProto>},
    {"QuestGiverProto", &RoundTripsWithSeeds<QuestGiverProto>},
    {"QuestInteraction", &RoundTripsWithSeeds<QuestInteraction>},
    {"QuestCinematic", &RoundTripsWithSeeds<QuestCinematic>},
    {"RingMatchDataProto", &RoundTripsWithSeeds<RingMatchDataProto>},
    {"RingMatchDataProto_RingData", &RoundTripsWithSeeds<RingMatchDataProto::Types::RingData>},
    {"RuvadiPouLabel", &RoundTripsWithSeeds<RuvadiPouLabel>},
    {"RuvadiStoreProto", &RoundTripsWithSeeds<RuvadiStoreProto>},
    {"RuvadiStoreItemProto", &RoundTripsWithSeeds<RuvadiStoreItemProto>},
    {"RuvadiStoreItemPoolProto", &RoundTripsWithSeeds<RuvadiStoreItemPoolProto>},
    {"RuvadiStoreItemPoolProto_RuvadiStoreIPoolItemEntry",
     &RoundTripsWithSeeds<RuvadiStoreItemPoolProto::Types::RuvadiStoreIPoolItemEntry>},
    {"RuvadiStoreItemPoolItemProto", &RoundTripsWithSeeds<RuvadiStoreItemPoolItemProto>},
    {"RuvadiStoreLocationProto", &RoundTripsWithSeeds<RuvadiStoreLocationProto>},
    {"StoreLocationFeatureProto", &RoundTripsWithSeeds<StoreLocationFeatureProto>},
    {"FactionBaseStoreLocationFeature", &RoundTripsWithSeeds<FactionBaseStoreLocationFeature>},
    {"RuvadiStoreOfferProto", &RoundTripsWithSeeds<RuvadiStoreOfferProto>},
    {"RuvadiStoreSlotProto", &RoundTripsWithSeeds<RuvadiStoreSlotProto>},
    {"SpawnConfigProto", &RoundTripsWithSeeds<SpawnConfigProto>},
    {"SpawnsPointSettingProto", &RoundTripsWithSeeds<SpawnsPointSettingProto>},
    {"SpawnSettingsProto", &RoundTripsWithSeeds<SpawnSettingsProto>},
    {"MapEntityThresholdSettings", &RoundTripsWithSeeds<MapEntityThresholdSettings>},
    {"SpawnsPointSettingClientProto", &RoundTripsWithSeeds<SpawnsPointSettingClientProto>},
    {"AnimatedActorVisualReferenceProto", &RoundTripsWithSeeds<AnimatedActorVisualReferenceProto>},
    {"BasicPrefabVisualReferenceProto", &RoundTripsWithSeeds<BasicPrefabVisualReferenceProto>},
    {"SpawnVisualReferenceProto", &RoundTripsWithSeeds<SpawnVisualReferenceProto>},
    {"SpawnDropProto", &RoundTripsWithSeeds<SpawnDropProto>},
    {"SpawnTypeProto", &RoundTripsWithSeeds<SpawnTypeProto>},
    {"MapEntityInteractionSettings", &RoundTripsWithSeeds<MapEntityInteractionSettings>},
    {"Tutorial2Proto", &RoundTripsWithSeeds<Tutorial2Proto>},
    {"DialogueDisplay", &RoundTripsWithSeeds<DialogueDisplay>},
    {"ArrowDisplay", &RoundTripsWithSeeds<ArrowDisplay>},
    {"UIInteractionDisplay", &RoundTripsWithSeeds<UIInteractionDisplay>},
    {"Dialogue", &RoundTripsWithSeeds<Dialogue>},
    {"Arrow", &RoundTripsWithSeeds<Arrow>},
    {"UIElementData", &RoundTripsWithSeeds<UIElementData>},
    {"SpecificUIInteraction", &RoundTripsWithSeeds<SpecificUIInteraction>},
    {"CompletionAction", &RoundTripsWithSeeds<CompletionAction>},
    {"ActionNextTutorial", &RoundTripsWithSeeds<ActionNextTutorial>},
    {"NextTutorialId", &RoundTripsWithSeeds<NextTutorialId>},
    {"ScreenInfoProto", &RoundTripsWithSeeds<ScreenInfoProto>},
    {"ScreenUIContextualData", &RoundTripsWithSeeds<ScreenUIContextualData>},
    {"UIElementProto", &RoundTripsWithSeeds<UIElementProto>},
    {"UpgradeMaterialBoxDropEntryProto", &RoundTripsWithSeeds<UpgradeMaterialBoxDropEntryProto>},
    {"UpgradesSpawnSettingsProto", &RoundTripsWithSeeds<UpgradesSpawnSettingsProto>},
};
INSTANTIATE_TEST_SUITE_P(WorldTemplates, WorldRoundTrip, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<RoundTripRow>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Ruvadi::Protos::Gmt::WorldTests
