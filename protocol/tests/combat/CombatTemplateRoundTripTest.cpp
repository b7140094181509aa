// Seeded round trips over every combat template message type: a random message encodes, decodes to an equal
// message with the same hash, and re-encodes to the same bytes; with special floats the bytes still round-trip.

#include "protocol/combat/Combatcore.msg.h"
#include "protocol/combat/CombatcoreBots.msg.h"
#include "protocol/combat/CombatcoreCharacter.msg.h"
#include "protocol/combat/CombatcoreConstants.msg.h"
#include "protocol/combat/CombatcoreEnumandstats.msg.h"
#include "protocol/combat/CombatcoreEquipables.msg.h"
#include "protocol/combat/CombatcoreFilter.msg.h"
#include "protocol/combat/CombatcoreObjectives.msg.h"
#include "protocol/combat/CombatcoreStatusEffects.msg.h"
#include "protocol/combat/CombatcoreTarget.msg.h"
#include "protocol/combat/CombatcoreUpgrades.msg.h"
#include "protocol/combat/PlayerRegenConfig.msg.h"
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

class CombatTemplateRoundTrip : public testing::TestWithParam<MessageType>
{
};

TEST_P(CombatTemplateRoundTrip, EncodesAndDecodesToAnEqualMessage)
{
    GetParam().RoundTrips();
}

const MessageType kMessageTypes[] = {
    {"CombatCoreDataProto", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::CombatCoreDataProto>},
    {"CombatCoreDataProto_CombatWaves",
     &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::CombatCoreDataProto::Types::CombatWaves>},
    {"CombatCoreDataProto_CombatRow",
     &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::CombatCoreDataProto::Types::CombatRow>},
    {"CombatCoreDataProto_ActorInfo",
     &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::CombatCoreDataProto::Types::ActorInfo>},
    {"CombatCoreDataProto_ActorHistoryData",
     &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::CombatCoreDataProto::Types::ActorHistoryData>},
    {"BossActorProto", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::BossActorProto>},
    {"EnvironmentProto", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::EnvironmentProto>},
    {"StunnedEffectData", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::StunnedEffectData>},
    {"BoundEffectData", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::BoundEffectData>},
    {"WeakenedEffectData", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::WeakenedEffectData>},
    {"EnhancedEffectData", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::EnhancedEffectData>},
    {"MegaboostedEffectData", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::MegaboostedEffectData>},
    {"ProtectedEffectData", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::ProtectedEffectData>},
    {"DodgingEffectData", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::DodgingEffectData>},
    {"BlockingEffectData", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::BlockingEffectData>},
    {"PiercingEffectData", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::PiercingEffectData>},
    {"RicochetEffectData", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::RicochetEffectData>},
    {"SplashEffectData", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::SplashEffectData>},
    {"SpawningConditional", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::SpawningConditional>},
    {"CinematicOptions", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::CinematicOptions>},
    {"MiscOptions", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::MiscOptions>},
    {"DisableCombo", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::DisableCombo>},
    {"CombatCinematicTriggerData", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::CombatCinematicTriggerData>},
    {"CombatCoreBots", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::CombatCoreBots>},
    {"CharacterLevelProto", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::CharacterLevelProto>},
    {"AvatarModel", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::AvatarModel>},
    {"RandomAvatarModel", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::RandomAvatarModel>},
    {"BotAllyWrapper", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::BotAllyWrapper>},
    {"SimpleStatModifier", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::SimpleStatModifier>},
    {"StatLock", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::StatLock>},
    {"StatModifier", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::StatModifier>},
    {"StatModifierTaskEntry", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::StatModifierTaskEntry>},
    {"GlobalStatModifier", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::GlobalStatModifier>},
    {"ActionTask", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::ActionTask>},
    {"MaxEnergyWrapper", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::MaxEnergyWrapper>},
    {"StartingEnergyWrapper", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::StartingEnergyWrapper>},
    {"ActionTaskWrapper", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::ActionTaskWrapper>},
    {"ActionAttack", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::ActionAttack>},
    {"ActionHeal", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::ActionHeal>},
    {"ActionStun", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::ActionStun>},
    {"ActionProcAdd", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::ActionProcAdd>},
    {"ActionProcAdd_Entry", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::ActionProcAdd::Types::Entry>},
    {"ActionAbilityEnergy", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::ActionAbilityEnergy>},
    {"ActionProcRemove", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::ActionProcRemove>},
    {"StatusAttribute", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::StatusAttribute>},
    {"PassiveAbility", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::PassiveAbility>},
    {"PassiveAbilityWrapper", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::PassiveAbilityWrapper>},
    {"ProcProto", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::ProcProto>},
    {"ProcHot", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::ProcHot>},
    {"ProcDot", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::ProcDot>},
    {"CharacterProto", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::CharacterProto>},
    {"CharacterProtoWrapper", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::CharacterProtoWrapper>},
    {"NonAvatarCharacterProto", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::NonAvatarCharacterProto>},
    {"PlayerAvatarProto", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::PlayerAvatarProto>},
    {"BotPresetProto", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::BotPresetProto>},
    {"PlayerVariant", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::PlayerVariant>},
    {"VersioningWrapper", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::VersioningWrapper>},
    {"CombatCoreCharacterVersion", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::CombatCoreCharacterVersion>},
    {"NPCVersion", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::NPCVersion>},
    {"AvatarVersion", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::AvatarVersion>},
    {"CollectibleVersion", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::CollectibleVersion>},
    {"EnergyStats", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::EnergyStats>},
    {"Action", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::Action>},
    {"CombatConstantsProto", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::CombatConstantsProto>},
    {"LevelNumber", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::LevelNumber>},
    {"LevelNumber_PerLevelNumber",
     &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::LevelNumber::Types::PerLevelNumber>},
    {"SynergyBonus", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::SynergyBonus>},
    {"SynergyBonusItem", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::SynergyBonusItem>},
    {"CombatCoreEquipable", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::CombatCoreEquipable>},
    {"PreCombatEffect", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::PreCombatEffect>},
    {"Filter", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::Filter>},
    {"Filter_TraitFilter", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::Filter::Types::TraitFilter>},
    {"Filter_NumberFilter", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::Filter::Types::NumberFilter>},
    {"Filter_ActorCheck", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::Filter::Types::ActorCheck>},
    {"FilterWrapper", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::FilterWrapper>},
    {"CombatObjective", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::CombatObjective>},
    {"CombatObjective_ObjectiveKillAll",
     &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::CombatObjective::Types::ObjectiveKillAll>},
    {"CombatObjective_ObjectiveUseAbility",
     &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::CombatObjective::Types::ObjectiveUseAbility>},
    {"CombatObjective_ObjectiveAndOr",
     &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::CombatObjective::Types::ObjectiveAndOr>},
    {"CombatCoreStatusEffectStunned",
     &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::CombatCoreStatusEffectStunned>},
    {"CombatCoreStatusEffectBound",
     &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::CombatCoreStatusEffectBound>},
    {"CombatCoreStatusEffectWeakened",
     &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::CombatCoreStatusEffectWeakened>},
    {"CombatCoreStatusEffectEnhanced",
     &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::CombatCoreStatusEffectEnhanced>},
    {"CombatCoreStatusEffectMegaBoosted",
     &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::CombatCoreStatusEffectMegaBoosted>},
    {"CombatCoreStatusEffectProtected",
     &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::CombatCoreStatusEffectProtected>},
    {"CombatCoreStatusEffectDodging",
     &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::CombatCoreStatusEffectDodging>},
    {"CombatCoreStatusEffectBlocking",
     &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::CombatCoreStatusEffectBlocking>},
    {"CombatCoreStatusEffectPiercing",
     &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::CombatCoreStatusEffectPiercing>},
    {"CombatCoreStatusEffectSplash",
     &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::CombatCoreStatusEffectSplash>},
    {"CombatCoreStatusEffectRicochet",
     &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::CombatCoreStatusEffectRicochet>},
    {"CombatCoreStatusEffect", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::CombatCoreStatusEffect>},
    {"OverridePercentPerLevel", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::OverridePercentPerLevel>},
    {"PercentForLevel", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::PercentForLevel>},
    {"OverridePercentAndTargetsPerLevel",
     &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::OverridePercentAndTargetsPerLevel>},
    {"OverridePercentAndTargetsPerLevel_PercentAndTargetPerLevel",
     &RoundTripsForEverySeed<
         ::Ruvadi::Protos::Gmt::Combat::OverridePercentAndTargetsPerLevel::Types::PercentAndTargetPerLevel>},
    {"ActionTarget", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::ActionTarget>},
    {"ActionTargetWrapper", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::ActionTargetWrapper>},
    {"UpgradesCombatStatData", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::UpgradesCombatStatData>},
    {"UpgradesCombatTierData", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::UpgradesCombatTierData>},
    {"UpgradesCombatTierEntry", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::UpgradesCombatTierEntry>},
    {"PlayerRegenConfigProto", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::PlayerRegenConfigProto>},
    {"PlayerRegenWalkingConfig", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::PlayerRegenWalkingConfig>},
    {"PlayerRegenTimeConfig", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::PlayerRegenTimeConfig>},
    {"RegenUpdateConfig", &RoundTripsForEverySeed<::Ruvadi::Protos::Gmt::Combat::RegenUpdateConfig>},
};
INSTANTIATE_TEST_SUITE_P(All, CombatTemplateRoundTrip, testing::ValuesIn(kMessageTypes),
                         [](const testing::TestParamInfo<MessageType>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Ruvadi::Protocol::TemplateTests
