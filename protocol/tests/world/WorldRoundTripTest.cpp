// Seeded round trips over every world template message: a random message reads back equal, writes the same bytes
// again and sizes what it writes; with special floats (NaN, infinities, -0) the bytes still survive a round trip.

#include "protocol/tests/WireTest.h"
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

namespace Ruvadi::Protos::Gmt::WorldTests
{
namespace
{

using namespace ::Ruvadi::Protocol::Tests;

// Handed over once for the whole list below, so every message type in it gets the same value and
// none can be given its own here. Since the list is long, a change to this number is multiplied by
// all the types in it.
constexpr std::uint64_t kSeeds = 40;

// No test body stands here: this only supplies rows to the RoundTripTable suite, which is found
// through the using directive above along with RoundTripRows and RoundTripRowName. The types are
// template arguments, so a message gets rows of its own only by being listed. Nested messages are
// therefore named one by one through Types, as with EnemyEncounterPoolDetails, its
// LevelDifficultyType and that type's RandomFromRange. Messages without a row in the envelope
// table, such as EncounterOld, are listed too. The prefix WorldTemplates has to differ from that
// of any other instantiation of this same suite in the program.
INSTANTIATE_TEST_SUITE_P(
    WorldTemplates, RoundTripTable,
    testing::ValuesIn(
        RoundTripRows<
            AchievementProto, AchievementMilestoneProto, AllyBaseProto, AllyBaseLevel, AllyRoomSlot, AltRealityProto,
            AwayMissionProto, CampaignProto, CampaignChaptersProto, CampaignChapter, CampaignConfigValuesProto,
            CampaignMissionProto, CinematicNode, EncounterNode, EncounterDifficulty, RewardNode, RewardDifficulty,
            TaskNode, TaskDifficulty, ParentMission, CampaignCinematicTriggerData, ChallengeRatingsDataProto,
            CineBranchingDialogueProto, CineDecisionProto, CrucialDecisionNotification, RewardNotification,
            ChoiceSelected, CineOptionProto, CinematicExperience, ConstructionSiteProto, ConstructionSiteFactionProto,
            ConstructionSiteFactionProto::Types::Item, CrTableProto, DailyMissionSlotProto, CRDifficulty,
            EncounterProto, EncounterCombatProto, EncounterCombatProto::Types::CombatEncounterDetails,
            EncounterCombatProto::Types::WaveEnemyWrapper, EncounterCombatProto::Types::RowEnemyWrapper,
            EncounterCombatProto::Types::EnemyEncounterPoolDetails,
            EncounterCombatProto::Types::EnemyEncounterPoolDetails::Types::LevelDifficultyType,
            EncounterCombatProto::Types::EnemyEncounterPoolDetails::Types::LevelDifficultyType::Types::RandomFromRange,
            EnvironmentPoolProto, EnvironmentPoolProto::Types::EnvironmentPoolEntry, EncounterOld, CombatEncounterOld,
            EnemyBaseProto, EnemyBaseLevel, EnemyRoomSlot, FaceOffCRCurveProto,
            FaceOffCRCurveProto::Types::CharacterData, FactionBaseProto, FactionBaseLevel, FactionRoomSlot,
            IncidentDataProto, IncidentDataProto::Types::RewardProbability, IncidentDataProto::Types::StarValue,
            IncidentDataProto::Types::SceneData, Entity, IncidentConfigValuesProto, LandingScreenProto,
            LandingScreenProto::Types::CinematicTriggerList, LandingScreenProto::Types::CinematicTriggerData,
            LocalMapEntityTemplate, LocalPoiEntity, LocalCrimeScene, FollowMapBehavior, StaticMapBehavior,
            GameplayMapProto, GameplaySetProto, GenericGameplayProto, GenericGameplayProto::Types::RingMatchGameplay,
            GenericGameplayProto::Types::RiftRescueGameplaySet, GenericGameplayProto::Types::FaceOffGameplay,
            PlayerExperienceQueueProto, PlayerExperienceQueueProto::Types::NueInfo, PlayerExperienceStepProto,
            PlayerExperienceStepProto::Types::PEQCampaignDataProto,
            PlayerExperienceStepProto::Types::GenericPromptProto, ScreenTransitionProto, PoiFactionPoolMapProto,
            PoiFactionPoolMapProto::Types::PoiFactionPoolMapEntry, PoiFactionSettingsProto, PoiInitialDistribution,
            PoiInitialDistribution::Types::ListWeightedFactionWithEnemy,
            PoiInitialDistribution::Types::WeightedFactionWithEnemy, PoiInitialDistribution::Types::WeightedFaction,
            PoiInitialDistribution::Types::ListWeightedPoiType, PoiInitialDistribution::Types::WeightedPoiType,
            PoiGlobalSettingProto, PoiGlobalPerRealitySettings, QuestConfigProto, QuestGiverProto, QuestInteraction,
            QuestCinematic, RingMatchDataProto, RingMatchDataProto::Types::RingData, RuvadiPouLabel, RuvadiStoreProto,
            RuvadiStoreItemProto, RuvadiStoreItemPoolProto, RuvadiStoreItemPoolProto::Types::RuvadiStoreIPoolItemEntry,
            RuvadiStoreItemPoolItemProto, RuvadiStoreLocationProto, StoreLocationFeatureProto,
            FactionBaseStoreLocationFeature, RuvadiStoreOfferProto, RuvadiStoreSlotProto, SpawnConfigProto,
            SpawnsPointSettingProto, SpawnSettingsProto, MapEntityThresholdSettings, SpawnsPointSettingClientProto,
            AnimatedActorVisualReferenceProto, BasicPrefabVisualReferenceProto, SpawnVisualReferenceProto,
            SpawnDropProto, SpawnTypeProto, MapEntityInteractionSettings, Tutorial2Proto, DialogueDisplay, ArrowDisplay,
            UIInteractionDisplay, Dialogue, Arrow, UIElementData, SpecificUIInteraction, CompletionAction,
            ActionNextTutorial, NextTutorialId, ScreenInfoProto, ScreenUIContextualData, UIElementProto,
            UpgradeMaterialBoxDropEntryProto, UpgradesSpawnSettingsProto>(kSeeds)),
    RoundTripRowName);

} // namespace
} // namespace Ruvadi::Protos::Gmt::WorldTests
