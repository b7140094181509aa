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
#include "protocol/tests/WireTest.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace Ruvadi::Protocol::TemplateTests
{
namespace
{

using namespace ::Ruvadi::Protocol::Tests;

// Runs the shared seeded round-trip test over the combat template message types. Each listed type
// becomes one RoundTripRow holding a pointer to CheckRoundTrip for that type, and the test body in
// WireTest.cpp calls it with seeds 1 to 24. A seed is used twice per type, once with the default
// filler options and once with special floats switched on, so a failure can be repeated from the
// type name and the seed in the trace. Raising this number lengthens the run of each listed type
// in proportion.
constexpr std::uint64_t kSeeds = 24;

// The list is kept by hand, so a new message type gets its own row only when it is added here.
// Nested types such as CombatRow have their own entries, which makes a failure point at the
// smallest type that shows it. A type may appear only once: the test name comes from its full
// schema name with dots turned into underscores, and GoogleTest refuses duplicate parameter names.
// The fixture and its test body live in the Tests namespace, reached here through the using
// directive; this statement supplies the rows and no new test code.
INSTANTIATE_TEST_SUITE_P(
    CombatTemplates, RoundTripTable,
    testing::ValuesIn(
        RoundTripRows<
            ::Ruvadi::Protos::Gmt::Combat::CombatCoreDataProto,
            ::Ruvadi::Protos::Gmt::Combat::CombatCoreDataProto::Types::CombatWaves,
            ::Ruvadi::Protos::Gmt::Combat::CombatCoreDataProto::Types::CombatRow,
            ::Ruvadi::Protos::Gmt::Combat::CombatCoreDataProto::Types::ActorInfo,
            ::Ruvadi::Protos::Gmt::Combat::CombatCoreDataProto::Types::ActorHistoryData,
            ::Ruvadi::Protos::Gmt::Combat::BossActorProto, ::Ruvadi::Protos::Gmt::Combat::EnvironmentProto,
            ::Ruvadi::Protos::Gmt::Combat::StunnedEffectData, ::Ruvadi::Protos::Gmt::Combat::BoundEffectData,
            ::Ruvadi::Protos::Gmt::Combat::WeakenedEffectData, ::Ruvadi::Protos::Gmt::Combat::EnhancedEffectData,
            ::Ruvadi::Protos::Gmt::Combat::MegaboostedEffectData, ::Ruvadi::Protos::Gmt::Combat::ProtectedEffectData,
            ::Ruvadi::Protos::Gmt::Combat::DodgingEffectData, ::Ruvadi::Protos::Gmt::Combat::BlockingEffectData,
            ::Ruvadi::Protos::Gmt::Combat::PiercingEffectData, ::Ruvadi::Protos::Gmt::Combat::RicochetEffectData,
            ::Ruvadi::Protos::Gmt::Combat::SplashEffectData, ::Ruvadi::Protos::Gmt::Combat::SpawningConditional,
            ::Ruvadi::Protos::Gmt::Combat::CinematicOptions, ::Ruvadi::Protos::Gmt::Combat::MiscOptions,
            ::Ruvadi::Protos::Gmt::Combat::DisableCombo, ::Ruvadi::Protos::Gmt::Combat::CombatCinematicTriggerData,
            ::Ruvadi::Protos::Gmt::Combat::CombatCoreBots, ::Ruvadi::Protos::Gmt::Combat::CharacterLevelProto,
            ::Ruvadi::Protos::Gmt::Combat::AvatarModel, ::Ruvadi::Protos::Gmt::Combat::RandomAvatarModel,
            ::Ruvadi::Protos::Gmt::Combat::BotAllyWrapper, ::Ruvadi::Protos::Gmt::Combat::SimpleStatModifier,
            ::Ruvadi::Protos::Gmt::Combat::StatLock, ::Ruvadi::Protos::Gmt::Combat::StatModifier,
            ::Ruvadi::Protos::Gmt::Combat::StatModifierTaskEntry, ::Ruvadi::Protos::Gmt::Combat::GlobalStatModifier,
            ::Ruvadi::Protos::Gmt::Combat::ActionTask, ::Ruvadi::Protos::Gmt::Combat::MaxEnergyWrapper,
            ::Ruvadi::Protos::Gmt::Combat::StartingEnergyWrapper, ::Ruvadi::Protos::Gmt::Combat::ActionTaskWrapper,
            ::Ruvadi::Protos::Gmt::Combat::ActionAttack, ::Ruvadi::Protos::Gmt::Combat::ActionHeal,
            ::Ruvadi::Protos::Gmt::Combat::ActionStun, ::Ruvadi::Protos::Gmt::Combat::ActionProcAdd,
            ::Ruvadi::Protos::Gmt::Combat::ActionProcAdd::Types::Entry,
            ::Ruvadi::Protos::Gmt::Combat::ActionAbilityEnergy, ::Ruvadi::Protos::Gmt::Combat::ActionProcRemove,
            ::Ruvadi::Protos::Gmt::Combat::StatusAttribute, ::Ruvadi::Protos::Gmt::Combat::PassiveAbility,
            ::Ruvadi::Protos::Gmt::Combat::PassiveAbilityWrapper, ::Ruvadi::Protos::Gmt::Combat::ProcProto,
            ::Ruvadi::Protos::Gmt::Combat::ProcHot, ::Ruvadi::Protos::Gmt::Combat::ProcDot,
            ::Ruvadi::Protos::Gmt::Combat::CharacterProto, ::Ruvadi::Protos::Gmt::Combat::CharacterProtoWrapper,
            ::Ruvadi::Protos::Gmt::Combat::NonAvatarCharacterProto, ::Ruvadi::Protos::Gmt::Combat::PlayerAvatarProto,
            ::Ruvadi::Protos::Gmt::Combat::BotPresetProto, ::Ruvadi::Protos::Gmt::Combat::PlayerVariant,
            ::Ruvadi::Protos::Gmt::Combat::VersioningWrapper, ::Ruvadi::Protos::Gmt::Combat::CombatCoreCharacterVersion,
            ::Ruvadi::Protos::Gmt::Combat::NPCVersion, ::Ruvadi::Protos::Gmt::Combat::AvatarVersion,
            ::Ruvadi::Protos::Gmt::Combat::CollectibleVersion, ::Ruvadi::Protos::Gmt::Combat::EnergyStats,
            ::Ruvadi::Protos::Gmt::Combat::Action, ::Ruvadi::Protos::Gmt::Combat::CombatConstantsProto,
            ::Ruvadi::Protos::Gmt::Combat::LevelNumber,
            ::Ruvadi::Protos::Gmt::Combat::LevelNumber::Types::PerLevelNumber,
            ::Ruvadi::Protos::Gmt::Combat::SynergyBonus, ::Ruvadi::Protos::Gmt::Combat::SynergyBonusItem,
            ::Ruvadi::Protos::Gmt::Combat::CombatCoreEquipable, ::Ruvadi::Protos::Gmt::Combat::PreCombatEffect,
            ::Ruvadi::Protos::Gmt::Combat::Filter, ::Ruvadi::Protos::Gmt::Combat::Filter::Types::TraitFilter,
            ::Ruvadi::Protos::Gmt::Combat::Filter::Types::NumberFilter,
            ::Ruvadi::Protos::Gmt::Combat::Filter::Types::ActorCheck, ::Ruvadi::Protos::Gmt::Combat::FilterWrapper,
            ::Ruvadi::Protos::Gmt::Combat::CombatObjective,
            ::Ruvadi::Protos::Gmt::Combat::CombatObjective::Types::ObjectiveKillAll,
            ::Ruvadi::Protos::Gmt::Combat::CombatObjective::Types::ObjectiveUseAbility,
            ::Ruvadi::Protos::Gmt::Combat::CombatObjective::Types::ObjectiveAndOr,
            ::Ruvadi::Protos::Gmt::Combat::CombatCoreStatusEffectStunned,
            ::Ruvadi::Protos::Gmt::Combat::CombatCoreStatusEffectBound,
            ::Ruvadi::Protos::Gmt::Combat::CombatCoreStatusEffectWeakened,
            ::Ruvadi::Protos::Gmt::Combat::CombatCoreStatusEffectEnhanced,
            ::Ruvadi::Protos::Gmt::Combat::CombatCoreStatusEffectMegaBoosted,
            ::Ruvadi::Protos::Gmt::Combat::CombatCoreStatusEffectProtected,
            ::Ruvadi::Protos::Gmt::Combat::CombatCoreStatusEffectDodging,
            ::Ruvadi::Protos::Gmt::Combat::CombatCoreStatusEffectBlocking,
            ::Ruvadi::Protos::Gmt::Combat::CombatCoreStatusEffectPiercing,
            ::Ruvadi::Protos::Gmt::Combat::CombatCoreStatusEffectSplash,
            ::Ruvadi::Protos::Gmt::Combat::CombatCoreStatusEffectRicochet,
            ::Ruvadi::Protos::Gmt::Combat::CombatCoreStatusEffect,
            ::Ruvadi::Protos::Gmt::Combat::OverridePercentPerLevel, ::Ruvadi::Protos::Gmt::Combat::PercentForLevel,
            ::Ruvadi::Protos::Gmt::Combat::OverridePercentAndTargetsPerLevel,
            ::Ruvadi::Protos::Gmt::Combat::OverridePercentAndTargetsPerLevel::Types::PercentAndTargetPerLevel,
            ::Ruvadi::Protos::Gmt::Combat::ActionTarget, ::Ruvadi::Protos::Gmt::Combat::ActionTargetWrapper,
            ::Ruvadi::Protos::Gmt::Combat::UpgradesCombatStatData,
            ::Ruvadi::Protos::Gmt::Combat::UpgradesCombatTierData,
            ::Ruvadi::Protos::Gmt::Combat::UpgradesCombatTierEntry,
            ::Ruvadi::Protos::Gmt::Combat::PlayerRegenConfigProto,
            ::Ruvadi::Protos::Gmt::Combat::PlayerRegenWalkingConfig,
            ::Ruvadi::Protos::Gmt::Combat::PlayerRegenTimeConfig, ::Ruvadi::Protos::Gmt::Combat::RegenUpdateConfig>(
            kSeeds)),
    RoundTripRowName);

} // namespace
} // namespace Ruvadi::Protocol::TemplateTests
