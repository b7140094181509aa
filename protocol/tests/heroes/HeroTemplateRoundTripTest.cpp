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
#include "protocol/tests/WireTest.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace Ruvadi::Protocol::TemplateTests
{
namespace
{

using namespace ::Ruvadi::Protocol::Tests;

constexpr std::uint64_t kSeeds = 24;

INSTANTIATE_TEST_SUITE_P(
    HeroTemplates, RoundTripTable,
    testing::ValuesIn(
        RoundTripRows<
            ::Ruvadi::Protos::Gmt::AccuracyRangeProto, ::Ruvadi::Protos::Gmt::SingleValueBlendShape,
            ::Ruvadi::Protos::Gmt::PositiveNegativeBlendShape, ::Ruvadi::Protos::Gmt::BlendShapeRandomizeSetting,
            ::Ruvadi::Protos::Gmt::AvatarCollectableProto,
            ::Ruvadi::Protos::Gmt::AvatarCollectableProto::Types::GearAttributeWrapper,
            ::Ruvadi::Protos::Gmt::AvColorProto, ::Ruvadi::Protos::Gmt::AvColorProto::Types::BasicColor,
            ::Ruvadi::Protos::Gmt::AvColorProto::Types::Material, ::Ruvadi::Protos::Gmt::AvatarConfigValuesProto,
            ::Ruvadi::Protos::Gmt::ScreenWeaponDisplaySettings, ::Ruvadi::Protos::Gmt::AvatarPresetSlot,
            ::Ruvadi::Protos::Gmt::AvPartProto, ::Ruvadi::Protos::Gmt::AvatarUIConfigProto,
            ::Ruvadi::Protos::Gmt::AvatarUICategory, ::Ruvadi::Protos::Gmt::AvatarUICategoryNoEditor,
            ::Ruvadi::Protos::Gmt::AvatarUICategoryContainsEditor, ::Ruvadi::Protos::Gmt::UIEditor,
            ::Ruvadi::Protos::Gmt::PartPickerEditor, ::Ruvadi::Protos::Gmt::ColorPickerEditor,
            ::Ruvadi::Protos::Gmt::SliderEditor, ::Ruvadi::Protos::Gmt::WeaponSelectEditor,
            ::Ruvadi::Protos::Gmt::CharacterConfigValuesProto, ::Ruvadi::Protos::Gmt::CharacterInfoProto,
            ::Ruvadi::Protos::Gmt::CharacterLevelingProto, ::Ruvadi::Protos::Gmt::CharacterLevel,
            ::Ruvadi::Gmt::CharacterPoolProto, ::Ruvadi::Gmt::CharacterPoolProto::Types::CharacterPoolEntry,
            ::Ruvadi::Protos::Gmt::CharacterRankProgressionProto, ::Ruvadi::Protos::Gmt::CharacterRanking,
            ::Ruvadi::Protos::Gmt::CharacterSkillSetProto, ::Ruvadi::Protos::Gmt::CharacterUpgradesDataProto,
            ::Ruvadi::Protos::Gmt::CharacterUpgradesSlotStatsData,
            ::Ruvadi::Protos::Gmt::CharacterUpgradesSlotStatsEntry,
            ::Ruvadi::Protos::Gmt::CharacterUpgradesTierStatsData,
            ::Ruvadi::Protos::Gmt::CharacterUpgradesTierStatsEntry, ::Ruvadi::Gmt::EncounterPoolProto,
            ::Ruvadi::Gmt::EncounterPoolProto::Types::EncounterPoolEntry, ::ExperimentProto, ::ExperimentCondition,
            ::ExperimentCondition::Types::PlayerCriteria, ::Value, ::NumberValue, ::DoubleValue, ::StringValue,
            ::ExperimentSettingsProto, ::SegmentationMappingProto,
            ::SegmentationMappingProto::Types::SegmentationToExperimentProto, ::Ruvadi::Gmt::FaceOffProto,
            ::Ruvadi::Gmt::FaceOffConfigValuesProto, ::Ruvadi::Gmt::FaceOffGameplayProto,
            ::Ruvadi::Gmt::FaceOffGameplayProto::Types::CharacterData, ::Ruvadi::Gmt::FactionProto,
            ::Ruvadi::Gmt::FactionProto::Types::FactionSpecificItemLookUp, ::Ruvadi::Gmt::FactionPoolProto,
            ::Ruvadi::Gmt::FactionPoolProto::Types::FactionPoolEntry, ::Ruvadi::Gmt::GearCategoryPoolProto,
            ::Ruvadi::Gmt::GearCategoryPoolEntry, ::Ruvadi::Protos::Gmt::HeroAttributesProto,
            ::Ruvadi::Protos::Gmt::GearAttributeProto, ::Ruvadi::Protos::Gmt::MightGearAttributeProto,
            ::Ruvadi::Protos::Gmt::DurabilityGearAttributeProto, ::Ruvadi::Protos::Gmt::AgilityGearAttributeProto,
            ::Ruvadi::Protos::Gmt::PerceptionGearAttributeProto, ::Ruvadi::Protos::Gmt::GeniusGearAttributeProto,
            ::Ruvadi::Protos::Gmt::CharismaGearAttributeProto, ::Ruvadi::Gmt::HeroicChoiceProto,
            ::Ruvadi::Gmt::HeroicChoiceOptionProto, ::Ruvadi::Protos::Gmt::NonPlayableCharacterProto,
            ::Ruvadi::Protos::Gmt::PlayableCharacterProto, ::Ruvadi::Protos::Gmt::SkillSetLink,
            ::Ruvadi::Protos::Gmt::CharacterSpecificItemLookUp, ::Ruvadi::Protos::Gmt::PlayerAvatar,
            ::Ruvadi::Protos::Gmt::PlayerAvatar::Types::BlendWeight,
            ::Ruvadi::Protos::Gmt::PlayerAvatar::Types::MaterialColor,
            ::Ruvadi::Protos::Gmt::PlayerAvatar::Types::CollectableColor,
            ::Ruvadi::Protos::Gmt::PlayerAvatarVariantProto, ::Ruvadi::Gmt::PlayerLevelingProto,
            ::Ruvadi::Gmt::PlayerLevelingProto::Types::LevelData, ::Ruvadi::Gmt::PouEncounterPoolProto,
            ::Ruvadi::Gmt::PouEncounterPoolProto::Types::PouEncounterPoolEntry, ::Ruvadi::Gmt::ProgressiveProto,
            ::Ruvadi::Gmt::ProgressiveProto::Types::ProgressiveIncreasingChance,
            ::Ruvadi::Gmt::ProgressiveProto::Types::ProgressivePatternDrop, ::Ruvadi::Protos::Gmt::RarityDataProto,
            ::Ruvadi::Protos::Gmt::RarityMapProto, ::Ruvadi::Protos::Gmt::RarityMapProto::Types::RarityPair,
            ::Ruvadi::Gmt::RiftRescueProto, ::Ruvadi::Gmt::RiftRescueCinematicTriggerData,
            ::Ruvadi::Gmt::RiftRescueConfigValuesProto, ::Ruvadi::Gmt::RiftRescueConfigValuesProto::Types::EnvConfig,
            ::Ruvadi::Gmt::RiftRescueConfigValuesProto::Types::AssetMap, ::Ruvadi::Gmt::RiftRescueEmitterProto,
            ::Ruvadi::Gmt::RiftRescueEmitterProto::Types::StraightEmitter,
            ::Ruvadi::Gmt::RiftRescueEmitterProto::Types::SpreadEmitter,
            ::Ruvadi::Gmt::RiftRescueEmitterProto::Types::ScatterEmitter, ::Ruvadi::Gmt::RiftRescueGameplayProto,
            ::Ruvadi::Gmt::RiftRescueGameplayModuleProto, ::Ruvadi::Gmt::RiftRescueGameplaySetProto,
            ::Ruvadi::Gmt::RiftRescueShotConfigProto, ::Ruvadi::Gmt::RiftRescueShotConfigProto::Types::ShotTier,
            ::Ruvadi::Protos::Gmt::TrainingNodeTierProto, ::Ruvadi::Protos::Gmt::TierEffect,
            ::Ruvadi::Protos::Gmt::AbilityTierEffect, ::Ruvadi::Protos::Gmt::EquipableTierEffect,
            ::Ruvadi::Protos::Gmt::RiftRescueShotItemEffect, ::Ruvadi::Protos::Gmt::AvatarCollectableEffect,
            ::Ruvadi::Protos::Gmt::UpgradeSlotTemplateProto, ::Ruvadi::Protos::Gmt::UpgradeTierTemplateProto,
            ::Ruvadi::Protos::Gmt::UpgradesGlobalSettingsProto, ::Ruvadi::Protos::Gmt::VaultCapIncreaseProto,
            ::Ruvadi::Protos::Gmt::UpgradeMaterialProto, ::Ruvadi::Protos::Gmt::VaultItemProto,
            ::Ruvadi::Protos::Gmt::ConsumeEffectListProto, ::Ruvadi::Protos::Gmt::BeaconDataProto,
            ::Ruvadi::Protos::Gmt::BriefcaseDataProto, ::Ruvadi::Protos::Gmt::VaultItemClassProto,
            ::Ruvadi::Protos::Gmt::VaultOverflowConfig, ::Ruvadi::Protos::Gmt::VaultTypeProto>(kSeeds)),
    RoundTripRowName);

} // namespace
} // namespace Ruvadi::Protocol::TemplateTests
