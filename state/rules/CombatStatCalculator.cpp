/*
 * Turns the combat constants, a level and a caller's modifier into a combatant's figures: a level
 * factor is scaled by the team's share and the modifier, health and shields then take the
 * consumable boosts, and rounding comes last. Health and shields share one level curve, attack and
 * defense the other. The remaining functions stand apart from that chain: they read per-level
 * tables, copy out the waves and actors whose spawn condition holds, and fetch the player's stored
 * damage. No state is kept between calls apart from the log group.
 */
#include "state/rules/CombatStatCalculator.h"

#include "core/LogGroup.h"
#include "protocol/combat/Combatcore.msg.h"
#include "protocol/combat/CombatcoreConstants.msg.h"
#include "protocol/combat/CombatcoreStatusEffects.msg.h"
#include "protocol/core/PlayerProfile.msg.h"
#include "protocol/heroes/VaultItem.msg.h"
#include "state/api/IConditionalManager.h"
#include "state/api/IInventoryManager.h"
#include "state/rules/CombatMath.h"
#include "state/rules/ICharacterData.h"
#include "state/rules/LevelNumberHelper.h"

#include <cmath>

namespace Ruvadi::State::Rules
{
namespace
{

using Protos::Gmt::Combat::CombatConstantsProto;
using Effect = Protos::Common::EffectDataProto::EffectOneofCase;
using Spawn = Protos::Gmt::Combat::SpawningConditional::TypeOneofCase;

// The group is created on the first call and the static reference reuses it afterwards; C++ makes
// that initialization run once even when threads race to it.
const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log =
        Core::LogGroup::Create("manager.combat_stat_calculator", Core::LogLevel::Error);
    return s_log;
}

// base + perLevel x level ^ exponent, in double, narrowed to float: the one level factor of both curves.
float LevelFactor(float base, float perLevel, float exponent, int level)
{
    // Both operands are widened before the product, so the narrowing below is the only rounding to
    // float. Base 10, per-level 2, exponent 2 at level 3 give 10 + 2 x 9 = 28.
    const double factor =
        static_cast<double>(base) +
        static_cast<double>(perLevel) * CombatMath::Pow(static_cast<double>(level), static_cast<double>(exponent));
    return static_cast<float>(factor);
}

// Feeds both health and shields, which each take their own percentage of it; a change here moves
// both figures.
float HealthFactor(const CombatConstantsProto& k, int level)
{
    return LevelFactor(k.BaseMaxHP, k.MaxHPPerLevel, k.BaseMaxHPExponent, level);
}

float AttackFactor(const CombatConstantsProto& k, int level)
{
    return LevelFactor(k.AttkDefScoocher, k.AtkDefPerLevel, k.BaseAttkDefExponent, level);
}

// The pointer is only tested, never read: its presence alone decides the team.
float TeamPercent(const CombatConstantsProto& k, const ICharacterData* characterData)
{
    return characterData != nullptr ? k.BaseStatPctTeamA : k.BaseStatPctTeamB;
}

// Each matching effect of each equipped consumable adds its percent of the running value: boosts compound.
float ApplyBoosts(float value, const ICharacterData* characterData, Effect kind)
{
    // Enemies have no consumables to walk, and the loop below dereferences the pointer.
    if (characterData == nullptr)
        return value;
    for (const auto& item : characterData->PreCombatConsumablesEquipped())
    {
        if (item.TypeCase() != Protos::Gmt::VaultItemProto::TypeOneofCase::ConsumeEffects)
            continue;
        for (const auto& effect : item.ConsumeEffects().Effects)
        {
            if (effect.EffectCase() != kind)
                continue;
            // Any kind other than the health one is read as a shield increase, so a third kind
            // needs its own branch here. The two callers pass only these two.
            const float percent = kind == Effect::CharacterHealthIncrease
                                      ? effect.CharacterHealthIncrease().IncreasePercent
                                      : effect.CharacterShieldIncrease().IncreasePercent;
            // Two boosts of 10 percent take 1000 to 1100 and then to 1210, not 1200.
            value = value + (value * percent) / 100.0f;
        }
    }
    return value;
}

// Half to even on the value widened to double; a value that is not finite is a template fault, read saturated.
int Total(float value, const char* figure, int level)
{
    // The error is only reported; the conversion still runs and gives 0 for NaN and an end of the
    // int range for an infinity.
    if (!std::isfinite(value))
        Log().Error("{0} at level {1} is {2}; read as {3}", figure, level, value, CombatMath::RoundHalfEven(value));
    // Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    return CombatMath::RoundHalfEven(static_cast<double>(value));
}

// Spawning is the default: an absent field, an empty condition reference or an unset case all let
// the wave or actor in. Only an explicit false or a condition that does not hold keeps it out.
bool LetsSpawn(const Protocol::MessageField<Protos::Gmt::Combat::SpawningConditional>& field,
               const IConditionalManager& conditionalManager)
{
    if (!field.HasValue())
        return true;
    const auto& condition = field.Get();
    switch (condition.TypeCase())
    {
    case Spawn::ShouldSpawn:
        return condition.ShouldSpawn();
    case Spawn::RefCondToSpawn:
        return condition.RefCondToSpawn().empty() || conditionalManager.Holds(condition.RefCondToSpawn(), nullptr);
    default:
        return true;
    }
}

} // namespace

// Float products depend on their grouping, so the order of these factors is part of the result and
// differs from that of the shields. A factor of 1000, a health share of 0.5, a team share of 1 and
// a modifier of 1.5 give 750; a 10 percent boost makes it 825.
int CombatStatCalculator::GetTotalHealth(const CombatConstantsProto& constants, int charLevel,
                                         const ICharacterData* characterData, float hpMod)
{
    const float h = constants.PercentOfHPIsHealth * HealthFactor(constants, charLevel);
    const float b = (h * TeamPercent(constants, characterData)) * hpMod;
    return Total(ApplyBoosts(b, characterData, Effect::CharacterHealthIncrease), "health", charLevel);
}

// Here the modifier comes first and the shield share last; reordering to match the health formula
// could change the last bit and, near a tie, the rounded total.
int CombatStatCalculator::GetTotalShields(const CombatConstantsProto& constants, int charLevel,
                                          const ICharacterData* characterData, float shieldsMod)
{
    const float a = HealthFactor(constants, charLevel) * shieldsMod;
    const float b = (a * TeamPercent(constants, characterData)) * constants.PercentOfHPIsShields;
    return Total(ApplyBoosts(b, characterData, Effect::CharacterShieldIncrease), "shields", charLevel);
}

// No consumable boost applies to attack; characterData only selects the team share. The value
// stays unrounded for callers that calculate further.
float CombatStatCalculator::GetBaseAttack(int charLevel, const ICharacterData* characterData,
                                          const CombatConstantsProto& constants, float attackMod)
{
    return (TeamPercent(constants, characterData) * attackMod) * AttackFactor(constants, charLevel);
}

float CombatStatCalculator::GetBaseRangedAttack(int charLevel, const ICharacterData* characterData,
                                                const CombatConstantsProto& constants, float attackMod)
{
    return GetBaseAttack(charLevel, characterData, constants, attackMod);
}

// Defense runs on the attack curve, so only the modifier tells the two apart.
float CombatStatCalculator::GetBaseDefense(int charLevel, const ICharacterData* characterData,
                                           const CombatConstantsProto& constants, float defenseMod)
{
    return GetBaseAttack(charLevel, characterData, constants, defenseMod);
}

int CombatStatCalculator::GetTotalAttack(const CombatConstantsProto& constants, int charLevel,
                                         const ICharacterData* characterData, float attackMod)
{
    return Total(GetBaseAttack(charLevel, characterData, constants, attackMod), "attack", charLevel);
}

int CombatStatCalculator::GetTotalDefense(const CombatConstantsProto& constants, int charLevel,
                                          const ICharacterData* characterData, float defenseMod)
{
    return Total(GetBaseDefense(charLevel, characterData, constants, defenseMod), "defense", charLevel);
}

int CombatStatCalculator::GetValueForLevelNumber(const Protos::Gmt::Combat::LevelNumber* data, int level,
                                                 int defaultValue)
{
    return LevelNumberHelper::Get(data, level, defaultValue);
}

float CombatStatCalculator::GetPercentValueForLevel(const Protos::Gmt::Combat::OverridePercentPerLevel* data, int level,
                                                    float defaultValue)
{
    if (data == nullptr || data->PercentForLevel.empty())
        return defaultValue;
    const auto& entries = data->PercentForLevel;
    // The scan relies on entries in ascending level order. With levels 1, 5 and 10, level 7 stops
    // at 10 and takes the percent of 5. The test for index 0 keeps i - 1 from wrapping around.
    for (std::size_t i = 0; i < entries.size(); ++i)
    {
        if (entries[i].Level == level)
            return entries[i].Percent;
        if (entries[i].Level > level)
            return entries[i == 0 ? 0 : i - 1].Percent;
    }
    return entries.back().Percent;
}

std::pair<float, int> CombatStatCalculator::GetPercentAndTargetValueForLevel(
    const Protos::Gmt::Combat::OverridePercentAndTargetsPerLevel* data, int level, std::pair<float, int> defaultValue)
{
    // No exact entry keeps the default pair: the fight then uses the constants' ricochet numbers.
    if (data == nullptr || data->PercentAndTargetsPerLevel.size() < 2)
        return defaultValue;
    // Unlike the percent lookup there is no fallback to a lower entry: with levels 1 and 5, level
    // 3 gives the default pair.
    for (const auto& entry : data->PercentAndTargetsPerLevel)
        if (entry.Level == level)
            return {entry.Percent, entry.MaxtargetCount};
    return defaultValue;
}

std::vector<Protos::Gmt::Combat::CombatCoreDataProto_CombatWaves>
CombatStatCalculator::GetCorrectTeamB(const Protos::Gmt::Combat::CombatCoreDataProto& coreDataProto,
                                      const IConditionalManager& conditionalManager)
{
    std::vector<Protos::Gmt::Combat::CombatCoreDataProto_CombatWaves> waves;
    for (const auto& wave : coreDataProto.TeamB)
    {
        if (!LetsSpawn(wave.ShouldSpawn, conditionalManager))
            continue;
        auto copy = wave;
        for (auto& row : copy.Rows)
        {
            // From the last actor to the first, so a removal leaves the positions still to visit in place.
            for (std::size_t i = row.Actor.size(); i-- > 0;)
            {
                auto& actor = row.Actor[i];
                // Only the two damage figures are carried over; anything else in the template's
                // history is dropped. An actor without a history still gets a new one.
                Protos::Gmt::Combat::CombatCoreDataProto_ActorHistoryData history;
                if (actor.ActorHistoryData.HasValue())
                {
                    history.HealthDamage = actor.ActorHistoryData.Get().HealthDamage;
                    history.ShieldDamage = actor.ActorHistoryData.Get().ShieldDamage;
                }
                actor.ActorHistoryData = std::move(history);
                // This must stay the last use of actor, since erasing invalidates the reference.
                if (!LetsSpawn(actor.ShouldSpawn, conditionalManager))
                    row.Actor.erase(row.Actor.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
        // A wave is kept even when all its actors were removed, so rows may be empty.
        waves.push_back(std::move(copy));
    }
    return waves;
}

PersistentCombatData CombatStatCalculator::GetPlayerDamageHistory(const IInventoryManager& inventory)
{
    PersistentCombatData damage;
    // The profile is looked up under the fixed key "true"; a null result leaves the damage as it
    // was constructed.
    if (const auto* profile = inventory.Get<Protos::PlayerProfileProto>("true"))
    {
        damage.health_damage = profile->HealthDamage;
        damage.shield_damage = profile->ShieldsDamage;
    }
    return damage;
}

} // namespace Ruvadi::State::Rules
