// Golden bytes of the hero, avatar, vault, pool and mini-game template messages, one table per group of
// messages: what is written, in which form, and how edge-case input reads back.

#include "protocol/heroes/AccuracyRange.msg.h"
#include "protocol/heroes/AvatarBlendShape.msg.h"
#include "protocol/heroes/AvatarCollectable.msg.h"
#include "protocol/heroes/AvatarColor.msg.h"
#include "protocol/heroes/AvatarPart.msg.h"
#include "protocol/heroes/AvatarUi.msg.h"
#include "protocol/heroes/CharacterInfo.msg.h"
#include "protocol/heroes/CharacterPool.msg.h"
#include "protocol/heroes/CharacterUpgradesData.msg.h"
#include "protocol/heroes/CharacterUpgradesSlotStatsData.msg.h"
#include "protocol/heroes/EncounterPool.msg.h"
#include "protocol/heroes/Experiment.msg.h"
#include "protocol/heroes/FaceOff.msg.h"
#include "protocol/heroes/FaceOffGameplay.msg.h"
#include "protocol/heroes/Faction.msg.h"
#include "protocol/heroes/GearCategoryPool.msg.h"
#include "protocol/heroes/HeroAttributes.msg.h"
#include "protocol/heroes/HeroicChoice.msg.h"
#include "protocol/heroes/PlayableCharacter.msg.h"
#include "protocol/heroes/PlayerAvatar.msg.h"
#include "protocol/heroes/PlayerLeveling.msg.h"
#include "protocol/heroes/PouEncounterPool.msg.h"
#include "protocol/heroes/Progressive.msg.h"
#include "protocol/heroes/RarityData.msg.h"
#include "protocol/heroes/RarityMap.msg.h"
#include "protocol/heroes/RiftRescue.msg.h"
#include "protocol/heroes/RiftRescueConfigValues.msg.h"
#include "protocol/heroes/RiftRescueEmitter.msg.h"
#include "protocol/heroes/RiftRescueGameplay.msg.h"
#include "protocol/heroes/TrainingNodeTier.msg.h"
#include "protocol/heroes/UpgradesGlobalSettings.msg.h"
#include "protocol/heroes/VaultCharacterUpgrades.msg.h"
#include "protocol/heroes/VaultItem.msg.h"
#include "protocol/tests/WireTest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace Ruvadi::Protocol::TemplateTests
{
namespace
{

using namespace ::Ruvadi::Protocol::Tests;

using namespace Ruvadi::Protos::Gmt;
using Ruvadi::Gmt::CharacterPoolProto;
using Ruvadi::Gmt::EncounterPoolProto;
using Ruvadi::Gmt::FaceOffGameplayProto;
using Ruvadi::Gmt::FaceOffProto;
using Ruvadi::Gmt::FactionProto;
using Ruvadi::Gmt::GearCategoryPoolEntry;
using Ruvadi::Gmt::GearCategoryPoolProto;
using Ruvadi::Gmt::HeroicChoiceCategory;
using Ruvadi::Gmt::HeroicChoiceProto;
using Ruvadi::Gmt::PlayerLevelingProto;
using Ruvadi::Gmt::PouEncounterPoolProto;
using Ruvadi::Gmt::ProgressiveProto;
using Ruvadi::Gmt::RiftRescueConfigValuesProto;
using Ruvadi::Gmt::RiftRescueEmitterProto;
using Ruvadi::Gmt::RiftRescueGameplayProto;
using Ruvadi::Gmt::RiftRescueProto;

// Rift rescue, face-off and heroic choice templates.
const GoldenRow kMiniGameEncodings[] = {
    {"RescueWithoutRewardWritesNothing", Encoded<RiftRescueProto>([](auto&) {}), ""},
    {"RescueRewardingAFaction", Encoded<RiftRescueProto>([](auto& m) { m.SetRefFacFaction("f"); }), "12 01 66"},
    {"StabilityAndMonsterHealth",
     Encoded<RiftRescueGameplayProto>(
         [](auto& m)
         {
             m.StartingStability = 0.5f;
             m.MonsterHealth = 5;
         }),
     "1d 00 00 00 3f 70 05"},
    {"EnvironmentWithoutRarityIsCommon",
     Encoded<RiftRescueConfigValuesProto>([](auto& m) { m.EnvConfig.emplace_back(); }), "22 00"},
    {"EnvironmentForNoRarity",
     Encoded<RiftRescueConfigValuesProto>([](auto& m) { m.EnvConfig.emplace_back().Rarity = RarityType::NoRarity; }),
     "22 02 08 04"},
    {"StraightEmitterIsItsTwoByteTag",
     Encoded<RiftRescueEmitterProto>([](auto& m)
                                     { m.SetStraightEmitter(RiftRescueEmitterProto::Types::StraightEmitter{}); }),
     "a2 01 00"},
    {"VolleysAndInterval",
     Encoded<RiftRescueEmitterProto>(
         [](auto& m)
         {
             m.VollyCount = 3;
             m.VollyInterval = 0.5f;
         }),
     "08 03 15 00 00 00 3f"},
    {"EmptyFaceOffWritesNothing", Encoded<FaceOffProto>([](auto&) {}), ""},
    {"EmptyHeroSideIsWritten", Encoded<FaceOffGameplayProto>([](auto& m) { m.HeroData.Mutable(); }), "0a 00"},
    {"EmptyHeroicChoiceWritesNothing", Encoded<HeroicChoiceProto>([](auto&) {}), ""},
    {"HeroicChoiceCategoryAndOptions",
     Encoded<HeroicChoiceProto>(
         [](auto& m)
         {
             m.Category = HeroicChoiceCategory::EMERGENCY;
             m.RefHcoChoices = {"a", ""};
         }),
     "08 01 32 01 61 32 00"},
};
INSTANTIATE_TEST_SUITE_P(MiniGames, GoldenRowTable, testing::ValuesIn(kMiniGameEncodings), GoldenRowName);

const DecodeRow kMiniGameDecodings[] = {
    {"NoRewardReadsAsNoCase", "",
     Decoded<RiftRescueProto>(
         [](const auto& m)
         {
             EXPECT_EQ(m.RewardTypeCase(), RiftRescueProto::RewardTypeOneofCase::None);
             EXPECT_EQ(m.RefCiRewardCharacter(), "");
             EXPECT_EQ(m.RefFacFaction(), "");
         })},
    {"LastRewardMemberWins", "0a 01 63 12 01 66",
     Decoded<RiftRescueProto>(
         [](const auto& m)
         {
             EXPECT_EQ(m.RewardTypeCase(), RiftRescueProto::RewardTypeOneofCase::RefFacFaction);
             EXPECT_EQ(m.RefCiRewardCharacter(), "");
         })},
    {"UnusedConfigFieldsAreSkipped", "08 01 12 01 61 1a 00 22 00",
     Decoded<RiftRescueConfigValuesProto>([](const auto& m) { EXPECT_EQ(Hex(m.ToByteArray()), "22 00"); })},
    {"StraightEmitterKeepsItsCase", "a2 01 00",
     Decoded<RiftRescueEmitterProto>(
         [](const auto& m)
         { EXPECT_EQ(m.EmitterTypeCase(), RiftRescueEmitterProto::EmitterTypeOneofCase::StraightEmitter); })},
    {"LastEmitterKindWins", "aa 01 02 08 03 b2 01 00",
     Decoded<RiftRescueEmitterProto>(
         [](const auto& m)
         {
             EXPECT_EQ(m.EmitterTypeCase(), RiftRescueEmitterProto::EmitterTypeOneofCase::ScatterEmitter);
             EXPECT_EQ(m.SpreadEmitter().ProjectilesToShoot, 0);
         })},
    {"EmptyHeroSideIsPresent", "0a 00",
     Decoded<FaceOffGameplayProto>(
         [](const auto& m)
         {
             EXPECT_TRUE(m.HeroData.HasValue());
             EXPECT_FALSE(m.VillainData.HasValue());
         })},
};
INSTANTIATE_TEST_SUITE_P(MiniGames, DecodeRowTable, testing::ValuesIn(kMiniGameDecodings), DecodeRowName);

// Character, encounter, place-of-use, faction and gear-category pools; factions; player leveling; progressives.
const GoldenRow kPoolEncodings[] = {
    {"EmptyPoolWritesNothing", Encoded<CharacterPoolProto>([](auto&) {}), ""},
    {"CharacterEntryVersionAndWeight",
     Encoded<CharacterPoolProto::Types::CharacterPoolEntry>(
         [](auto& m)
         {
             m.VersionTag = Ruvadi::Protos::Gmt::Combat::CharacterVersionTags::CCO_NPC;
             m.Weight = 3;
         }),
     "10 01 18 03"},
    {"PlacesOfUseFirstIsNotWritten",
     Encoded<PouEncounterPoolProto>(
         [](auto& m) { m.CategorySourcePriority = PouEncounterPoolProto::Types::CategorySourcePriority::POU; }),
     ""},
    {"PointsOfInterestFirst",
     Encoded<PouEncounterPoolProto>(
         [](auto& m) { m.CategorySourcePriority = PouEncounterPoolProto::Types::CategorySourcePriority::POI; }),
     "10 01"},
    {"NegativeWeightIsTenBytes", Encoded<EncounterPoolProto>([](auto& m) { m.Pool.emplace_back().Weight = -1; }),
     "0a 0b 10 ff ff ff ff ff ff ff ff ff 01"},
    {"LargestGearCategoryWeightIsFiveBytes",
     Encoded<GearCategoryPoolEntry>([](auto& m) { m.Weight = std::numeric_limits<std::uint32_t>::max(); }),
     "10 ff ff ff ff 0f"},
    {"GearCategoryEntriesAreField1",
     Encoded<GearCategoryPoolProto>([](auto& m)
                                    { m.GearCategoryPool.emplace_back().RefGcpGearCategory = std::string("g"); }),
     "0a 03 0a 01 67"},
    {"BlackFactionWritesNothing", Encoded<FactionProto>([](auto& m) { m.Color = 0; }), ""},
    {"NegativeColourIsTenBytes", Encoded<FactionProto>([](auto& m) { m.Color = -1; }),
     "28 ff ff ff ff ff ff ff ff ff 01"},
    {"EnemyFaction",
     Encoded<FactionProto>([](auto& m) { m.FactionRole = FactionProto::Types::FactionRole::PFR_ENEMY; }), "20 02"},
    {"FreeLevelWritesNothing", Encoded<PlayerLevelingProto::Types::LevelData>([](auto& m) { m.XpCost = 0; }), ""},
    {"EmptyLevelRewardIsWritten", Encoded<PlayerLevelingProto::Types::LevelData>([](auto& m) { m.Reward.Mutable(); }),
     "12 00"},
    {"ZeroIncreasingChanceIsWritten",
     Encoded<ProgressiveProto>([](auto& m) { m.MutableIncreasingChance().IncreaseChance = 0; }), "52 00"},
    {"StartingValueZeroIsNotWritten", Encoded<ProgressiveProto>([](auto& m) { m.StartingValue = 0; }), ""},
    {"RewardMembersTakeTwoByteTags",
     Encoded<ProgressiveProto>(
         [](auto& m)
         {
             m.StartingValue = 1;
             m.MutablePattern();
             m.MutableNestedBox();
         }),
     "28 01 5a 00 a2 01 00"},
    {"PrizeTag", Encoded<ProgressiveProto>([](auto& m) { m.MutablePrize(); }), "aa 01 00"},
};
INSTANTIATE_TEST_SUITE_P(Pools, GoldenRowTable, testing::ValuesIn(kPoolEncodings), GoldenRowName);

const DecodeRow kPoolDecodings[] = {
    {"AbsentPriorityIsPlacesOfUse", "",
     Decoded<PouEncounterPoolProto>(
         [](const auto& m)
         { EXPECT_EQ(m.CategorySourcePriority, PouEncounterPoolProto::Types::CategorySourcePriority::POU); })},
    {"UnnamedPriorityIsKept", "10 07",
     Decoded<PouEncounterPoolProto>(
         [](const auto& m)
         {
             EXPECT_EQ(static_cast<int>(m.CategorySourcePriority), 7);
             EXPECT_EQ(Hex(m.ToByteArray()), "10 07");
         })},
    {"NegativeWeightReadsBack", "0a 0b 10 ff ff ff ff ff ff ff ff ff 01",
     Decoded<EncounterPoolProto>([](const auto& m) { EXPECT_EQ(m.Pool.at(0).Weight, -1); })},
    {"SameReferenceTwiceIsTwoEntries", "0a 05 0a 01 65 10 01 0a 05 0a 01 65 10 02",
     Decoded<EncounterPoolProto>(
         [](const auto& m)
         {
             ASSERT_EQ(m.Pool.size(), 2u);
             EXPECT_EQ(m.Pool[0].Weight, 1);
             EXPECT_EQ(m.Pool[1].Weight, 2);
         })},
    {"EmptyLevelRewardIsPresent", "12 00",
     Decoded<PlayerLevelingProto::Types::LevelData>([](const auto& m) { EXPECT_TRUE(m.Reward.HasValue()); })},
    {"LastRuleWins", "5a 00 52 00",
     Decoded<ProgressiveProto>(
         [](const auto& m)
         { EXPECT_EQ(m.ProgressiveTypeCase(), ProgressiveProto::ProgressiveTypeOneofCase::IncreasingChance); })},
    {"NoRuleAndNoReward", "28 01",
     Decoded<ProgressiveProto>(
         [](const auto& m)
         {
             EXPECT_EQ(m.ProgressiveTypeCase(), ProgressiveProto::ProgressiveTypeOneofCase::None);
             EXPECT_EQ(m.RewardCase(), ProgressiveProto::RewardOneofCase::None);
         })},
};
INSTANTIATE_TEST_SUITE_P(Pools, DecodeRowTable, testing::ValuesIn(kPoolDecodings), DecodeRowName);

TEST(Progressive, TemplatesDifferingOnlyInTheirEmptyRuleAreNotEqual)
{
    ProgressiveProto increasing;
    increasing.MutableIncreasingChance();
    ProgressiveProto pattern;
    pattern.MutablePattern();
    EXPECT_NE(increasing, pattern);
}

// Experiments and vault items.
const GoldenRow kExperimentAndVaultEncodings[] = {
    {"CriteriaMapEntryWithEmptyValue",
     Encoded<ExperimentCondition::Types::PlayerCriteria>([](auto& m) { m.Attributes["k"]; }), "0a 05 0a 01 6b 12 00"},
    {"CellIdsArePacked",
     Encoded<ExperimentCondition>(
         [](auto& m) {
             m.S2CellIds = {1, 2};
         }),
     "0a 02 01 02"},
    {"UsableInVaultScreen", Encoded<VaultItemProto>([](auto& m) { m.UsableInVaultScreen = true; }), "90 03 01"},
    {"NotUsableInVaultScreenWritesNothing", Encoded<VaultItemProto>([](auto& m) { m.UsableInVaultScreen = false; }),
     ""},
    {"EpicUpgradeMaterial", Encoded<UpgradeMaterialProto>([](auto& m) { m.Rarity = UpgradeMaterialRarity::EPIC; }),
     "08 03"},
    {"ConsumableTagsArePacked",
     Encoded<ConsumeEffectListProto>(
         [](auto& m) {
             m.Tags = {ConsumableEffectTag::CONSUMABLE_AWAY_MISSION, ConsumableEffectTag::CONSUMABLE_IN_COMBAT};
         }),
     "12 02 00 02"},
};
INSTANTIATE_TEST_SUITE_P(ExperimentsAndVault, GoldenRowTable, testing::ValuesIn(kExperimentAndVaultEncodings),
                         GoldenRowName);

const DecodeRow kExperimentAndVaultDecodings[] = {
    {"UnpackedCellIdsRead", "08 01 08 02",
     Decoded<ExperimentCondition>(
         [](const auto& m)
         {
             const std::vector<std::int64_t> expected = {1, 2};
             EXPECT_EQ(m.S2CellIds, expected);
         })},
    {"ValueWithoutMemberHasNoCase", "",
     Decoded<::Value>([](const auto& m) { EXPECT_EQ(m.KindCase(), ::Value::KindOneofCase::None); })},
    {"LastItemKindWins", "52 00 62 00",
     Decoded<VaultItemProto>([](const auto& m)
                             { EXPECT_EQ(m.TypeCase(), VaultItemProto::TypeOneofCase::BeaconData); })},
};
INSTANTIATE_TEST_SUITE_P(ExperimentsAndVault, DecodeRowTable, testing::ValuesIn(kExperimentAndVaultDecodings),
                         DecodeRowName);

TEST(Experiment, ModificationOrderMatters)
{
    ExperimentProto forward;
    forward.Mods = {1, 2};
    ExperimentProto backward;
    backward.Mods = {2, 1};
    EXPECT_NE(forward, backward);
}

// Characters, upgrades, rarities, attributes, training tiers and accuracy ranges.
const GoldenRow kHeroEncodings[] = {
    {"TraitsArePacked",
     Encoded<CharacterInfoProto>(
         [](auto& m)
         {
             m.TraitsSet = {Ruvadi::Protos::Common::CharacterTrait::CT_CHEMICAL_ACCIDENT,
                            Ruvadi::Protos::Common::CharacterTrait::CT_COSMIC};
         }),
     "42 02 01 02"},
    {"SlotPercentagesArePacked", Encoded<CharacterUpgradesSlotStatsEntry>([](auto& m) { m.SlotPct = {1.0f}; }),
     "12 04 00 00 80 3f"},
    {"UpgradeSettingsWriteNothing", Encoded<UpgradesGlobalSettingsProto>([](auto&) {}), ""},
    {"RepeatedTierNamesKeepTheirOrder",
     Encoded<CharacterUpgradesDataProto>(
         [](auto& m) {
             m.RefUttpTiers = {"b", "a", "b"};
         }),
     "12 01 62 12 01 61 12 01 62"},
    {"OpaqueGreenIsTenBytes",
     Encoded<RarityDataProto>([](auto& m) { m.ColorRarity = static_cast<std::int32_t>(0xFF00FF00u); }),
     "08 80 fe 83 f8 ff ff ff ff ff 01"},
    {"TransparentBlackWritesNothing", Encoded<RarityDataProto>([](auto& m) { m.ColorRarity = 0; }), ""},
    {"CommonPairWritesNoType", Encoded<RarityMapProto::Types::RarityPair>([](auto& m) { m.Type = RarityType::Common; }),
     ""},
    {"ZeroAttributesWriteNothing", Encoded<HeroAttributesProto>([](auto&) {}), ""},
    {"NegativeAttributeIsTenBytes", Encoded<HeroAttributesProto>([](auto& m) { m.GeniusSkillpoints = -1; }),
     "28 ff ff ff ff ff ff ff ff ff 01"},
    {"EmptyAttributeReferenceIsWritten", Encoded<GearAttributeProto>([](auto& m) { m.SetRefGemightAttribute(""); }),
     "0a 00"},
    {"AttributePointsTakeATwoByteTag", Encoded<GearAttributeProto>([](auto& m) { m.AttributePoints = 1; }), "c8 01 01"},
    {"SortOrderTakesATwoByteTag",
     Encoded<TrainingNodeTierProto>(
         [](auto& m)
         {
             m.SortOrder = 1;
             m.TierIndex = 0;
         }),
     "f0 01 01"},
    {"EmptyTierEffectIsWritten", Encoded<TrainingNodeTierProto>([](auto& m) { m.TierEffect.Mutable(); }), "3a 00"},
    {"DefaultAbilityEffectIsWritten", Encoded<TierEffect>([](auto& m) { m.MutablePlayerAbility(); }), "0a 00"},
    {"UnknownGradeIsTenBytes", Encoded<AccuracyRangeProto>([](auto& m) { m.SuccessType = SuccessType::Unknown; }),
     "30 ff ff ff ff ff ff ff ff ff 01"},
    {"MissIsNotWritten", Encoded<AccuracyRangeProto>([](auto& m) { m.SuccessType = SuccessType::Miss; }), ""},
    {"ValidRangeIsAFixedFloat", Encoded<AccuracyRangeProto>([](auto& m) { m.ValidRange = 1.5f; }), "0d 00 00 c0 3f"},
    {"NegativeZeroRangeIsNotWritten", Encoded<AccuracyRangeProto>([](auto& m) { m.ValidRange = -0.0f; }), ""},
    {"EmptyFeedbackIsWritten", Encoded<AccuracyRangeProto>([](auto& m) { m.AccuracyFeedbackData.Mutable(); }), "12 00"},
};
INSTANTIATE_TEST_SUITE_P(Heroes, GoldenRowTable, testing::ValuesIn(kHeroEncodings), GoldenRowName);

const DecodeRow kHeroDecodings[] = {
    {"UnpackedTraitsRead", "40 01 40 02",
     Decoded<CharacterInfoProto>([](const auto& m) { EXPECT_EQ(m.TraitsSet.size(), 2u); })},
    {"UnusedHeroFieldsAreSkipped", "12 01 61 42 01 62 4a 01 63 6a 01 64 0a 01 65",
     Decoded<PlayableCharacterProto>([](const auto& m) { EXPECT_EQ(Hex(m.ToByteArray()), "0a 01 65"); })},
    {"UnusedUpgradeFieldIsSkipped", "0a 01 61 12 01 62",
     Decoded<CharacterUpgradesDataProto>([](const auto& m) { EXPECT_EQ(Hex(m.ToByteArray()), "12 01 62"); })},
    {"UpgradeSettingsSkipEveryField", "08 01 12 01 61",
     Decoded<UpgradesGlobalSettingsProto>(
         [](const auto& m)
         {
             EXPECT_EQ(m, UpgradesGlobalSettingsProto{});
             EXPECT_EQ(m.GetHashCode(), UpgradesGlobalSettingsProto{}.GetHashCode());
         })},
    {"UnnamedRarityIsKept", "08 09",
     Decoded<RarityMapProto::Types::RarityPair>([](const auto& m) { EXPECT_EQ(static_cast<int>(m.Type), 9); })},
    {"LastAttributeMemberWins", "0a 01 61 12 01 62",
     Decoded<GearAttributeProto>(
         [](const auto& m)
         {
             EXPECT_EQ(m.AttributeTypeCase(), GearAttributeProto::AttributeTypeOneofCase::RefGedurAttribute);
             EXPECT_EQ(m.RefGemightAttribute(), "");
         })},
    {"EmptyTierEffectIsPresentWithNoMember", "3a 00",
     Decoded<TrainingNodeTierProto>(
         [](const auto& m)
         {
             ASSERT_TRUE(m.TierEffect.HasValue());
             EXPECT_EQ(m.TierEffect->EffectCase(), TierEffect::EffectOneofCase::None);
         })},
    {"SameEffectMemberTwiceMerges", "0a 03 0a 01 61 0a 02 10 02",
     Decoded<TierEffect>(
         [](const auto& m)
         {
             EXPECT_EQ(m.PlayerAbility().RefCcoaAbilityId, "a");
             EXPECT_EQ(m.PlayerAbility().LevelDelta, 2);
         })},
    {"UnknownGradeReadsBack", "30 ff ff ff ff ff ff ff ff ff 01",
     Decoded<AccuracyRangeProto>([](const auto& m) { EXPECT_EQ(m.SuccessType, SuccessType::Unknown); })},
    {"EmptyFeedbackIsPresent", "12 00",
     Decoded<AccuracyRangeProto>([](const auto& m) { EXPECT_TRUE(m.AccuracyFeedbackData.HasValue()); })},
};
INSTANTIATE_TEST_SUITE_P(Heroes, DecodeRowTable, testing::ValuesIn(kHeroDecodings), DecodeRowName);

TEST(AccuracyRange, NaNRangesAreNeverEqual)
{
    AccuracyRangeProto range;
    range.ValidRange = std::numeric_limits<float>::quiet_NaN();
    const AccuracyRangeProto copy = range;
    EXPECT_NE(copy, range);
}

// The player avatar and its parts, colours, blend shapes, collectables and editor layout.
const GoldenRow kAvatarEncodings[] = {
    {"EmptyAvatarWritesNothing", Encoded<PlayerAvatar>([](auto&) {}), ""},
    {"ZeroBlendWeightIsStillAnEntry", Encoded<PlayerAvatar>([](auto& m) { m.BlendWeight.emplace_back(); }), "1a 00"},
    {"MaterialColourIsItsTag", Encoded<AvColorProto>([](auto& m) { m.SetMaterial(AvColorProto::Types::Material{}); }),
     "1a 00"},
    {"PartTypeAboveOneHundred", Encoded<AvPartProto>([](auto& m) { m.Type = AvPartProto::Types::Type::HAIR; }),
     "08 65"},
    {"ItemSourceTakesATwoByteTag", Encoded<AvatarCollectableProto>([](auto& m) { m.ItemSource.Mutable(); }),
     "a2 01 00"},
    {"FeetCamera",
     Encoded<AvatarUICategoryContainsEditor>(
         [](auto& m) { m.CameraState = AvatarUICategoryContainsEditor::Types::AvatarCameraState::FEET_CAMERA; }),
     "10 0b"},
    {"PartTypesArePacked",
     Encoded<PartPickerEditor>(
         [](auto& m) {
             m.PartTypes = {AvPartProto::Types::Type::LOWER_BODY, AvPartProto::Types::Type::UPPER_BODY};
         }),
     "0a 02 01 02"},
};
INSTANTIATE_TEST_SUITE_P(Avatar, GoldenRowTable, testing::ValuesIn(kAvatarEncodings), GoldenRowName);

const DecodeRow kAvatarDecodings[] = {
    {"ZeroBlendWeightKeepsTheListLength", "1a 00",
     Decoded<PlayerAvatar>([](const auto& m) { EXPECT_EQ(m.BlendWeight.size(), 1u); })},
    {"MaterialColourKeepsItsCase", "1a 00",
     Decoded<AvColorProto>([](const auto& m)
                           { EXPECT_EQ(m.ColorTypeCase(), AvColorProto::ColorTypeOneofCase::Material); })},
    {"MaterialColourSkipsItsFields", "1a 02 08 01",
     Decoded<AvColorProto>([](const auto& m) { EXPECT_EQ(Hex(m.ToByteArray()), "1a 00"); })},
    {"LaterColourKindWins", "12 02 08 01 1a 00",
     Decoded<AvColorProto>([](const auto& m)
                           { EXPECT_EQ(m.ColorTypeCase(), AvColorProto::ColorTypeOneofCase::Material); })},
    {"UnusedRandomizeFieldsAreSkipped", "08 01 10 01 28 01 30 05",
     Decoded<BlendShapeRandomizeSetting>([](const auto& m) { EXPECT_EQ(Hex(m.ToByteArray()), "28 01 30 05"); })},
    {"UnnamedPartTypeIsKept", "08 7f",
     Decoded<AvPartProto>([](const auto& m) { EXPECT_EQ(Hex(m.ToByteArray()), "08 7f"); })},
    {"UnusedCollectableFieldsAreSkipped", "60 01 7a 01 61 12 00",
     Decoded<AvatarCollectableProto>([](const auto& m) { EXPECT_EQ(Hex(m.ToByteArray()), "12 00"); })},
    {"LaterCollectableKindWins", "0a 00 12 00",
     Decoded<AvatarCollectableProto>(
         [](const auto& m) { EXPECT_EQ(m.CollectableCase(), AvatarCollectableProto::CollectableOneofCase::Color); })},
    {"UnpackedPartTypesRead", "08 01 08 02",
     Decoded<PartPickerEditor>([](const auto& m) { EXPECT_EQ(Hex(m.ToByteArray()), "0a 02 01 02"); })},
    {"UnusedColourPickerFieldIsSkipped", "08 01 10 07",
     Decoded<ColorPickerEditor>([](const auto& m)
                                { EXPECT_EQ(m.ColorCategory, AvColorProto::Types::Category::SKIN); })},
};
INSTANTIATE_TEST_SUITE_P(Avatar, DecodeRowTable, testing::ValuesIn(kAvatarDecodings), DecodeRowName);

TEST(PlayerAvatar, PartOrderMakesAvatarsDifferent)
{
    PlayerAvatar forward;
    forward.BodyPart = {"Hat", "Boots"};
    PlayerAvatar backward;
    backward.BodyPart = {"Boots", "Hat"};
    EXPECT_NE(forward, backward);
}

TEST(PlayerAvatar, MergingIntoACopyOfItselfDoublesEveryList)
{
    PlayerAvatar avatar;
    avatar.BodyPart = {"Hat"};
    avatar.BlendWeight.emplace_back().Percent = 40;
    avatar.MaterialColor.emplace_back().Index = 7;
    avatar.CollectableColor.emplace_back().ColorRef = "Red";
    PlayerAvatar merged = avatar;
    merged.MergeFrom(avatar);
    EXPECT_EQ(merged.BodyPart.size(), 2u);
    EXPECT_EQ(merged.BlendWeight.size(), 2u);
    EXPECT_EQ(merged.MaterialColor.size(), 2u);
    EXPECT_EQ(merged.CollectableColor.size(), 2u);
}

} // namespace
} // namespace Ruvadi::Protocol::TemplateTests
