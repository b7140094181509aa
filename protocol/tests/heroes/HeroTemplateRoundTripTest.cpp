// Seeded round trips over every hero and encounter-pool template message type: a random message encodes, decodes to an
// equal message with the same hash, and re-encodes to the same bytes; with special floats the bytes still round-trip.

#include "protocol/heroes/AccuracyRange.msg.h"
#include "protocol/heroes/AvatarBlendShape.msg.h"
#include "protocol/heroes/AvatarCollectable.msg.h"
#include "protocol/heroes/AvatarColor.msg.h"
#include "protocol/heroes/AvatarConfigValues.msg.h"
#include "protocol/heroes/AvatarPart.msg.h"
#include "protocol/heroes/AvatarUi.msg.h"
#include "protocol/heroes/CharacterConfigValues.msg.h"
#include "protocol/heroes/CharacterInfo.msg.h"
#include "protocol/heroes/CharacterLeveling.msg.h"
#include "protocol/heroes/CharacterPool.msg.h"
#include "protocol/heroes/CharacterRankProgression.msg.h"
#include "protocol/heroes/CharacterSkillSet.msg.h"
#include "protocol/heroes/CharacterUpgradesData.msg.h"
#include "protocol/heroes/CharacterUpgradesSlotStatsData.msg.h"
#include "protocol/heroes/CharacterUpgradesTierStatsData.msg.h"
#include "protocol/heroes/EncounterPool.msg.h"
#include "protocol/heroes/Experiment.msg.h"
#include "protocol/heroes/FaceOff.msg.h"
#include "protocol/heroes/FaceOffConfigValues.msg.h"
#include "protocol/heroes/FaceOffGameplay.msg.h"
#include "protocol/heroes/Faction.msg.h"
#include "protocol/heroes/FactionPool.msg.h"
#include "protocol/heroes/GearCategoryPool.msg.h"
#include "protocol/heroes/HeroAttributes.msg.h"
#include "protocol/heroes/HeroicChoice.msg.h"
#include "protocol/heroes/HeroicChoiceOption.msg.h"
#include "protocol/heroes/NonPlayableCharacter.msg.h"
#include "protocol/heroes/PlayableCharacter.msg.h"
#include "protocol/heroes/PlayerAvatar.msg.h"
#include "protocol/heroes/PlayerAvatarVariant.msg.h"
#include "protocol/heroes/PlayerLeveling.msg.h"
#include "protocol/heroes/PouEncounterPool.msg.h"
#include "protocol/heroes/Progressive.msg.h"
#include "protocol/heroes/RarityData.msg.h"
#include "protocol/heroes/RarityMap.msg.h"
#include "protocol/heroes/RiftRescue.msg.h"
#include "protocol/heroes/RiftRescueConfigValues.msg.h"
#include "protocol/heroes/RiftRescueEmitter.msg.h"
#include "protocol/heroes/RiftRescueGameplay.msg.h"
#include "protocol/heroes/RiftRescueGameplayModule.msg.h"
#include "protocol/heroes/RiftRescueGameplaySet.msg.h"
#include "protocol/heroes/RiftRescueShotConfig.msg.h"
#include "protocol/heroes/TrainingNodeTier.msg.h"
#include "protocol/heroes/UpgradeSlotTemplate.msg.h"
#include "protocol/heroes/UpgradeTierTemplate.msg.h"
#include "protocol/heroes/UpgradesGlobalSettings.msg.h"
#include "protocol/heroes/VaultCapIncrease.msg.h"
#include "protocol/heroes/VaultCharacterUpgrades.msg.h"
#include "protocol/heroes/VaultItem.msg.h"
#include "protocol/heroes/VaultItemClass.msg.h"
#include "protocol/heroes/VaultOverflowConfig.msg.h"
#include "protocol/heroes/VaultType.msg.h"
#include "protocol/runtime/RandomMessage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

namespace Ruvadi::Protocol::TemplateTests
{
namespace
{

constexpr std::uint64_t kSeeds = 24;

template <class T> void RoundTripsForEverySeed()
{
    RandomOptions special;
    special.SpecialFloats = true;
    for (std::uint64_t seed = 1; seed <= kSeeds; ++seed)
    {
        SCOPED_TRACE(seed);
        const T message = RandomMessage<T>(seed);
        const std::string bytes = message.ToByteArray();
        EXPECT_EQ(message.CalculateSize(), bytes.size());
        const auto parsed = T::ParseFrom(bytes);
        ASSERT_TRUE(parsed) << DescribeParseError(parsed.Error());
        EXPECT_EQ(*parsed, message);
        EXPECT_EQ(parsed->GetHashCode(), message.GetHashCode());
        EXPECT_EQ(parsed->ToByteArray(), bytes);

        const T odd = RandomMessage<T>(seed, special);
        const auto oddParsed = T::ParseFrom(odd.ToByteArray());
        ASSERT_TRUE(oddParsed) << DescribeParseError(oddParsed.Error());
        EXPECT_EQ(oddParsed->ToByteArray(), odd.ToByteArray());
    }
}

struct MessageType
{
    const char* Name;
    void (*RoundTrips)();
};

void PrintTo(const MessageType& type, std::ostream* out)
{
    *out << type.Name;
}

class HeroTemplateRoundTrip : public testing::TestWithParam<MessageType>
{
};

TEST_P(HeroTemplateRoundTrip, EncodesAndDecodesToAnEqualMessage)
{
    GetParam().RoundTrips();
}

const MessageType kMessageTypes[] = {
    {"AccuracyRangeProto", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::AccuracyRangeProto>},
    {"SingleValueBlendShape", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::SingleValueBlendShape>},
    {"PositiveNegativeBlendShape", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::PositiveNegativeBlendShape>},
    {"BlendShapeRandomizeSetting", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::BlendShapeRandomizeSetting>},
    {"AvatarCollectableProto", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::AvatarCollectableProto>},
    {"AvatarCollectableProto_GearAttributeWrapper",
     &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::AvatarCollectableProto::Types::GearAttributeWrapper>},
    {"AvColorProto", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::AvColorProto>},
    {"AvColorProto_BasicColor", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::AvColorProto::Types::BasicColor>},
    {"AvColorProto_Material", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::AvColorProto::Types::Material>},
    {"AvatarConfigValuesProto", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::AvatarConfigValuesProto>},
    {"ScreenWeaponDisplaySettings", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::ScreenWeaponDisplaySettings>},
    {"AvatarPresetSlot", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::AvatarPresetSlot>},
    {"AvPartProto", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::AvPartProto>},
    {"AvatarUIConfigProto", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::AvatarUIConfigProto>},
    {"AvatarUICategory", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::AvatarUICategory>},
    {"AvatarUICategoryNoEditor", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::AvatarUICategoryNoEditor>},
    {"AvatarUICategoryContainsEditor", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::AvatarUICategoryContainsEditor>},
    {"UIEditor", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::UIEditor>},
    {"PartPickerEditor", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::PartPickerEditor>},
    {"ColorPickerEditor", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::ColorPickerEditor>},
    {"SliderEditor", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::SliderEditor>},
    {"WeaponSelectEditor", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::WeaponSelectEditor>},
    {"CharacterConfigValuesProto", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::CharacterConfigValuesProto>},
    {"CharacterInfoProto", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::CharacterInfoProto>},
    {"CharacterLevelingProto", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::CharacterLevelingProto>},
    {"CharacterLevel", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::CharacterLevel>},
    {"CharacterPoolProto", &RoundTripsForEverySeed<::Ruvadi::Gmt::CharacterPoolProto>},
    {"CharacterPoolProto_CharacterPoolEntry",
     &RoundTripsForEverySeed<::Ruvadi::Gmt::CharacterPoolProto::Types::CharacterPoolEntry>},
    {"CharacterRankProgressionProto", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::CharacterRankProgressionProto>},
    {"CharacterRanking", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::CharacterRanking>},
    {"CharacterSkillSetProto", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::CharacterSkillSetProto>},
    {"CharacterUpgradesDataProto", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::CharacterUpgradesDataProto>},
    {"CharacterUpgradesSlotStatsData", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::CharacterUpgradesSlotStatsData>},
    {"CharacterUpgradesSlotStatsEntry",
     &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::CharacterUpgradesSlotStatsEntry>},
    {"CharacterUpgradesTierStatsData", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::CharacterUpgradesTierStatsData>},
    {"CharacterUpgradesTierStatsEntry",
     &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::CharacterUpgradesTierStatsEntry>},
    {"EncounterPoolProto", &RoundTripsForEverySeed<::Ruvadi::Gmt::EncounterPoolProto>},
    {"EncounterPoolProto_EncounterPoolEntry",
     &RoundTripsForEverySeed<::Ruvadi::Gmt::EncounterPoolProto::Types::EncounterPoolEntry>},
    {"ExperimentProto", &RoundTripsForEverySeed<::ExperimentProto>},
    {"ExperimentCondition", &RoundTripsForEverySeed<::ExperimentCondition>},
    {"ExperimentCondition_PlayerCriteria", &RoundTripsForEverySeed<::ExperimentCondition::Types::PlayerCriteria>},
    {"Value", &RoundTripsForEverySeed<::Value>},
    {"NumberValue", &RoundTripsForEverySeed<::NumberValue>},
    {"DoubleValue", &RoundTripsForEverySeed<::DoubleValue>},
    {"StringValue", &RoundTripsForEverySeed<::StringValue>},
    {"ExperimentSettingsProto", &RoundTripsForEverySeed<::ExperimentSettingsProto>},
    {"SegmentationMappingProto", &RoundTripsForEverySeed<::SegmentationMappingProto>},
    {"SegmentationMappingProto_SegmentationToExperimentProto",
     &RoundTripsForEverySeed<::SegmentationMappingProto::Types::SegmentationToExperimentProto>},
    {"FaceOffProto", &RoundTripsForEverySeed<::Ruvadi::Gmt::FaceOffProto>},
    {"FaceOffConfigValuesProto", &RoundTripsForEverySeed<::Ruvadi::Gmt::FaceOffConfigValuesProto>},
    {"FaceOffGameplayProto", &RoundTripsForEverySeed<::Ruvadi::Gmt::FaceOffGameplayProto>},
    {"FaceOffGameplayProto_CharacterData",
     &RoundTripsForEverySeed<::Ruvadi::Gmt::FaceOffGameplayProto::Types::CharacterData>},
    {"FactionProto", &RoundTripsForEverySeed<::Ruvadi::Gmt::FactionProto>},
    {"FactionProto_FactionSpecificItemLookUp",
     &RoundTripsForEverySeed<::Ruvadi::Gmt::FactionProto::Types::FactionSpecificItemLookUp>},
    {"FactionPoolProto", &RoundTripsForEverySeed<::Ruvadi::Gmt::FactionPoolProto>},
    {"FactionPoolProto_FactionPoolEntry",
     &RoundTripsForEverySeed<::Ruvadi::Gmt::FactionPoolProto::Types::FactionPoolEntry>},
    {"GearCategoryPoolProto", &RoundTripsForEverySeed<::Ruvadi::Gmt::GearCategoryPoolProto>},
    {"GearCategoryPoolEntry", &RoundTripsForEverySeed<::Ruvadi::Gmt::GearCategoryPoolEntry>},
    {"HeroAttributesProto", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::HeroAttributesProto>},
    {"GearAttributeProto", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::GearAttributeProto>},
    {"MightGearAttributeProto", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::MightGearAttributeProto>},
    {"DurabilityGearAttributeProto", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::DurabilityGearAttributeProto>},
    {"AgilityGearAttributeProto", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::AgilityGearAttributeProto>},
    {"PerceptionGearAttributeProto", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::PerceptionGearAttributeProto>},
    {"GeniusGearAttributeProto", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::GeniusGearAttributeProto>},
    {"CharismaGearAttributeProto", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::CharismaGearAttributeProto>},
    {"HeroicChoiceProto", &RoundTripsForEverySeed<::Ruvadi::Gmt::HeroicChoiceProto>},
    {"HeroicChoiceOptionProto", &RoundTripsForEverySeed<::Ruvadi::Gmt::HeroicChoiceOptionProto>},
    {"NonPlayableCharacterProto", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::NonPlayableCharacterProto>},
    {"PlayableCharacterProto", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::PlayableCharacterProto>},
    {"SkillSetLink", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::SkillSetLink>},
    {"CharacterSpecificItemLookUp", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::CharacterSpecificItemLookUp>},
    {"PlayerAvatar", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::PlayerAvatar>},
    {"PlayerAvatar_BlendWeight", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::PlayerAvatar::Types::BlendWeight>},
    {"PlayerAvatar_MaterialColor", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::PlayerAvatar::Types::MaterialColor>},
    {"PlayerAvatar_CollectableColor",
     &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::PlayerAvatar::Types::CollectableColor>},
    {"PlayerAvatarVariantProto", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::PlayerAvatarVariantProto>},
    {"PlayerLevelingProto", &RoundTripsForEverySeed<::Ruvadi::Gmt::PlayerLevelingProto>},
    {"PlayerLevelingProto_LevelData", &RoundTripsForEverySeed<::Ruvadi::Gmt::PlayerLevelingProto::Types::LevelData>},
    {"PouEncounterPoolProto", &RoundTripsForEverySeed<::Ruvadi::Gmt::PouEncounterPoolProto>},
    {"PouEncounterPoolProto_PouEncounterPoolEntry",
     &RoundTripsForEverySeed<::Ruvadi::Gmt::PouEncounterPoolProto::Types::PouEncounterPoolEntry>},
    {"ProgressiveProto", &RoundTripsForEverySeed<::Ruvadi::Gmt::ProgressiveProto>},
    {"ProgressiveProto_ProgressiveIncreasingChance",
     &RoundTripsForEverySeed<::Ruvadi::Gmt::ProgressiveProto::Types::ProgressiveIncreasingChance>},
    {"ProgressiveProto_ProgressivePatternDrop",
     &RoundTripsForEverySeed<::Ruvadi::Gmt::ProgressiveProto::Types::ProgressivePatternDrop>},
    {"RarityDataProto", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::RarityDataProto>},
    {"RarityMapProto", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::RarityMapProto>},
    {"RarityMapProto_RarityPair", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::RarityMapProto::Types::RarityPair>},
    {"RiftRescueProto", &RoundTripsForEverySeed<::Ruvadi::Gmt::RiftRescueProto>},
    {"RiftRescueCinematicTriggerData", &RoundTripsForEverySeed<::Ruvadi::Gmt::RiftRescueCinematicTriggerData>},
    {"RiftRescueConfigValuesProto", &RoundTripsForEverySeed<::Ruvadi::Gmt::RiftRescueConfigValuesProto>},
    {"RiftRescueConfigValuesProto_EnvConfig",
     &RoundTripsForEverySeed<::Ruvadi::Gmt::RiftRescueConfigValuesProto::Types::EnvConfig>},
    {"RiftRescueConfigValuesProto_AssetMap",
     &RoundTripsForEverySeed<::Ruvadi::Gmt::RiftRescueConfigValuesProto::Types::AssetMap>},
    {"RiftRescueEmitterProto", &RoundTripsForEverySeed<::Ruvadi::Gmt::RiftRescueEmitterProto>},
    {"RiftRescueEmitterProto_StraightEmitter",
     &RoundTripsForEverySeed<::Ruvadi::Gmt::RiftRescueEmitterProto::Types::StraightEmitter>},
    {"RiftRescueEmitterProto_SpreadEmitter",
     &RoundTripsForEverySeed<::Ruvadi::Gmt::RiftRescueEmitterProto::Types::SpreadEmitter>},
    {"RiftRescueEmitterProto_ScatterEmitter",
     &RoundTripsForEverySeed<::Ruvadi::Gmt::RiftRescueEmitterProto::Types::ScatterEmitter>},
    {"RiftRescueGameplayProto", &RoundTripsForEverySeed<::Ruvadi::Gmt::RiftRescueGameplayProto>},
    {"RiftRescueGameplayModuleProto", &RoundTripsForEverySeed<::Ruvadi::Gmt::RiftRescueGameplayModuleProto>},
    {"RiftRescueGameplaySetProto", &RoundTripsForEverySeed<::Ruvadi::Gmt::RiftRescueGameplaySetProto>},
    {"RiftRescueShotConfigProto", &RoundTripsForEverySeed<::Ruvadi::Gmt::RiftRescueShotConfigProto>},
    {"RiftRescueShotConfigProto_ShotTier",
     &RoundTripsForEverySeed<::Ruvadi::Gmt::RiftRescueShotConfigProto::Types::ShotTier>},
    {"TrainingNodeTierProto", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::TrainingNodeTierProto>},
    {"TierEffect", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::TierEffect>},
    {"AbilityTierEffect", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::AbilityTierEffect>},
    {"EquipableTierEffect", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::EquipableTierEffect>},
    {"RiftRescueShotItemEffect", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::RiftRescueShotItemEffect>},
    {"AvatarCollectableEffect", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::AvatarCollectableEffect>},
    {"UpgradeSlotTemplateProto", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::UpgradeSlotTemplateProto>},
    {"UpgradeTierTemplateProto", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::UpgradeTierTemplateProto>},
    {"UpgradesGlobalSettingsProto", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::UpgradesGlobalSettingsProto>},
    {"VaultCapIncreaseProto", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::VaultCapIncreaseProto>},
    {"UpgradeMaterialProto", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::UpgradeMaterialProto>},
    {"VaultItemProto", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::VaultItemProto>},
    {"ConsumeEffectListProto", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::ConsumeEffectListProto>},
    {"BeaconDataProto", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::BeaconDataProto>},
    {"BriefcaseDataProto", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::BriefcaseDataProto>},
    {"VaultItemClassProto", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::VaultItemClassProto>},
    {"VaultOverflowConfig", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::VaultOverflowConfig>},
    {"VaultTypeProto", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::VaultTypeProto>},
};
INSTANTIATE_TEST_SUITE_P(All, HeroTemplateRoundTrip, testing::ValuesIn(kMessageTypes),
                         [](const testing::TestParamInfo<MessageType>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Ruvadi::Protocol::TemplateTests
