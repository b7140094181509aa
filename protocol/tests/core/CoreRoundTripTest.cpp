// Seeded round trips over every message of the core, rule-template and inventory/map-object schemas written here:
// a random message reads back equal, writes the same bytes again and sizes what it writes; with special floats
// (NaN, infinities, -0) and unnamed enum numbers the bytes still survive a round trip.

#include "protocol/core/AwayMissionCommon.msg.h"
#include "protocol/core/AwayMissionTimerEffect.msg.h"
#include "protocol/core/CharacterChargeEffect.msg.h"
#include "protocol/core/CharacterCommon.msg.h"
#include "protocol/core/CharacterHealthEffect.msg.h"
#include "protocol/core/CharacterRankExperience.msg.h"
#include "protocol/core/CharacterSkillPowerEffect.msg.h"
#include "protocol/core/CharacterSkillSetType.msg.h"
#include "protocol/core/CharacterUpgradesTimerEffect.msg.h"
#include "protocol/core/ClientConfig.msg.h"
#include "protocol/core/ClientEntity.msg.h"
#include "protocol/core/Common.msg.h"
#include "protocol/core/ConsumableCommon.msg.h"
#include "protocol/core/DataStructs.msg.h"
#include "protocol/core/EffectData.msg.h"
#include "protocol/core/EncounterCommon.msg.h"
#include "protocol/core/EnemyPoiAttack.msg.h"
#include "protocol/core/FadingSprite.msg.h"
#include "protocol/core/Gift.msg.h"
#include "protocol/core/InboxCommon.msg.h"
#include "protocol/core/LevelNumberCommon.msg.h"
#include "protocol/core/LocalNotificationData.msg.h"
#include "protocol/core/MapCommon.msg.h"
#include "protocol/core/Notification.msg.h"
#include "protocol/core/PickStrategy.msg.h"
#include "protocol/core/PlayerHealthEffect.msg.h"
#include "protocol/core/PlayerProfile.msg.h"
#include "protocol/core/QualityLevel.msg.h"
#include "protocol/core/ResetInterval.msg.h"
#include "protocol/core/RewardRequest.msg.h"
#include "protocol/core/RiftRescueConsumableEffects.msg.h"
#include "protocol/core/Rpc.msg.h"
#include "protocol/core/RuvadiClientSettings.msg.h"
#include "protocol/core/RuvadiClientTelemetry.msg.h"
#include "protocol/core/SocialRpc.msg.h"
#include "protocol/core/SpawnsCommon.msg.h"
#include "protocol/core/StatId.msg.h"
#include "protocol/core/TeamUpCommon.msg.h"
#include "protocol/core/TrainingCommon.msg.h"
#include "protocol/core/Trigger.msg.h"
#include "protocol/core/UseLimitsCommon.msg.h"
#include "protocol/core/UserEntity.msg.h"
#include "protocol/gmt/AllowanceConfig.msg.h"
#include "protocol/gmt/CategoryToCrimeType.msg.h"
#include "protocol/gmt/ClientSettings.msg.h"
#include "protocol/gmt/Conditional.msg.h"
#include "protocol/gmt/CostBoxGmt.msg.h"
#include "protocol/gmt/CrimeTypeToReward.msg.h"
#include "protocol/gmt/CrimeTypeToRewardTable.msg.h"
#include "protocol/gmt/Crimetype.msg.h"
#include "protocol/gmt/Deeplinking.msg.h"
#include "protocol/gmt/Entitlement.msg.h"
#include "protocol/gmt/FriendsGlobalConstants.msg.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "protocol/gmt/GearCategory.msg.h"
#include "protocol/gmt/GearCategoryToReward.msg.h"
#include "protocol/gmt/ItemSource.msg.h"
#include "protocol/gmt/LocalNotifications.msg.h"
#include "protocol/gmt/NueVersion.msg.h"
#include "protocol/gmt/NumExpression.msg.h"
#include "protocol/gmt/RewardBox.msg.h"
#include "protocol/gmt/RewardBoxItem.msg.h"
#include "protocol/gmt/RewardOption.msg.h"
#include "protocol/gmt/RewardScaling.msg.h"
#include "protocol/gmt/RewardTable.msg.h"
#include "protocol/gmt/SegmentPointRange.msg.h"
#include "protocol/gmt/SysCap.msg.h"
#include "protocol/gmt/TagsCategory.msg.h"
#include "protocol/gmt/TagsGlobal.msg.h"
#include "protocol/gmt/Task.msg.h"
#include "protocol/gmt/Valuecurve.msg.h"
#include "protocol/inventory/ActiveTeamUp.msg.h"
#include "protocol/inventory/AllowanceTracker.msg.h"
#include "protocol/inventory/BadgeMessage.msg.h"
#include "protocol/inventory/CharacterLevelUp.msg.h"
#include "protocol/inventory/CharacterRankUp.msg.h"
#include "protocol/inventory/CharacterUnlock.msg.h"
#include "protocol/inventory/ClientMessage.msg.h"
#include "protocol/inventory/ClientMessageItem.msg.h"
#include "protocol/inventory/LocationCategoryWrapper.msg.h"
#include "protocol/inventory/MapObjectEntity.msg.h"
#include "protocol/inventory/MapPoiObject.msg.h"
#include "protocol/inventory/PlayerCharacter.msg.h"
#include "protocol/inventory/PlayerLevelUp.msg.h"
#include "protocol/inventory/PlayerVault.msg.h"
#include "protocol/inventory/PlayerVaultItem.msg.h"
#include "protocol/inventory/PlexoEntity.msg.h"
#include "protocol/inventory/PoiInteractionStatus.msg.h"
#include "protocol/inventory/PouWrapper.msg.h"
#include "protocol/inventory/QuestGiverItem.msg.h"
#include "protocol/inventory/RiftRescueShotItem.msg.h"
#include "protocol/inventory/RuvadiInventory.msg.h"
#include "protocol/inventory/SimpleTextToast.msg.h"
#include "protocol/inventory/TermsOfService.msg.h"
#include "protocol/inventory/UpgradeMaterials.msg.h"
#include "protocol/inventory/VaultOverflowMessage.msg.h"
#include "protocol/tests/WireTest.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace Ruvadi::Protos
{
namespace
{

using namespace ::Ruvadi::Protocol::Tests;

// Passed once to RoundTripRows for the whole type list, so a change here applies to every message
// type below and cannot be tuned for a single one. It scales the work of the entire suite: with
// well over two hundred types listed, even a small increase adds up.
constexpr std::uint64_t kSeeds = 20;

INSTANTIATE_TEST_SUITE_P(
    CoreSchemas, RoundTripTable,
    testing::ValuesIn(
        RoundTripRows<
            ::Ruvadi::Protos::Common::AssignedCharacter, ::Ruvadi::Protos::Common::AwayMissionCharacterAvailability,
            ::Ruvadi::Protos::Common::Effects::AwayMissionTimerDecreaseEffectProto,
            ::Ruvadi::Protos::Common::Effects::CharacterChargeEffectProto,
            ::Ruvadi::Protos::Common::CharacterSkillProto,
            ::Ruvadi::Protos::Common::Effects::CharacterHealthIncreaseEffectProto,
            ::Ruvadi::Protos::Common::Effects::CharacterShieldIncreaseEffectProto,
            ::Ruvadi::Protos::Common::Effects::CharacterDamagePercentIncreaseEffectProto,
            ::Ruvadi::Protos::Common::Effects::CharacterEnergyIncreaseEffectProto,
            ::Ruvadi::Protos::Common::Effects::CharacterRestoreActionPointsEffectProto,
            ::Ruvadi::Protos::Common::Effects::CharacterApplyBuffEffectProto,
            ::Ruvadi::Protos::Common::Effects::CharacterRemoveNerfEffectProto,
            ::Ruvadi::Protos::Common::CharacterRankExperienceProto,
            ::Ruvadi::Protos::Common::Effects::CharacterSkillPowerIncreaseEffectProto,
            ::Ruvadi::Protos::Common::Effects::CharacterSkillPowerIncreasePercentEffectProto,
            ::Ruvadi::Protos::Common::Effects::CharacterUpgradesTimerDecreaseEffectProto,
            ::Ruvadi::Protos::QualityLevelProto, ::Ruvadi::Protos::QualityLevelOverridesProto,
            ::Ruvadi::Protos::SharedQualityLevelProto, ::Ruvadi::Protos::ClientConfigurationRequestProto,
            ::Ruvadi::Protos::ClientConfigurationRequestProto::Types::iOSDeviceInfo,
            ::Ruvadi::Protos::ClientConfigurationRequestProto::Types::AndroidDeviceInfo,
            ::Ruvadi::Protos::ClientConfigurationResponseProto, ::Ruvadi::Protos::PlayerLocaleProto,
            ::Ruvadi::Protos::ClientDeviceInfoProto, ::Ruvadi::Protos::ClientPlayerProto,
            ::Ruvadi::Protos::Common::VaultItemToSpend, ::Ruvadi::Protos::Common::VaultItemWithQuantity,
            ::Ruvadi::Protos::Common::ConsumeEffectResult, ::Ruvadi::Protos::Common::ConsumeItemResult,
            ::Ruvadi::Protos::Common::Vector3, ::Ruvadi::Protos::Common::Vector2Data,
            ::Ruvadi::Protos::Common::IntRange, ::Ruvadi::Protos::Common::Effects::PlayerHealthIncreaseEffectProto,
            ::Ruvadi::Protos::Common::Effects::PlayerShieldIncreaseEffectProto,
            ::Ruvadi::Protos::Common::Effects::PlayerHealthAndShieldIncreaseEffectProto,
            ::Ruvadi::Protos::Common::Effects::RiftRescueRiftRepair,
            ::Ruvadi::Protos::Common::Effects::RiftRescueFireShot, ::Ruvadi::Protos::Common::EffectDataProto,
            ::Ruvadi::Protos::Gmt::RewardOptionProto, ::Ruvadi::Protos::LocationCategoryWrapperProto,
            ::Ruvadi::Protos::PouLocationCategoryInfo, ::Ruvadi::Protos::PoiLocationCategoryInfo,
            ::Ruvadi::Protos::PouWrapperProto, ::Ruvadi::Protos::Common::EncounterSource,
            ::Ruvadi::Protos::Common::SpawnEncounterSource, ::Ruvadi::Protos::Common::DailyMissionEncounterSource,
            ::Ruvadi::Protos::Common::CampaignMissionEncounterSource,
            ::Ruvadi::Protos::Common::FactionBaseEncounterSource,
            ::Ruvadi::Protos::Common::LandingScreenEncounterSource,
            ::Ruvadi::Protos::Common::PlayerExperienceQueueSource, ::Ruvadi::Protos::MutatingRPCRequest,
            ::Ruvadi::Protos::MutatingRPCResponse, ::Ruvadi::Protos::MutatingSasUpdate, ::Ruvadi::Protos::Point,
            ::Ruvadi::Protos::ClientStaticMapObjectProto, ::Ruvadi::Protos::IncidentSpawnProto,
            ::Ruvadi::Protos::FaceOffSpawnProto, ::Ruvadi::Protos::RiftRescueSpawnProto,
            ::Ruvadi::Protos::StaticEnemyBase, ::Ruvadi::Protos::StaticAllyBase, ::Ruvadi::Protos::StaticFactionBase,
            ::Ruvadi::Protos::StaticConstructionSite, ::Ruvadi::Protos::StaticNeutralBase,
            ::Ruvadi::Protos::StaticCrimeScene, ::Ruvadi::Protos::EncounterSpawnProto,
            ::Ruvadi::Protos::DebugSpawnPointProto, ::Ruvadi::Protos::PoiObjectProto,
            ::Ruvadi::Protos::PoiObjectProto::Types::PoiData, ::Ruvadi::Protos::EnemyBaseFloor,
            ::Ruvadi::Protos::EnemyBaseRoom, ::Ruvadi::Protos::EnemyBaseEnemy, ::Ruvadi::Protos::EnemyBase,
            ::Ruvadi::Protos::ConstructionSite, ::Ruvadi::Protos::ConstructionSite::Types::FactionContribution,
            ::Ruvadi::Protos::AllyBase, ::Ruvadi::Protos::AllyBaseFloor, ::Ruvadi::Protos::AllyBaseRoom,
            ::Ruvadi::Protos::NeutralBase, ::Ruvadi::Protos::CrimeScene, ::Ruvadi::Protos::FactionBase,
            ::Ruvadi::Protos::FactionBaseFloor, ::Ruvadi::Protos::FactionBaseRoom,
            ::Ruvadi::Protos::PlayerPoiObjectProto, ::Ruvadi::Protos::PlayerPoiObjectProto::Types::PlayerPoiData,
            ::Ruvadi::Protos::Websocket::AttackData, ::Ruvadi::Protos::Websocket::POIUpdateMessageProto,
            ::Ruvadi::Protos::Websocket::POIConstructionMessageProto,
            ::Ruvadi::Protos::Websocket::POIConstructionSiteUpdateMessageProto,
            ::Ruvadi::Protos::Websocket::EnemyPOIAttackResponseProto,
            ::Ruvadi::Protos::Websocket::EnemyPOIRoomDefeatUpdateMessage,
            ::Ruvadi::Protos::Websocket::POIFactionBaseAttackMessageProto,
            ::Ruvadi::Protos::Websocket::POIFactionBaseUpdateMessageProto,
            ::Ruvadi::Protos::Websocket::PoiSubscribeRequestProto,
            ::Ruvadi::Protos::Websocket::PoiSubscribeResponseProto, ::Ruvadi::Protos::Common::FadingSpriteProto,
            ::Ruvadi::Protos::Common::VertexProto, ::Ruvadi::Protos::Common::GiftBoxProto,
            ::Ruvadi::Protos::Common::GiftItemProto, ::Ruvadi::Protos::Common::PoiGiftProto,
            ::Ruvadi::Protos::Common::PoiGiftDisplayInfo, ::Ruvadi::Protos::Common::ClientInboxMessageProto,
            ::Ruvadi::Protos::Common::InboxMessageStateProto, ::Ruvadi::Protos::Common::LevelNumberInt,
            ::Ruvadi::Protos::Common::LevelNumberInt::Types::LevelNumberIntEntry,
            ::Ruvadi::Protos::Common::LocalNotificationDataProto, ::Ruvadi::Protos::Common::ResetIntervalProto,
            ::Ruvadi::Protos::Common::IntervalTrackerProto, ::Ruvadi::Protos::Common::UseLimitsProto,
            ::Ruvadi::Protos::Common::UseLimitsTrackerProto, ::Ruvadi::Protos::Common::PlayerOrCharacterAbilityData,
            ::Ruvadi::Protos::Common::UnlockedAbilityData, ::Ruvadi::Protos::Common::AbilityInfo,
            ::Ruvadi::Protos::PlayerProfileProto, ::Ruvadi::Protos::AvatarData, ::Ruvadi::Protos::PresetData,
            ::Ruvadi::Protos::Common::Rewardsystem::RewardRequestProto, ::Ruvadi::Protos::GlobalSettingsProto,
            ::Ruvadi::Protos::KillSwitchSettings, ::Ruvadi::Protos::Telemetry::RuvadiClientTelemetryPlexoProto,
            ::Ruvadi::Protos::Telemetry::SampleTelemetry, ::Ruvadi::Protos::Telemetry::LoadTimeTelemetry,
            ::Ruvadi::Protos::Telemetry::SceneTimeTelemetry, ::Ruvadi::Protos::Telemetry::GameStartupLoadTelemetry,
            ::Ruvadi::Protos::Telemetry::PlayerExperienceQueueTelemetry, ::Ruvadi::Protos::Telemetry::UIScreenTelemetry,
            ::Ruvadi::Protos::Telemetry::BootSystemTelemetry,
            ::Ruvadi::Protos::Telemetry::PlayerExperienceQueueStepTelemetry,
            ::Ruvadi::Protos::Telemetry::PlayerExperienceQueueStepTelemetry::Types::PlayerExperienceQueueStep,
            ::Ruvadi::Protos::Telemetry::BundleDownloadTelemetry, ::Ruvadi::Protos::Common::StatKeyProto,
            ::Ruvadi::Protos::Common::StatKeyProto::Types::CharacterStatKey,
            ::Ruvadi::Protos::Common::StatKeyProto::Types::POIStatKey,
            ::Ruvadi::Protos::Common::StatKeyProto::Types::ItemStatKey,
            ::Ruvadi::Protos::Common::StatKeyProto::Types::FactionStatKey,
            ::Ruvadi::Protos::Common::StatKeyProto::Types::CrimeTypeStatKey,
            ::Ruvadi::Protos::Common::StatKeyProto::Types::LocationCategoryStatKey,
            ::Ruvadi::Protos::Common::StatKeyProto::Types::AltRealityStatKey,
            ::Ruvadi::Protos::Common::StatKeyProto::Types::HeroicChoiceCategoryStatKey,
            ::Ruvadi::Protos::Common::Teamup::TeamUpMemberProto, ::Ruvadi::Protos::Common::TriggerProto,
            ::Ruvadi::Protos::Common::CharacterUnlockSequenceEnd, ::Ruvadi::Protos::Common::CinematicTrigger,
            ::Ruvadi::Protos::Common::OnCinematicComplete, ::Ruvadi::Protos::Common::QuestGiverTrigger,
            ::Ruvadi::Protos::Common::QuestTrigger, ::Ruvadi::Protos::Common::TaskTrigger,
            ::Ruvadi::Protos::Common::CombatTrigger, ::Ruvadi::Protos::Common::OnPlayerAttackEnd,
            ::Ruvadi::Protos::Common::OnTeamTurnSwitch, ::Ruvadi::Protos::Common::WaveOperations,
            ::Ruvadi::Protos::Common::OnAbilityCharged, ::Ruvadi::Protos::Common::ComboOperations,
            ::Ruvadi::Protos::Common::ActorOperations, ::Ruvadi::Protos::Common::ActorAttackOperations,
            ::Ruvadi::Protos::Common::ScreenOpenTrigger, ::Ruvadi::Protos::Common::ScreenContextualData,
            ::Ruvadi::Protos::Common::ScreenCloseTrigger, ::Ruvadi::Protos::Common::FactionBaseTrigger,
            ::Ruvadi::Protos::Common::PoiTrigger, ::Ruvadi::Protos::Common::BasicPoiTrigger,
            ::Ruvadi::Protos::Common::ConstructionSiteTrigger,
            ::Ruvadi::Protos::Common::ConstructionSiteTrigger::Types::ConstructionSiteEnterTrigger,
            ::Ruvadi::Protos::Common::ConstructionSiteTrigger::Types::ConstructionSiteExitTrigger,
            ::Ruvadi::Protos::Common::ConstructionSiteTrigger::Types::ConstructionSiteContributionTrigger,
            ::Ruvadi::Protos::Common::RiftRescueTrigger, ::Ruvadi::Protos::Common::CampaignTrigger,
            ::Ruvadi::Protos::Common::UIInteractionTrigger, ::Ruvadi::Protos::Common::PlayerPositionalData,
            ::Ruvadi::Protos::Common::VFXTrigger, ::Ruvadi::Protos::WirePlayerProto,
            ::Ruvadi::Protos::Gmt::Allowance::AllowanceConfigProto,
            ::Ruvadi::Protos::Gmt::Allowance::AllowanceTimeConfig,
            ::Ruvadi::Protos::Gmt::Allowance::AllowanceDistanceConfig, ::Ruvadi::Protos::Gmt::CategoryToCrimeTypeProto,
            ::Ruvadi::Protos::Gmt::CrimeTypeEntry, ::Ruvadi::Protos::Gmt::ClientSettingsProto,
            ::Ruvadi::Protos::Gmt::NumExpressionProto, ::Ruvadi::Protos::Gmt::AddNumExpr,
            ::Ruvadi::Protos::Gmt::SubNumExpr, ::Ruvadi::Protos::Gmt::MulNumExpr, ::Ruvadi::Protos::Gmt::DivNumExpr,
            ::Ruvadi::Protos::Gmt::NegateNumExpr, ::Ruvadi::Protos::Gmt::CharacterSkillRating,
            ::Ruvadi::Protos::Gmt::CharacterSkillPower, ::Ruvadi::Protos::Gmt::CharacterRarityExpr,
            ::Ruvadi::Protos::Gmt::CharacterRarityValue, ::Ruvadi::Protos::Gmt::VaultItemQuantity,
            ::Ruvadi::Protos::Gmt::EntitlementValue, ::Ruvadi::Protos::Gmt::CharacterLevelValue,
            ::Ruvadi::Protos::Gmt::PlayerHealth, ::Ruvadi::Protos::Gmt::ConditionalProto,
            ::Ruvadi::Protos::Gmt::NumTest, ::Ruvadi::Protos::Gmt::AndCond, ::Ruvadi::Protos::Gmt::OrCond,
            ::Ruvadi::Protos::Gmt::NotCond, ::Ruvadi::Protos::Gmt::TrueObj, ::Ruvadi::Protos::Gmt::FalseObj,
            ::Ruvadi::Protos::Gmt::IsCharacterUnlocked, ::Ruvadi::Protos::Gmt::IsCharacter,
            ::Ruvadi::Protos::Gmt::IsCharacterAlignment, ::Ruvadi::Protos::Gmt::IsCharacterRank,
            ::Ruvadi::Protos::Gmt::HasCharacterFaction, ::Ruvadi::Protos::Gmt::HasCharacterTrait,
            ::Ruvadi::Protos::Gmt::DateIsDayOfWeek, ::Ruvadi::Protos::Gmt::InPouProximity,
            ::Ruvadi::Protos::Gmt::HasQuest, ::Ruvadi::Protos::Gmt::IsQuestComplete,
            ::Ruvadi::Protos::Gmt::IsPlayerReality, ::Ruvadi::Protos::Gmt::IsCampaignAvailable,
            ::Ruvadi::Protos::Gmt::IsCampaignActivated, ::Ruvadi::Protos::Gmt::IsCampaignComplete,
            ::Ruvadi::Protos::Gmt::CostBoxProto, ::Ruvadi::Protos::Gmt::CostItem,
            ::Ruvadi::Protos::Gmt::CrimeTypeToRewardProto, ::Ruvadi::Protos::Gmt::CrimeTypeToRewardEntry,
            ::Ruvadi::Protos::Gmt::CrimeTypeToRewardTableProto, ::Ruvadi::Protos::Gmt::CrimeTypeToRewardTableEntry,
            ::Ruvadi::Protos::Gmt::CrimeTypeProto, ::Ruvadi::Protos::Gmt::DeepLinkingProto,
            ::Ruvadi::Protos::Gmt::EntitlementProto, ::Ruvadi::Protos::Gmt::FriendsGlobalConstantsProto,
            ::Ruvadi::Protos::Gmt::GearCategoryProto, ::Ruvadi::Protos::Gmt::GearCategoryToRewardProto,
            ::Ruvadi::Protos::Gmt::GearCategoryToRewardEntry, ::Ruvadi::Protos::Gmt::ItemSourceProto,
            ::Ruvadi::Protos::Gmt::ItemSourceProto::Types::SourceLocation,
            ::Ruvadi::Protos::Gmt::ItemSourceProto::Types::SourceLocation::Types::StoreSource,
            ::Ruvadi::Protos::Gmt::ItemSourceProto::Types::SourceLocation::Types::AllyTrainingSource,
            ::Ruvadi::Protos::Gmt::ItemSourceProto::Types::SourceLocation::Types::CampaignSource,
            ::Ruvadi::Protos::Gmt::ItemSourceProto::Types::SourceLocation::Types::BriefcaseSource,
            ::Ruvadi::Protos::Gmt::ItemSourceProto::Types::SourceLocation::Types::SpawnSource,
            ::Ruvadi::Protos::Gmt::ItemSourceProto::Types::SourceLocation::Types::TimeLimitedEventSource,
            ::Ruvadi::Protos::Gmt::ItemSourceProto::Types::SourceLocation::Types::PremiumPurchaseSource,
            ::Ruvadi::Protos::Gmt::LocalNotificationProto, ::Ruvadi::Protos::Gmt::NueVersionProto,
            ::Ruvadi::Protos::Inventory::ActiveTeamUpProto, ::Ruvadi::Protos::Inventory::AllowanceTracker,
            ::Ruvadi::Protos::Inventory::Messages::BadgeMessage, ::Ruvadi::Protos::Inventory::Messages::BadgeMetadata,
            ::Ruvadi::Protos::Inventory::Messages::CharacterLevelUp,
            ::Ruvadi::Protos::Inventory::Messages::CharacterRankUp,
            ::Ruvadi::Protos::Inventory::Messages::CharacterUnlock, ::Ruvadi::Protos::Inventory::PlayerCharacter,
            ::Ruvadi::Protos::Inventory::PlayerVaultItem, ::Ruvadi::Protos::Inventory::Messages::ClientMessageItem,
            ::Ruvadi::Protos::Inventory::Messages::PlayerLevelUp,
            ::Ruvadi::Protos::Inventory::Messages::SimpleTextToast,
            ::Ruvadi::Protos::Inventory::Messages::VaultOverflowMessage,
            ::Ruvadi::Protos::Inventory::Messages::VaultOverflowPopupMessage,
            ::Ruvadi::Protos::Inventory::ClientMessageProto, ::Ruvadi::Protos::Inventory::PlayerVault,
            ::Ruvadi::Protos::Inventory::PoiInteractionStatusProto, ::Ruvadi::Protos::Inventory::QuestGiverItemProto,
            ::Ruvadi::Protos::Inventory::RiftRescueShotItemProto, ::Ruvadi::Protos::Inventory::TermsOfService,
            ::Ruvadi::Protos::Inventory::RuvadiInventoryItemProto, ::Ruvadi::Protos::Inventory::RuvadiInventoryKeyProto,
            ::Ruvadi::Protos::Gmt::RewardBoxItemProto, ::Ruvadi::Protos::Gmt::NestedRewardBoxProto,
            ::Ruvadi::Protos::Gmt::RewardBoxProto, ::Ruvadi::Protos::Gmt::RewardScalingProto,
            ::Ruvadi::Protos::Gmt::SpawnRewardScaling, ::Ruvadi::Protos::Gmt::CampaignRewardScaling,
            ::Ruvadi::Protos::Gmt::DifficultyData, ::Ruvadi::Protos::Gmt::RewardTableProto,
            ::Ruvadi::Protos::Gmt::RewardTableProto::Types::RewardTableEntry, ::Ruvadi::Protos::Gmt::SegmentPointRange,
            ::Ruvadi::Protos::Gmt::SysCapProto, ::Ruvadi::Protos::Gmt::SysCapProto::Types::Condition,
            ::Ruvadi::Protos::Gmt::TagsCategoryProto, ::Ruvadi::Protos::Gmt::TagsGlobalProto,
            ::Ruvadi::Protos::Gmt::TaskProto, ::Ruvadi::Protos::Gmt::CharacterCollectTask,
            ::Ruvadi::Protos::Gmt::ItemTask, ::Ruvadi::Protos::Gmt::HeroicTask, ::Ruvadi::Protos::Gmt::RiftRescueTask,
            ::Ruvadi::Protos::Gmt::CharacterSkillPowerTask, ::Ruvadi::Protos::Gmt::CharacterInFactionOrTraitTask,
            ::Ruvadi::Protos::Gmt::PoiDetailedTask, ::Ruvadi::Protos::Gmt::PouTask,
            ::Ruvadi::Protos::Gmt::VillainSpawnTask, ::Ruvadi::Protos::Gmt::HeroicChoiceResolvedTask,
            ::Ruvadi::Protos::Gmt::ValueCurveProto, ::Ruvadi::Protos::Gmt::ValueCurveTableProto,
            ::Ruvadi::Protos::Gmt::ValueCurveTableProto::Types::TableEntryProto,
            ::Ruvadi::Protos::Gmt::ValueCurveHermiteProto,
            ::Ruvadi::Protos::Gmt::ValueCurveHermiteProto::Types::KeyFrame, ::Ruvadi::Protos::Gmt::RuvadiGMTProto,
            ::Ruvadi::Protos::Gmt::UploadGameMasterTemplateRequest,
            ::Ruvadi::Protos::Gmt::UploadGameMasterTemplateResponse, ::Ruvadi::Protos::Gmt::GetGmTemplatesByTypeRequest,
            ::Ruvadi::Protos::Gmt::GetGmTemplatesByTypeResponse, ::Ruvadi::Protos::UpgradesMaterialBoxSpawnProto,
            ::Ruvadi::Protos::PlexoMapEntity>(kSeeds)),
    RoundTripRowName);

} // namespace
} // namespace Ruvadi::Protos
