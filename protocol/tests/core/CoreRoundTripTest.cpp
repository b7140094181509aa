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
#include "protocol/runtime/RandomMessage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace Ruvadi::Protos
{
namespace
{

constexpr std::uint64_t kSeeds = 20;

template <class T> void RoundTripsWithSeeds()
{
    for (std::uint64_t seed = 1; seed <= kSeeds; ++seed)
    {
        const T message = Protocol::RandomMessage<T>(seed);
        const std::string bytes = message.ToByteArray();
        ASSERT_EQ(bytes.size(), message.CalculateSize()) << "seed " << seed;
        const auto parsed = T::ParseFrom(bytes);
        ASSERT_TRUE(parsed) << "seed " << seed;
        EXPECT_EQ(*parsed, message) << "seed " << seed;
        EXPECT_EQ(parsed->GetHashCode(), message.GetHashCode()) << "seed " << seed;
        EXPECT_EQ(parsed->ToByteArray(), bytes) << "seed " << seed;

        Protocol::RandomOptions special;
        special.SpecialFloats = true;
        const T unusual = Protocol::RandomMessage<T>(seed, special);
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

class SchemaRoundTrip : public testing::TestWithParam<RoundTripRow>
{
};

TEST_P(SchemaRoundTrip, RandomMessagesSurviveTheWire)
{
    GetParam().Run();
}

const RoundTripRow kRows[] = {
    {"AssignedCharacter", &RoundTripsWithSeeds<::Ruvadi::Protos::Common::AssignedCharacter>},
    {"AwayMissionCharacterAvailability",
     &RoundTripsWithSeeds<::Ruvadi::Protos::Common::AwayMissionCharacterAvailability>},
    {"AwayMissionTimerDecreaseEffectProto",
     &RoundTripsWithSeeds<::Ruvadi::Protos::Common::Effects::AwayMissionTimerDecreaseEffectProto>},
    {"CharacterChargeEffectProto", &RoundTripsWithSeeds<::Ruvadi::Protos::Common::Effects::CharacterChargeEffectProto>},
    {"CharacterSkillProto", &RoundTripsWithSeeds<::Ruvadi::Protos::Common::CharacterSkillProto>},
    {"CharacterHealthIncreaseEffectProto",
     &RoundTripsWithSeeds<::Ruvadi::Protos::Common::Effects::CharacterHealthIncreaseEffectProto>},
    {"CharacterShieldIncreaseEffectProto",
     &RoundTripsWithSeeds<::Ruvadi::Protos::Common::Effects::CharacterShieldIncreaseEffectProto>},
    {"CharacterDamagePercentIncreaseEffectProto",
     &RoundTripsWithSeeds<::Ruvadi::Protos::Common::Effects::CharacterDamagePercentIncreaseEffectProto>},
    {"CharacterEnergyIncreaseEffectProto",
     &RoundTripsWithSeeds<::Ruvadi::Protos::Common::Effects::CharacterEnergyIncreaseEffectProto>},
    {"CharacterRestoreActionPointsEffectProto",
     &RoundTripsWithSeeds<::Ruvadi::Protos::Common::Effects::CharacterRestoreActionPointsEffectProto>},
    {"CharacterApplyBuffEffectProto",
     &RoundTripsWithSeeds<::Ruvadi::Protos::Common::Effects::CharacterApplyBuffEffectProto>},
    {"CharacterRemoveNerfEffectProto",
     &RoundTripsWithSeeds<::Ruvadi::Protos::Common::Effects::CharacterRemoveNerfEffectProto>},
    {"CharacterRankExperienceProto", &RoundTripsWithSeeds<::Ruvadi::Protos::Common::CharacterRankExperienceProto>},
    {"CharacterSkillPowerIncreaseEffectProto",
     &RoundTripsWithSeeds<::Ruvadi::Protos::Common::Effects::CharacterSkillPowerIncreaseEffectProto>},
    {"CharacterSkillPowerIncreasePercentEffectProto",
     &RoundTripsWithSeeds<::Ruvadi::Protos::Common::Effects::CharacterSkillPowerIncreasePercentEffectProto>},
    {"CharacterUpgradesTimerDecreaseEffectProto",
     &RoundTripsWithSeeds<::Ruvadi::Protos::Common::Effects::CharacterUpgradesTimerDecreaseEffectProto>},
    {"QualityLevelProto", &RoundTripsWithSeeds<::Ruvadi::Protos::QualityLevelProto>},
    {"QualityLevelOverridesProto", &RoundTripsWithSeeds<::Ruvadi::Protos::QualityLevelOverridesProto>},
    {"SharedQualityLevelProto", &RoundTripsWithSeeds<::Ruvadi::Protos::SharedQualityLevelProto>},
    {"ClientConfigurationRequestProto", &RoundTripsWithSeeds<::Ruvadi::Protos::ClientConfigurationRequestProto>},
    {"ClientConfigurationRequestProto.iOSDeviceInfo",
     &RoundTripsWithSeeds<::Ruvadi::Protos::ClientConfigurationRequestProto::Types::iOSDeviceInfo>},
    {"ClientConfigurationRequestProto.AndroidDeviceInfo",
     &RoundTripsWithSeeds<::Ruvadi::Protos::ClientConfigurationRequestProto::Types::AndroidDeviceInfo>},
    {"ClientConfigurationResponseProto", &RoundTripsWithSeeds<::Ruvadi::Protos::ClientConfigurationResponseProto>},
    {"PlayerLocaleProto", &RoundTripsWithSeeds<::Ruvadi::Protos::PlayerLocaleProto>},
    {"ClientDeviceInfoProto", &RoundTripsWithSeeds<::Ruvadi::Protos::ClientDeviceInfoProto>},
    {"ClientPlayerProto", &RoundTripsWithSeeds<::Ruvadi::Protos::ClientPlayerProto>},
    {"VaultItemToSpend", &RoundTripsWithSeeds<::Ruvadi::Protos::Common::VaultItemToSpend>},
    {"VaultItemWithQuantity", &RoundTripsWithSeeds<::Ruvadi::Protos::Common::VaultItemWithQuantity>},
    {"ConsumeEffectResult", &RoundTripsWithSeeds<::Ruvadi::Protos::Common::ConsumeEffectResult>},
    {"ConsumeItemResult", &RoundTripsWithSeeds<::Ruvadi::Protos::Common::ConsumeItemResult>},
    {"Vector3", &RoundTripsWithSeeds<::Ruvadi::Protos::Common::Vector3>},
    {"Vector2Data", &RoundTripsWithSeeds<::Ruvadi::Protos::Common::Vector2Data>},
    {"IntRange", &RoundTripsWithSeeds<::Ruvadi::Protos::Common::IntRange>},
    {"PlayerHealthIncreaseEffectProto",
     &RoundTripsWithSeeds<::Ruvadi::Protos::Common::Effects::PlayerHealthIncreaseEffectProto>},
    {"PlayerShieldIncreaseEffectProto",
     &RoundTripsWithSeeds<::Ruvadi::Protos::Common::Effects::PlayerShieldIncreaseEffectProto>},
    {"PlayerHealthAndShieldIncreaseEffectProto",
     &RoundTripsWithSeeds<::Ruvadi::Protos::Common::Effects::PlayerHealthAndShieldIncreaseEffectProto>},
    {"RiftRescueRiftRepair", &RoundTripsWithSeeds<::Ruvadi::Protos::Common::Effects::RiftRescueRiftRepair>},
    {"RiftRescueFireShot", &RoundTripsWithSeeds<::Ruvadi::Protos::Common::Effects::RiftRescueFireShot>},
    {"EffectDataProto", &RoundTripsWithSeeds<::Ruvadi::Protos::Common::EffectDataProto>},
    {"RewardOptionProto", &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::RewardOptionProto>},
    {"LocationCategoryWrapperProto", &RoundTripsWithSeeds<::Ruvadi::Protos::LocationCategoryWrapperProto>},
    {"PouLocationCategoryInfo", &RoundTripsWithSeeds<::Ruvadi::Protos::PouLocationCategoryInfo>},
    {"PoiLocationCategoryInfo", &RoundTripsWithSeeds<::Ruvadi::Protos::PoiLocationCategoryInfo>},
    {"PouWrapperProto", &RoundTripsWithSeeds<::Ruvadi::Protos::PouWrapperProto>},
    {"EncounterSource", &RoundTripsWithSeeds<::Ruvadi::Protos::Common::EncounterSource>},
    {"SpawnEncounterSource", &RoundTripsWithSeeds<::Ruvadi::Protos::Common::SpawnEncounterSource>},
    {"DailyMissionEncounterSource", &RoundTripsWithSeeds<::Ruvadi::Protos::Common::DailyMissionEncounterSource>},
    {"CampaignMissionEncounterSource", &RoundTripsWithSeeds<::Ruvadi::Protos::Common::CampaignMissionEncounterSource>},
    {"FactionBaseEncounterSource", &RoundTripsWithSeeds<::Ruvadi::Protos::Common::FactionBaseEncounterSource>},
    {"LandingScreenEncounterSource", &RoundTripsWithSeeds<::Ruvadi::Protos::Common::LandingScreenEncounterSource>},
    {"PlayerExperienceQueueSource", &RoundTripsWithSeeds<::Ruvadi::Protos::Common::PlayerExperienceQueueSource>},
    {"MutatingRPCRequest", &RoundTripsWithSeeds<::Ruvadi::Protos::MutatingRPCRequest>},
    {"MutatingRPCResponse", &RoundTripsWithSeeds<::Ruvadi::Protos::MutatingRPCResponse>},
    {"MutatingSasUpdate", &RoundTripsWithSeeds<::Ruvadi::Protos::MutatingSasUpdate>},
    {"Point", &RoundTripsWithSeeds<::Ruvadi::Protos::Point>},
    {"ClientStaticMapObjectProto", &RoundTripsWithSeeds<::Ruvadi::Protos::ClientStaticMapObjectProto>},
    {"IncidentSpawnProto", &RoundTripsWithSeeds<::Ruvadi::Protos::IncidentSpawnProto>},
    {"FaceOffSpawnProto", &RoundTripsWithSeeds<::Ruvadi::Protos::FaceOffSpawnProto>},
    {"RiftRescueSpawnProto", &RoundTripsWithSeeds<::Ruvadi::Protos::RiftRescueSpawnProto>},
    {"StaticEnemyBase", &RoundTripsWithSeeds<::Ruvadi::Protos::StaticEnemyBase>},
    {"StaticAllyBase", &RoundTripsWithSeeds<::Ruvadi::Protos::StaticAllyBase>},
    {"StaticFactionBase", &RoundTripsWithSeeds<::Ruvadi::Protos::StaticFactionBase>},
    {"StaticConstructionSite", &RoundTripsWithSeeds<::Ruvadi::Protos::StaticConstructionSite>},
    {"StaticNeutralBase", &RoundTripsWithSeeds<::Ruvadi::Protos::StaticNeutralBase>},
    {"StaticCrimeScene", &RoundTripsWithSeeds<::Ruvadi::Protos::StaticCrimeScene>},
    {"EncounterSpawnProto", &RoundTripsWithSeeds<::Ruvadi::Protos::EncounterSpawnProto>},
    {"DebugSpawnPointProto", &RoundTripsWithSeeds<::Ruvadi::Protos::DebugSpawnPointProto>},
    {"PoiObjectProto", &RoundTripsWithSeeds<::Ruvadi::Protos::PoiObjectProto>},
    {"PoiObjectProto.PoiData", &RoundTripsWithSeeds<::Ruvadi::Protos::PoiObjectProto::Types::PoiData>},
    {"EnemyBaseFloor", &RoundTripsWithSeeds<::Ruvadi::Protos::EnemyBaseFloor>},
    {"EnemyBaseRoom", &RoundTripsWithSeeds<::Ruvadi::Protos::EnemyBaseRoom>},
    {"EnemyBaseEnemy", &RoundTripsWithSeeds<::Ruvadi::Protos::EnemyBaseEnemy>},
    {"EnemyBase", &RoundTripsWithSeeds<::Ruvadi::Protos::EnemyBase>},
    {"ConstructionSite", &RoundTripsWithSeeds<::Ruvadi::Protos::ConstructionSite>},
    {"ConstructionSite.FactionContribution",
     &RoundTripsWithSeeds<::Ruvadi::Protos::ConstructionSite::Types::FactionContribution>},
    {"AllyBase", &RoundTripsWithSeeds<::Ruvadi::Protos::AllyBase>},
    {"AllyBaseFloor", &RoundTripsWithSeeds<::Ruvadi::Protos::AllyBaseFloor>},
    {"AllyBaseRoom", &RoundTripsWithSeeds<::Ruvadi::Protos::AllyBaseRoom>},
    {"NeutralBase", &RoundTripsWithSeeds<::Ruvadi::Protos::NeutralBase>},
    {"CrimeScene", &RoundTripsWithSeeds<::Ruvadi::Protos::CrimeScene>},
    {"FactionBase", &RoundTripsWithSeeds<::Ruvadi::Protos::FactionBase>},
    {"FactionBaseFloor", &RoundTripsWithSeeds<::Ruvadi::Protos::FactionBaseFloor>},
    {"FactionBaseRoom", &RoundTripsWithSeeds<::Ruvadi::Protos::FactionBaseRoom>},
    {"PlayerPoiObjectProto", &RoundTripsWithSeeds<::Ruvadi::Protos::PlayerPoiObjectProto>},
    {"PlayerPoiObjectProto.PlayerPoiData",
     &RoundTripsWithSeeds<::Ruvadi::Protos::PlayerPoiObjectProto::Types::PlayerPoiData>},
    {"AttackData", &RoundTripsWithSeeds<::Ruvadi::Protos::Websocket::AttackData>},
    {"POIUpdateMessageProto", &RoundTripsWithSeeds<::Ruvadi::Protos::Websocket::POIUpdateMessageProto>},
    {"POIConstructionMessageProto", &RoundTripsWithSeeds<::Ruvadi::Protos::Websocket::POIConstructionMessageProto>},
    {"POIConstructionSiteUpdateMessageProto",
     &RoundTripsWithSeeds<::Ruvadi::Protos::Websocket::POIConstructionSiteUpdateMessageProto>},
    {"EnemyPOIAttackResponseProto", &RoundTripsWithSeeds<::Ruvadi::Protos::Websocket::EnemyPOIAttackResponseProto>},
    {"EnemyPOIRoomDefeatUpdateMessage",
     &RoundTripsWithSeeds<::Ruvadi::Protos::Websocket::EnemyPOIRoomDefeatUpdateMessage>},
    {"POIFactionBaseAttackMessageProto",
     &RoundTripsWithSeeds<::Ruvadi::Protos::Websocket::POIFactionBaseAttackMessageProto>},
    {"POIFactionBaseUpdateMessageProto",
     &RoundTripsWithSeeds<::Ruvadi::Protos::Websocket::POIFactionBaseUpdateMessageProto>},
    {"PoiSubscribeRequestProto", &RoundTripsWithSeeds<::Ruvadi::Protos::Websocket::PoiSubscribeRequestProto>},
    {"PoiSubscribeResponseProto", &RoundTripsWithSeeds<::Ruvadi::Protos::Websocket::PoiSubscribeResponseProto>},
    {"FadingSpriteProto", &RoundTripsWithSeeds<::Ruvadi::Protos::Common::FadingSpriteProto>},
    {"VertexProto", &RoundTripsWithSeeds<::Ruvadi::Protos::Common::VertexProto>},
    {"GiftBoxProto", &RoundTripsWithSeeds<::Ruvadi::Protos::Common::GiftBoxProto>},
    {"GiftItemProto", &RoundTripsWithSeeds<::Ruvadi::Protos::Common::GiftItemProto>},
    {"PoiGiftProto", &RoundTripsWithSeeds<::Ruvadi::Protos::Common::PoiGiftProto>},
    {"PoiGiftDisplayInfo", &RoundTripsWithSeeds<::Ruvadi::Protos::Common::PoiGiftDisplayInfo>},
    {"ClientInboxMessageProto", &RoundTripsWithSeeds<::Ruvadi::Protos::Common::ClientInboxMessageProto>},
    {"InboxMessageStateProto", &RoundTripsWithSeeds<::Ruvadi::Protos::Common::InboxMessageStateProto>},
    {"LevelNumberInt", &RoundTripsWithSeeds<::Ruvadi::Protos::Common::LevelNumberInt>},
    {"LevelNumberInt.LevelNumberIntEntry",
     &RoundTripsWithSeeds<::Ruvadi::Protos::Common::LevelNumberInt::Types::LevelNumberIntEntry>},
    {"LocalNotificationDataProto", &RoundTripsWithSeeds<::Ruvadi::Protos::Common::LocalNotificationDataProto>},
    {"ResetIntervalProto", &RoundTripsWithSeeds<::Ruvadi::Protos::Common::ResetIntervalProto>},
    {"IntervalTrackerProto", &RoundTripsWithSeeds<::Ruvadi::Protos::Common::IntervalTrackerProto>},
    {"UseLimitsProto", &RoundTripsWithSeeds<::Ruvadi::Protos::Common::UseLimitsProto>},
    {"UseLimitsTrackerProto", &RoundTripsWithSeeds<::Ruvadi::Protos::Common::UseLimitsTrackerProto>},
    {"PlayerOrCharacterAbilityData", &RoundTripsWithSeeds<::Ruvadi::Protos::Common::PlayerOrCharacterAbilityData>},
    {"UnlockedAbilityData", &RoundTripsWithSeeds<::Ruvadi::Protos::Common::UnlockedAbilityData>},
    {"AbilityInfo", &RoundTripsWithSeeds<::Ruvadi::Protos::Common::AbilityInfo>},
    {"PlayerProfileProto", &RoundTripsWithSeeds<::Ruvadi::Protos::PlayerProfileProto>},
    {"AvatarData", &RoundTripsWithSeeds<::Ruvadi::Protos::AvatarData>},
    {"PresetData", &RoundTripsWithSeeds<::Ruvadi::Protos::PresetData>},
    {"RewardRequestProto", &RoundTripsWithSeeds<::Ruvadi::Protos::Common::Rewardsystem::RewardRequestProto>},
    {"GlobalSettingsProto", &RoundTripsWithSeeds<::Ruvadi::Protos::GlobalSettingsProto>},
    {"KillSwitchSettings", &RoundTripsWithSeeds<::Ruvadi::Protos::KillSwitchSettings>},
    {"RuvadiClientTelemetryPlexoProto",
     &RoundTripsWithSeeds<::Ruvadi::Protos::Telemetry::RuvadiClientTelemetryPlexoProto>},
    {"SampleTelemetry", &RoundTripsWithSeeds<::Ruvadi::Protos::Telemetry::SampleTelemetry>},
    {"LoadTimeTelemetry", &RoundTripsWithSeeds<::Ruvadi::Protos::Telemetry::LoadTimeTelemetry>},
    {"SceneTimeTelemetry", &RoundTripsWithSeeds<::Ruvadi::Protos::Telemetry::SceneTimeTelemetry>},
    {"GameStartupLoadTelemetry", &RoundTripsWithSeeds<::Ruvadi::Protos::Telemetry::GameStartupLoadTelemetry>},
    {"PlayerExperienceQueueTelemetry",
     &RoundTripsWithSeeds<::Ruvadi::Protos::Telemetry::PlayerExperienceQueueTelemetry>},
    {"UIScreenTelemetry", &RoundTripsWithSeeds<::Ruvadi::Protos::Telemetry::UIScreenTelemetry>},
    {"BootSystemTelemetry", &RoundTripsWithSeeds<::Ruvadi::Protos::Telemetry::BootSystemTelemetry>},
    {"PlayerExperienceQueueStepTelemetry",
     &RoundTripsWithSeeds<::Ruvadi::Protos::Telemetry::PlayerExperienceQueueStepTelemetry>},
    {"PlayerExperienceQueueStepTelemetry.PlayerExperienceQueueStep",
     &RoundTripsWithSeeds<
         ::Ruvadi::Protos::Telemetry::PlayerExperienceQueueStepTelemetry::Types::PlayerExperienceQueueStep>},
    {"BundleDownloadTelemetry", &RoundTripsWithSeeds<::Ruvadi::Protos::Telemetry::BundleDownloadTelemetry>},
    {"StatKeyProto", &RoundTripsWithSeeds<::Ruvadi::Protos::Common::StatKeyProto>},
    {"StatKeyProto.CharacterStatKey",
     &RoundTripsWithSeeds<::Ruvadi::Protos::Common::StatKeyProto::Types::CharacterStatKey>},
    {"StatKeyProto.POIStatKey", &RoundTripsWithSeeds<::Ruvadi::Protos::Common::StatKeyProto::Types::POIStatKey>},
    {"StatKeyProto.ItemStatKey", &RoundTripsWithSeeds<::Ruvadi::Protos::Common::StatKeyProto::Types::ItemStatKey>},
    {"StatKeyProto.FactionStatKey",
     &RoundTripsWithSeeds<::Ruvadi::Protos::Common::StatKeyProto::Types::FactionStatKey>},
    {"StatKeyProto.CrimeTypeStatKey",
     &RoundTripsWithSeeds<::Ruvadi::Protos::Common::StatKeyProto::Types::CrimeTypeStatKey>},
    {"StatKeyProto.LocationCategoryStatKey",
     &RoundTripsWithSeeds<::Ruvadi::Protos::Common::StatKeyProto::Types::LocationCategoryStatKey>},
    {"StatKeyProto.AltRealityStatKey",
     &RoundTripsWithSeeds<::Ruvadi::Protos::Common::StatKeyProto::Types::AltRealityStatKey>},
    {"StatKeyProto.HeroicChoiceCategoryStatKey",
     &RoundTripsWithSeeds<::Ruvadi::Protos::Common::StatKeyProto::Types::HeroicChoiceCategoryStatKey>},
    {"TeamUpMemberProto", &RoundTripsWithSeeds<::Ruvadi::Protos::Common::Teamup::TeamUpMemberProto>},
    {"TriggerProto", &RoundTripsWithSeeds<::Ruvadi::Protos::Common::TriggerProto>},
    {"CharacterUnlockSequenceEnd", &RoundTripsWithSeeds<::Ruvadi::Protos::Common::CharacterUnlockSequenceEnd>},
    {"CinematicTrigger", &RoundTripsWithSeeds<::Ruvadi::Protos::Common::CinematicTrigger>},
    {"OnCinematicComplete", &RoundTripsWithSeeds<::Ruvadi::Protos::Common::OnCinematicComplete>},
    {"QuestGiverTrigger", &RoundTripsWithSeeds<::Ruvadi::Protos::Common::QuestGiverTrigger>},
    {"QuestTrigger", &RoundTripsWithSeeds<::Ruvadi::Protos::Common::QuestTrigger>},
    {"TaskTrigger", &RoundTripsWithSeeds<::Ruvadi::Protos::Common::TaskTrigger>},
    {"CombatTrigger", &RoundTripsWithSeeds<::Ruvadi::Protos::Common::CombatTrigger>},
    {"OnPlayerAttackEnd", &RoundTripsWithSeeds<::Ruvadi::Protos::Common::OnPlayerAttackEnd>},
    {"OnTeamTurnSwitch", &RoundTripsWithSeeds<::Ruvadi::Protos::Common::OnTeamTurnSwitch>},
    {"WaveOperations", &RoundTripsWithSeeds<::Ruvadi::Protos::Common::WaveOperations>},
    {"OnAbilityCharged", &RoundTripsWithSeeds<::Ruvadi::Protos::Common::OnAbilityCharged>},
    {"ComboOperations", &RoundTripsWithSeeds<::Ruvadi::Protos::Common::ComboOperations>},
    {"ActorOperations", &RoundTripsWithSeeds<::Ruvadi::Protos::Common::ActorOperations>},
    {"ActorAttackOperations", &RoundTripsWithSeeds<::Ruvadi::Protos::Common::ActorAttackOperations>},
    {"ScreenOpenTrigger", &RoundTripsWithSeeds<::Ruvadi::Protos::Common::ScreenOpenTrigger>},
    {"ScreenContextualData", &RoundTripsWithSeeds<::Ruvadi::Protos::Common::ScreenContextualData>},
    {"ScreenCloseTrigger", &RoundTripsWithSeeds<::Ruvadi::Protos::Common::ScreenCloseTrigger>},
    {"FactionBaseTrigger", &RoundTripsWithSeeds<::Ruvadi::Protos::Common::FactionBaseTrigger>},
    {"PoiTrigger", &RoundTripsWithSeeds<::Ruvadi::Protos::Common::PoiTrigger>},
    {"BasicPoiTrigger", &RoundTripsWithSeeds<::Ruvadi::Protos::Common::BasicPoiTrigger>},
    {"ConstructionSiteTrigger", &RoundTripsWithSeeds<::Ruvadi::Protos::Common::ConstructionSiteTrigger>},
    {"ConstructionSiteTrigger.ConstructionSiteEnterTrigger",
     &RoundTripsWithSeeds<::Ruvadi::Protos::Common::ConstructionSiteTrigger::Types::ConstructionSiteEnterTrigger>},
    {"ConstructionSiteTrigger.ConstructionSiteExitTrigger",
     &RoundTripsWithSeeds<::Ruvadi::Protos::Common::ConstructionSiteTrigger::Types::ConstructionSiteExitTrigger>},
    {"ConstructionSiteTrigger.ConstructionSiteContributionTrigger",
     &RoundTripsWithSeeds<
         ::Ruvadi::Protos::Common::ConstructionSiteTrigger::Types::ConstructionSiteContributionTrigger>},
    {"RiftRescueTrigger", &RoundTripsWithSeeds<::Ruvadi::Protos::Common::RiftRescueTrigger>},
    {"CampaignTrigger", &RoundTripsWithSeeds<::Ruvadi::Protos::Common::CampaignTrigger>},
    {"UIInteractionTrigger", &RoundTripsWithSeeds<::Ruvadi::Protos::Common::UIInteractionTrigger>},
    {"PlayerPositionalData", &RoundTripsWithSeeds<::Ruvadi::Protos::Common::PlayerPositionalData>},
    {"VFXTrigger", &RoundTripsWithSeeds<::Ruvadi::Protos::Common::VFXTrigger>},
    {"WirePlayerProto", &RoundTripsWithSeeds<::Ruvadi::Protos::WirePlayerProto>},
    {"AllowanceConfigProto", &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::Allowance::AllowanceConfigProto>},
    {"AllowanceTimeConfig", &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::Allowance::AllowanceTimeConfig>},
    {"AllowanceDistanceConfig", &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::Allowance::AllowanceDistanceConfig>},
    {"CategoryToCrimeTypeProto", &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::CategoryToCrimeTypeProto>},
    {"CrimeTypeEntry", &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::CrimeTypeEntry>},
    {"ClientSettingsProto", &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::ClientSettingsProto>},
    {"NumExpressionProto", &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::NumExpressionProto>},
    {"AddNumExpr", &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::AddNumExpr>},
    {"SubNumExpr", &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::SubNumExpr>},
    {"MulNumExpr", &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::MulNumExpr>},
    {"DivNumExpr", &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::DivNumExpr>},
    {"NegateNumExpr", &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::NegateNumExpr>},
    {"CharacterSkillRating", &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::CharacterSkillRating>},
    {"CharacterSkillPower", &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::CharacterSkillPower>},
    {"CharacterRarityExpr", &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::CharacterRarityExpr>},
    {"CharacterRarityValue", &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::CharacterRarityValue>},
    {"VaultItemQuantity", &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::VaultItemQuantity>},
    {"EntitlementValue", &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::EntitlementValue>},
    {"CharacterLevelValue", &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::CharacterLevelValue>},
    {"PlayerHealth", &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::PlayerHealth>},
    {"ConditionalProto", &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::ConditionalProto>},
    {"NumTest", &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::NumTest>},
    {"AndCond", &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::AndCond>},
    {"OrCond", &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::OrCond>},
    {"NotCond", &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::NotCond>},
    {"TrueObj", &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::TrueObj>},
    {"FalseObj", &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::FalseObj>},
    {"IsCharacterUnlocked", &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::IsCharacterUnlocked>},
    {"IsCharacter", &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::IsCharacter>},
    {"IsCharacterAlignment", &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::IsCharacterAlignment>},
    {"IsCharacterRank", &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::IsCharacterRank>},
    {"HasCharacterFaction", &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::HasCharacterFaction>},
    {"HasCharacterTrait", &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::HasCharacterTrait>},
    {"DateIsDayOfWeek", &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::DateIsDayOfWeek>},
    {"InPouProximity", &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::InPouProximity>},
    {"HasQuest", &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::HasQuest>},
    {"IsQuestComplete", &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::IsQuestComplete>},
    {"IsPlayerReality", &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::IsPlayerReality>},
    {"IsCampaignAvailable", &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::IsCampaignAvailable>},
    {"IsCampaignActivated", &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::IsCampaignActivated>},
    {"IsCampaignComplete", &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::IsCampaignComplete>},
    {"CostBoxProto", &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::CostBoxProto>},
    {"CostItem", &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::CostItem>},
    {"CrimeTypeToRewardProto", &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::CrimeTypeToRewardProto>},
    {"CrimeTypeToRewardEntry", &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::CrimeTypeToRewardEntry>},
    {"CrimeTypeToRewardTableProto", &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::CrimeTypeToRewardTableProto>},
    {"CrimeTypeToRewardTableEntry", &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::CrimeTypeToRewardTableEntry>},
    {"CrimeTypeProto", &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::CrimeTypeProto>},
    {"DeepLinkingProto", &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::DeepLinkingProto>},
    {"EntitlementProto", &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::EntitlementProto>},
    {"FriendsGlobalConstantsProto", &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::FriendsGlobalConstantsProto>},
    {"GearCategoryProto", &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::GearCategoryProto>},
    {"GearCategoryToRewardProto", &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::GearCategoryToRewardProto>},
    {"GearCategoryToRewardEntry", &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::GearCategoryToRewardEntry>},
    {"ItemSourceProto", &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::ItemSourceProto>},
    {"ItemSourceProto.SourceLocation",
     &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::ItemSourceProto::Types::SourceLocation>},
    {"ItemSourceProto.SourceLocation.StoreSource",
     &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::ItemSourceProto::Types::SourceLocation::Types::StoreSource>},
    {"ItemSourceProto.SourceLocation.AllyTrainingSource",
     &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::ItemSourceProto::Types::SourceLocation::Types::AllyTrainingSource>},
    {"ItemSourceProto.SourceLocation.CampaignSource",
     &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::ItemSourceProto::Types::SourceLocation::Types::CampaignSource>},
    {"ItemSourceProto.SourceLocation.BriefcaseSource",
     &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::ItemSourceProto::Types::SourceLocation::Types::BriefcaseSource>},
    {"ItemSourceProto.SourceLocation.SpawnSource",
     &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::ItemSourceProto::Types::SourceLocation::Types::SpawnSource>},
    {"ItemSourceProto.SourceLocation.TimeLimitedEventSource",
     &RoundTripsWithSeeds<
         ::Ruvadi::Protos::Gmt::ItemSourceProto::Types::SourceLocation::Types::TimeLimitedEventSource>},
    {"ItemSourceProto.SourceLocation.PremiumPurchaseSource",
     &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::ItemSourceProto::Types::SourceLocation::Types::PremiumPurchaseSource>},
    {"LocalNotificationProto", &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::LocalNotificationProto>},
    {"NueVersionProto", &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::NueVersionProto>},
    {"ActiveTeamUpProto", &RoundTripsWithSeeds<::Ruvadi::Protos::Inventory::ActiveTeamUpProto>},
    {"AllowanceTracker", &RoundTripsWithSeeds<::Ruvadi::Protos::Inventory::AllowanceTracker>},
    {"BadgeMessage", &RoundTripsWithSeeds<::Ruvadi::Protos::Inventory::Messages::BadgeMessage>},
    {"BadgeMetadata", &RoundTripsWithSeeds<::Ruvadi::Protos::Inventory::Messages::BadgeMetadata>},
    {"CharacterLevelUp", &RoundTripsWithSeeds<::Ruvadi::Protos::Inventory::Messages::CharacterLevelUp>},
    {"CharacterRankUp", &RoundTripsWithSeeds<::Ruvadi::Protos::Inventory::Messages::CharacterRankUp>},
    {"CharacterUnlock", &RoundTripsWithSeeds<::Ruvadi::Protos::Inventory::Messages::CharacterUnlock>},
    {"PlayerCharacter", &RoundTripsWithSeeds<::Ruvadi::Protos::Inventory::PlayerCharacter>},
    {"PlayerVaultItem", &RoundTripsWithSeeds<::Ruvadi::Protos::Inventory::PlayerVaultItem>},
    {"ClientMessageItem", &RoundTripsWithSeeds<::Ruvadi::Protos::Inventory::Messages::ClientMessageItem>},
    {"PlayerLevelUp", &RoundTripsWithSeeds<::Ruvadi::Protos::Inventory::Messages::PlayerLevelUp>},
    {"SimpleTextToast", &RoundTripsWithSeeds<::Ruvadi::Protos::Inventory::Messages::SimpleTextToast>},
    {"VaultOverflowMessage", &RoundTripsWithSeeds<::Ruvadi::Protos::Inventory::Messages::VaultOverflowMessage>},
    {"VaultOverflowPopupMessage",
     &RoundTripsWithSeeds<::Ruvadi::Protos::Inventory::Messages::VaultOverflowPopupMessage>},
    {"ClientMessageProto", &RoundTripsWithSeeds<::Ruvadi::Protos::Inventory::ClientMessageProto>},
    {"PlayerVault", &RoundTripsWithSeeds<::Ruvadi::Protos::Inventory::PlayerVault>},
    {"PoiInteractionStatusProto", &RoundTripsWithSeeds<::Ruvadi::Protos::Inventory::PoiInteractionStatusProto>},
    {"QuestGiverItemProto", &RoundTripsWithSeeds<::Ruvadi::Protos::Inventory::QuestGiverItemProto>},
    {"RiftRescueShotItemProto", &RoundTripsWithSeeds<::Ruvadi::Protos::Inventory::RiftRescueShotItemProto>},
    {"TermsOfService", &RoundTripsWithSeeds<::Ruvadi::Protos::Inventory::TermsOfService>},
    {"RuvadiInventoryItemProto", &RoundTripsWithSeeds<::Ruvadi::Protos::Inventory::RuvadiInventoryItemProto>},
    {"RuvadiInventoryKeyProto", &RoundTripsWithSeeds<::Ruvadi::Protos::Inventory::RuvadiInventoryKeyProto>},
    {"RewardBoxItemProto", &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::RewardBoxItemProto>},
    {"NestedRewardBoxProto", &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::NestedRewardBoxProto>},
    {"RewardBoxProto", &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::RewardBoxProto>},
    {"RewardScalingProto", &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::RewardScalingProto>},
    {"SpawnRewardScaling", &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::SpawnRewardScaling>},
    {"CampaignRewardScaling", &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::CampaignRewardScaling>},
    {"DifficultyData", &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::DifficultyData>},
    {"RewardTableProto", &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::RewardTableProto>},
    {"RewardTableProto.RewardTableEntry",
     &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::RewardTableProto::Types::RewardTableEntry>},
    {"SegmentPointRange", &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::SegmentPointRange>},
    {"SysCapProto", &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::SysCapProto>},
    {"SysCapProto.Condition", &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::SysCapProto::Types::Condition>},
    {"TagsCategoryProto", &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::TagsCategoryProto>},
    {"TagsGlobalProto", &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::TagsGlobalProto>},
    {"TaskProto", &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::TaskProto>},
    {"CharacterCollectTask", &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::CharacterCollectTask>},
    {"ItemTask", &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::ItemTask>},
    {"HeroicTask", &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::HeroicTask>},
    {"RiftRescueTask", &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::RiftRescueTask>},
    {"CharacterSkillPowerTask", &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::CharacterSkillPowerTask>},
    {"CharacterInFactionOrTraitTask", &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::CharacterInFactionOrTraitTask>},
    {"PoiDetailedTask", &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::PoiDetailedTask>},
    {"PouTask", &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::PouTask>},
    {"VillainSpawnTask", &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::VillainSpawnTask>},
    {"HeroicChoiceResolvedTask", &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::HeroicChoiceResolvedTask>},
    {"ValueCurveProto", &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::ValueCurveProto>},
    {"ValueCurveTableProto", &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::ValueCurveTableProto>},
    {"ValueCurveTableProto.TableEntryProto",
     &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::ValueCurveTableProto::Types::TableEntryProto>},
    {"ValueCurveHermiteProto", &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::ValueCurveHermiteProto>},
    {"ValueCurveHermiteProto.KeyFrame",
     &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::ValueCurveHermiteProto::Types::KeyFrame>},
    {"RuvadiGMTProto", &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::RuvadiGMTProto>},
    {"UploadGameMasterTemplateRequest", &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::UploadGameMasterTemplateRequest>},
    {"UploadGameMasterTemplateResponse", &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::UploadGameMasterTemplateResponse>},
    {"GetGmTemplatesByTypeRequest", &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::GetGmTemplatesByTypeRequest>},
    {"GetGmTemplatesByTypeResponse", &RoundTripsWithSeeds<::Ruvadi::Protos::Gmt::GetGmTemplatesByTypeResponse>},
    {"UpgradesMaterialBoxSpawnProto", &RoundTripsWithSeeds<::Ruvadi::Protos::UpgradesMaterialBoxSpawnProto>},
    {"PlexoMapEntity", &RoundTripsWithSeeds<::Ruvadi::Protos::PlexoMapEntity>},
};

INSTANTIATE_TEST_SUITE_P(Messages, SchemaRoundTrip, testing::ValuesIn(kRows),
                         [](const auto& info)
                         {
                             std::string name = info.param.Name;
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name;
                         });

} // namespace
} // namespace Ruvadi::Protos
