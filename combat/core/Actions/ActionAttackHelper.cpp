/*
 * Resolves an attack into one result per hit and files the results with the session. DoAction
 * calls PerformAttackCalculation for the main target, which rolls the defences, computes the
 * damage, splits it into hits and then calls itself for splash and ricochet targets, whose results
 * join the same list. The rolls share one generator, so adding, dropping or reordering one changes
 * what is drawn after it. A bounce chain keeps its remaining count in the Session's
 * RicochetTargetsLeft. content.owner and content.session must be set.
 */
#include "combat/core/Actions/ActionAttackHelper.h"

#include "combat/core/Actions/ActionTargetHelper.h"
#include "combat/core/Actions/IActionRules.h"
#include "combat/core/Actor.h"
#include "combat/core/Character.h"
#include "combat/core/CoreEvents.h"
#include "combat/core/IActorState.h"
#include "combat/core/ProcInstance.h"
#include "combat/core/Result.h"
#include "combat/core/ResultHelper.h"
#include "combat/core/Session.h"
#include "combat/core/SessionRunner.h"
#include "protocol/combat/CombatcoreConstants.msg.h"
#include "state/rules/CombatMath.h"
#include "state/rules/CombatStatCalculator.h"
#include "state/rules/LevelNumberHelper.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace Ruvadi::Combat::Core::Actions
{

namespace
{

using Stat = Gmt::CCOCharacterStats;
using Outcome = Gmt::CCOOutcome;
using Task = Gmt::CCOTaskType;
using Expiration = Gmt::ProcProto::Types::CCOProcExpiration;
using EffectCase = Gmt::CombatCoreStatusEffect::StatusEffectTypeOneofCase;
using AttributeCase = Gmt::StatusAttribute::AttributeTypeOneofCase;
using CalculationType = ActionAttackHelper::CalculationType;
using Results = ActionAttackHelper::Results;

// Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. Damage and status shares both
// pass through here, so changing it shifts amounts across the whole calculation.
int Round(double value)
{
    return State::Rules::CombatMath::RoundHalfEven(value);
}

// The search stops at the first attribute of the kind, so a second splash or ricochet attribute on
// the same action has no effect. The pointer looks into content.data, which must outlive its use;
// null means no data or no match.
const Gmt::StatusAttribute* FirstAttribute(const ActionContent& content, AttributeCase kind)
{
    if (content.data == nullptr)
        return nullptr;
    for (const auto& attribute : content.data->StatusAttribute)
        if (attribute.AttributeTypeCase() == kind)
            return &attribute;
    return nullptr;
}

// Null when the selected index lies outside the actor's characters, so callers need a fallback:
// level 0, no combo multiplier or no faction bonus.
Character* Selected(const Actor& actor)
{
    const int selected = actor.GetSelectedCharacter();
    return selected >= 0 && selected < actor.GetNumberOfCharacters() ? &actor.CharacterAt(selected) : nullptr;
}

// The number returned is the selected character's own level, and only for the two abilities and
// the passive one. Any other task gets 0, so the splash and piercing lookups that use it are made
// at level 0 for basic attacks.
int AbilityLevel(const Actor& actor, Task task)
{
    if (task != Task::CCO_TASK_ABILITY_01 && task != Task::CCO_TASK_ABILITY_02 &&
        task != Task::CCO_TASK_PASSIVE_ABILITY)
        return 0;
    const Character* character = Selected(actor);
    return character != nullptr ? character->CharacterLevel() : 0;
}

// The effect of the kind is attached and still counts at least one turn.
bool Active(const Actor& actor, EffectCase kind)
{
    // Only one kind can be attached at a time, since StatusEffects is a oneof. A kind with a
    // TurnCount of 0 is still attached but no longer counts.
    const auto& effect = actor.StatusEffects;
    if (effect.StatusEffectTypeCase() != kind)
        return false;
    switch (kind)
    {
    case EffectCase::EffectWeakened:
        return effect.EffectWeakened().TurnCount >= 1;
    case EffectCase::EffectEnhanced:
        return effect.EffectEnhanced().TurnCount >= 1;
    case EffectCase::EffectMegaboosted:
        return effect.EffectMegaboosted().TurnCount >= 1;
    case EffectCase::EffectProtected:
        return effect.EffectProtected().TurnCount >= 1;
    case EffectCase::EffectDodging:
        return effect.EffectDodging().TurnCount >= 1;
    case EffectCase::EffectBlocking:
        return effect.EffectBlocking().TurnCount >= 1;
    default:
        return false;
    }
}

// Does nothing without a session or a rules object. result may be null: a block that only reduces
// the damage is reported before its hit results exist.
void RaiseTrigger(SessionRunner& session, Actor& actor, Expiration trigger, Result* result)
{
    Session* owner = session.Owner();
    if (owner != nullptr && owner->ActionRules() != nullptr)
        owner->ActionRules()->OnTrigger(actor, trigger, result);
}

// One result per hit with the one outcome, each followed by the target's trigger.
Results Avoided(const ActionContent& content, IActorState& target, int hitCount, Outcome outcome, Expiration trigger)
{
    // Neither damage nor shield damage is set on these results. Each result is stored before its
    // trigger runs, and an avoided attack of three hits raises the trigger three times.
    Results out;
    for (int hit = 0; hit < hitCount; ++hit)
    {
        auto result =
            ResultHelper::NewResult(*content.owner, target, content.taskType, content.char_level, content.combo);
        result->Outcome = {outcome};
        out.push_back(result);
        RaiseTrigger(*content.session, target.GetActor(), trigger, result.get());
    }
    return out;
}

int LimitValue(const ActionContent& content)
{
    const Gmt::LevelNumber* limit =
        content.data != nullptr && content.data->Limit.HasValue() ? &content.data->Limit.Get() : nullptr;
    return State::Rules::LevelNumberHelper::Get(limit, content.ability_level, 0);
}

const Gmt::ActionTarget* InlineTarget(const Gmt::ActionTargetWrapper& wrapper)
{
    return wrapper.TargetTypeCase() == Gmt::ActionTargetWrapper::TargetTypeOneofCase::ActionTarget
               ? &wrapper.ActionTarget()
               : nullptr;
}

// The steps of one attack below run in this order, and the order of their rolls is part of the fight's replay:
// dodge, critical hit, block, then one shield-pierce roll per hit on a shielded target.

// Step 1. The dodge roll is always drawn, even when a proc, a debug switch or the dodging status decides anyway.
bool Dodges(IActorState& target, const SessionRunner& session, CombatRNG& rng)
{
    Actor& targetActor = target.GetActor();
    // Kept apart from the chain below, where a true operand stops evaluation: a roll placed after
    // the procs would be skipped when one of them applies, and the later rolls would shift.
    const bool rolled = ResultHelper::CheckSideOutcome(targetActor, Stat::CCO_CS_DODGE_CHANCE_PCT, rng);
    return rolled || target.HasProc(Gmt::CCOProcType::CCO_PT_DODGE_ONCE) ||
           target.HasProc(Gmt::CCOProcType::CCO_PT_DODGE_TURN) || session.AlwaysDodge ||
           Active(targetActor, EffectCase::EffectDodging);
}

// Step 3. Splash and ricochet hits deal a share of the damage.
float ExtraTargetScale(const ActionContent& content, const Actor& attacker, CalculationType calculationType)
{
    if (calculationType == CalculationType::Splash)
        return ActionAttackHelper::CalculateSplashPercent(content, attacker);
    if (calculationType == CalculationType::Ricochet)
        return ActionAttackHelper::CalculateRicochetPercent(content, attacker);
    return 1.0f;
}

// Step 4. The attacker's attack after its own weakened, enhanced and megaboosted statuses.
int EffectiveAttack(const ActionContent& content, const Actor& attacker, const Gmt::CombatConstantsProto& constants)
{
    // CCO_TASK_ATTACK alone uses Attack(); abilities, swipes and every other task use
    // RangedAttack().
    const int attack = content.taskType == Task::CCO_TASK_ATTACK ? attacker.Attack() : attacker.RangedAttack();
    const float attackValue = static_cast<float>(attack);
    // Active compares with the single attached kind, so at most one of the three shares is
    // non-zero. With an attack of 200 and a WeakenPercentage of 0.25, the share is 50 and the
    // result 150.
    const int weakened =
        Active(attacker, EffectCase::EffectWeakened) ? Round(constants.WeakenPercentage * attackValue) : 0;
    const int enhanced =
        Active(attacker, EffectCase::EffectEnhanced) ? Round(constants.EnhancePercentage * attackValue) : 0;
    const int megaboosted =
        Active(attacker, EffectCase::EffectMegaboosted) ? Round(constants.MegaboostedPercentage * attackValue) : 0;
    return State::Rules::CombatMath::WrapAdd(
        State::Rules::CombatMath::WrapAdd(State::Rules::CombatMath::WrapSub(attack, weakened), enhanced), megaboosted);
}

// Step 5. The defender's defense after its statuses; its enhance and megaboost are taken of the effective attack.
int EffectiveDefense(const Actor& targetActor, int effectiveAttack)
{
    const int defense = targetActor.Defense();
    const float attackValue = static_cast<float>(effectiveAttack);
    // Only the weakened share depends on the defense. With defense 100, effective attack 300 and
    // an EnhancePercent of 0.1, the target gains 30 and ends at 130. The percentages come from the
    // target actor, not from the fight's constants.
    const int weakened = Active(targetActor, EffectCase::EffectWeakened)
                             ? Round(targetActor.WeakenPercent * static_cast<float>(defense))
                             : 0;
    const int enhanced =
        Active(targetActor, EffectCase::EffectEnhanced) ? Round(targetActor.EnhancePercent * attackValue) : 0;
    const int megaboosted =
        Active(targetActor, EffectCase::EffectMegaboosted) ? Round(targetActor.MegaBoostedPercent * attackValue) : 0;
    return State::Rules::CombatMath::WrapAdd(
        State::Rules::CombatMath::WrapAdd(State::Rules::CombatMath::WrapSub(defense, weakened), enhanced), megaboosted);
}

// Step 7. The two abilities add their damage bonus; the primary attack of a combo takes the combo's multiplier.
float WithTaskBonusOrCombo(float damage, const ActionContent& content, const Actor& attacker,
                           const Character* attackerCharacter)
{
    // The bonus is in whole percents: 25 turns 200 into 250. Returning here also keeps the combo
    // multiplier away from the abilities.
    if (content.taskType == Task::CCO_TASK_ABILITY_02)
        return damage + damage * static_cast<float>(attacker.Get(Stat::CCO_CS_OB_DAMAGE_BONUS_PCT, false, -1)) / 100.0f;
    if (content.taskType == Task::CCO_TASK_ABILITY_01)
        return damage +
               damage * static_cast<float>(attacker.Get(Stat::CCO_CS_ABILITY_DAMAGE_BONUS_PCT, false, -1)) / 100.0f;
    if (attackerCharacter == nullptr || attackerCharacter->VersionData() == nullptr ||
        attackerCharacter->VersionData()->ComboMultipler.empty() || content.combo == 1 || !attacker.PrimaryAttack())
        return damage;
    // A combo outside the table (a bot's count grows without end) leaves the damage unchanged.
    const auto& table = attackerCharacter->VersionData()->ComboMultipler;
    // The table starts at the second attack of a combo: combo 2 reads entry 0. An entry of 150
    // multiplies the damage by 1.5. A combo of 0 gives index -2 and is turned away by the range
    // check.
    const int index = State::Rules::CombatMath::WrapSub(content.combo, 2);
    if (index < 0 || index >= static_cast<int>(table.size()))
        return damage;
    return damage * (static_cast<float>(table[static_cast<std::size_t>(index)]) / 100.0f);
}

// Step 8. The faction bonus applies once however many of the target's traits match.
float WithFactionBonus(float damage, const Character* attackerCharacter, const Character* targetCharacter,
                       const Gmt::CombatConstantsProto& constants)
{
    if (attackerCharacter == nullptr || attackerCharacter->VersionData() == nullptr || targetCharacter == nullptr ||
        targetCharacter->VersionData() == nullptr)
        return damage;
    const auto& bonus = attackerCharacter->VersionData()->FactionBonus;
    const auto& traits = targetCharacter->VersionData()->CharacterTraits;
    const bool matches = std::any_of(traits.begin(), traits.end(),
                                     [&](Gmt::CombatTraits trait)
                                     { return std::find(bonus.begin(), bonus.end(), trait) != bonus.end(); });
    if (!matches)
        return damage;
    // The bonus is cut to a whole number before it is added: 105 damage at 0.25 gives 26.25, so 26
    // is added and the result is 131.
    return damage + static_cast<float>(State::Rules::CombatMath::TruncToInt(damage * constants.FactionBonusPercentage));
}

// Step 10. The block roll is always drawn, even when a proc or a debug switch decides anyway.
bool Blocks(IActorState& target, const SessionRunner& session, CombatRNG& rng)
{
    const bool rolled = ResultHelper::CheckSideOutcome(target.GetActor(), Stat::CCO_CS_BLOCK_CHANCE_PCT, rng);
    return rolled || target.HasProc(Gmt::CCOProcType::CCO_PT_BLOCK_ONCE) ||
           target.HasProc(Gmt::CCOProcType::CCO_PT_BLOCK_TURN) || session.AlwaysBlock;
}

// Step 11. The debug switches and the protected status override the amount.
float WithOverrides(float damage, const SessionRunner& session, const Actor& attacker, IActorState& target)
{
    const Actor& targetActor = target.GetActor();
    // Later lines win. The one-shot amount replaces the zero of IsDamageDisabled, and the
    // protected status in turn replaces the one-shot amount with zero. The dodge, critical and
    // block rolls are already drawn by now, so these switches do not disturb them.
    float amount = session.IsDamageDisabled ? 0.0f : damage;
    if (attacker.Team() == Gmt::CombatTeam::CCO_T_TEAMA &&
        targetActor.Team() == Gmt::CombatTeam::CCO_T_ENEMIES_OR_TEAMB && session.OneShotKillForPlayer)
        amount = static_cast<float>(State::Rules::CombatMath::WrapAdd(target.Health(), target.Shield()));
    if (targetActor.Team() == Gmt::CombatTeam::CCO_T_TEAMA && session.PlayerNoDamage)
        amount = 0.0f;
    if (Active(targetActor, EffectCase::EffectProtected))
        amount = 0.0f;
    return amount;
}

// The amounts of step 13 that the shield and the health of the target are hit with.
struct DamageBases
{
    float Shield;
    float Health;
};

// Step 13. The avatar's attacks weigh shield and health by the constants of its primary or secondary attack.
DamageBases ShieldAndHealthBases(float damage, const ActionContent& content, const Actor& attacker,
                                 const Character* attackerCharacter, const Gmt::CombatConstantsProto& constants)
{
    float primaryShield = damage;
    float secondaryShield = damage;
    float primaryHealth = damage;
    float secondaryHealth = damage;
    if (attackerCharacter != nullptr && attackerCharacter->CharacterType() == Character::CharacterTypeCase::Avatar)
    {
        if (content.taskType == Task::CCO_TASK_ATTACK || content.taskType == Task::CCO_TASK_SWIPE_ATTACK)
        {
            primaryShield = damage * constants.PrimaryShieldAtkBonus;
            primaryHealth = damage * constants.PrimaryHealthAtkBonus;
        }
        else if (content.taskType == Task::CCO_TASK_SECONDARY_ATTACK)
        {
            secondaryShield = damage * constants.SecondaryShieldAtkBonus;
            secondaryHealth = damage * constants.SecondaryHealthAtkBonus;
        }
    }
    // The pair is chosen by PrimaryAttack(), not by the task. For a primary avatar attack of 100
    // with bonuses of 1.5 for shields and 0.5 for health, the bases are 150 and 50.
    const bool primary = attacker.PrimaryAttack();
    return {primary ? primaryShield : secondaryShield, primary ? primaryHealth : secondaryHealth};
}

// What one hit does to a shield and what it carries on to the health.
struct ShieldHit
{
    int ShieldDamage = 0;
    float Carry = 0.0f;
    std::optional<Outcome> ShieldOutcome;
};

// The share of piercing that the attack's status attribute gives at the attacker's level; 0 for none.
float PiercePercent(const ActionContent& content, const Actor& attacker, const Gmt::CombatConstantsProto& constants)
{
    const Gmt::StatusAttribute* piercing = FirstAttribute(content, AttributeCase::RefSepiercePiercing);
    if (piercing == nullptr)
        return 0.0f;
    const auto* effect =
        content.session->GetStatusEffect<Gmt::CombatCoreStatusEffectPiercing>(piercing->RefSepiercePiercing());
    // A reference naming no record of the fight has no effect.
    if (effect == nullptr)
        return 0.0f;
    return State::Rules::CombatStatCalculator::GetPercentValueForLevel(
        effect->OverridePiercePercent.HasValue() ? &effect->OverridePiercePercent.Get() : nullptr,
        AbilityLevel(attacker, content.taskType), constants.PiercePercentage);
}

// Step 14, the shield part of one hit. A shield pierce roll lets the whole hit through to the health; otherwise
// the shield takes its share (less any piercing), and what the shield could not hold carries on.
ShieldHit HitShield(IActorState& target, Actor& attacker, float shieldBase, float perHit, float piercePercent,
                    CombatRNG& rng)
{
    ShieldHit hit;
    // No roll is drawn for a target without a shield, so the number of draws depends on the shield
    // at the time of each hit.
    if (target.Shield() < 1)
    {
        hit.Carry = perHit;
        return hit;
    }
    if (ResultHelper::CheckSideOutcome(attacker, Stat::CCO_CS_SHIELD_PIERCE_PCT, rng))
    {
        hit.ShieldOutcome = Outcome::CCO_O_SHIELD_PIERCE;
        hit.Carry = perHit;
        return hit;
    }
    // Both stats are percents with 100 as neutral: 80 for the target and 150 for the attacker give
    // 0.8 x 1.5 = 1.2.
    const float armorFactor = (static_cast<float>(target.Get(Stat::CCO_CS_PCT_SELF_DAMAGE_ARMOR, false, -1)) / 100.0f) *
                              static_cast<float>(attacker.Get(Stat::CCO_CS_PCT_ENEMY_DAMAGE_ARMOR, false, -1)) / 100.0f;
    float shieldRaw = shieldBase * armorFactor;
    float pierce = 0.0f;
    if (piercePercent > 0.0f)
    {
        shieldRaw = shieldRaw * (1.0f - piercePercent);
        pierce = piercePercent * shieldRaw;
        hit.ShieldOutcome = Outcome::CCO_O_PIERCING;
    }
    const int rawRounded = Round(static_cast<double>(shieldRaw));
    hit.ShieldDamage = std::min(target.Shield(), rawRounded);
    hit.Carry = pierce;
    // A difference means the shield ran out. With a single hit of 100, a factor of 1, no piercing
    // and a shield of 30, the shield loses 30 and 70 is carried on. If the shield base is raised
    // to 150 and the shield holds 120, the carry is 100 - 120 = -20.
    if (hit.ShieldDamage != rawRounded)
        hit.Carry += perHit - static_cast<float>(hit.ShieldDamage);
    return hit;
}

// Step 14, the health part of one hit: what the shield let through, weighed by the health factors.
int HealthDamage(IActorState& target, const Actor& attacker, float carry, float healthBase, float perHit)
{
    // The carry can be zero or negative once the shield has absorbed the hit; without this return
    // the health weighting below could still produce damage.
    if (carry <= 0.0f)
        return 0;
    const float healthFactor =
        (static_cast<float>(target.Get(Stat::CCO_CS_PCT_SELF_DAMAGE_HEALTH, false, -1)) / 100.0f) *
        static_cast<float>(attacker.Get(Stat::CCO_CS_PCT_ENEMY_DAMAGE_HEALTH, false, -1)) / 100.0f;
    // Adds to the carry only what the weighting changes about a full hit. For a single hit of 100
    // with a carry of 70, a base of 100 and a factor of 1.2: 70 + 120 - 100 = 90. A factor of 1
    // would leave the 70 as it is.
    return Round(static_cast<double>(carry + healthBase * healthFactor - perHit));
}

// What every hit of one attack shares: the amount per hit, the two bases and the outcomes rolled once.
struct HitPlan
{
    float PerHit;
    DamageBases Bases;
    float PiercePercent;
    Result::OutcomeList SharedOutcomes;
    CalculationType Calculation;
};

// Step 14. One result per hit.
Results PerformHits(const ActionContent& content, IActorState& target, int hitCount, const HitPlan& plan,
                    CombatRNG& rng)
{
    Actor& attacker = content.owner->GetActor();
    Results out;
    for (int hit = 0; hit < hitCount; ++hit)
    {
        // A fresh copy for each hit, because the list is extended below and then moved into the
        // result, while the plan is needed again by the next hit.
        Result::OutcomeList outcomes = plan.SharedOutcomes;
        auto result =
            ResultHelper::NewResult(*content.owner, target, content.taskType, content.char_level, content.combo);
        const ShieldHit shield = HitShield(target, attacker, plan.Bases.Shield, plan.PerHit, plan.PiercePercent, rng);
        if (shield.ShieldOutcome.has_value())
            outcomes.push_back(*shield.ShieldOutcome);
        const int healthDamage = HealthDamage(target, attacker, shield.Carry, plan.Bases.Health, plan.PerHit);
        outcomes.push_back(Outcome::CCO_O_HIT);
        if (healthDamage >= target.Health())
            outcomes.push_back(Outcome::CCO_O_KILLED);
        if (plan.Calculation == CalculationType::Splash)
            outcomes.push_back(Outcome::CCO_O_SPLASH);
        else if (plan.Calculation == CalculationType::Ricochet)
            outcomes.push_back(Outcome::CCO_O_RICOCHET);
        result->SetDamage(healthDamage);
        result->SetShieldDamage(shield.ShieldDamage);
        result->Outcome = std::move(outcomes);
        out.push_back(result);
    }
    return out;
}

// Steps 15 to 17. The first target's attack spreads to the splash targets and starts the ricochet chain; each
// ricochet hit passes the chain on.
Results PerformExtraTargets(const ActionContent& content, Actor& targetActor, int hitCount, CombatRNG& rng,
                            CalculationType calculationType)
{
    Results out;
    Session* owner = content.session->Owner();
    // Only the main attack splashes. Testing for Action keeps a splash or ricochet hit from
    // splashing again, which could otherwise recurse without end.
    if (calculationType == CalculationType::Action && ActionAttackHelper::CanSplash(content))
    {
        std::vector<Actor*> extras = content.session->TakeActorList();
        ActionAttackHelper::GetSplashTargets(content, extras);
        for (Actor* extra : extras)
        {
            // Runs the whole calculation anew for each extra target, with its own dodge, critical
            // and block rolls and its own defense. The borrowed list stays with this loop until it
            // ends and is then given back to the runner.
            Results more = ActionAttackHelper::PerformAttackCalculation(content, extra->TempState(), hitCount, rng,
                                                                        CalculationType::Splash);
            out.insert(out.end(), more.begin(), more.end());
        }
        content.session->GiveActorList(std::move(extras));
    }
    if (calculationType == CalculationType::Action && ActionAttackHelper::CanRicochet(content) && owner != nullptr)
    {
        // Each bounce is one call deeper; a count from the record in the thousands would overflow the stack.
        constexpr int kMaxRicochetBounces = 100;
        // Set afresh by each main attack that can ricochet, so nothing is left over from an
        // earlier chain. A count of 3 allows at most three bounces.
        owner->RicochetTargetsLeft =
            std::min(ActionAttackHelper::GetRicochetDetails(content).second, kMaxRicochetBounces);
        Results more = ActionAttackHelper::SendRicochet(content, hitCount, targetActor);
        out.insert(out.end(), more.begin(), more.end());
    }
    // Reached from inside a bounce: SendRicochet calls PerformAttackCalculation, which comes back
    // here with the new target. The count is not reset on this path, so the chain runs down.
    if (calculationType == CalculationType::Ricochet && ActionAttackHelper::CanRicochet(content))
    {
        Results more = ActionAttackHelper::SendRicochet(content, hitCount, targetActor);
        out.insert(out.end(), more.begin(), more.end());
    }
    return out;
}

} // namespace

// Scales the maximum health for the level by the ratio of attack to defense and spreads it over
// the target number of rounds and actions. With a maximum health of 1000, multiplier 2, attack
// 300, defense 100, 5 rounds and 2 actions: 1000 x 700 / (500 x 10) = 140. Equal attack and
// defense cancel out and give 100.
int ActionAttackHelper::BaseDamage(const Gmt::CombatConstantsProto& constants, int level, int attack, int defense)
{
    const double maxHealth =
        State::Rules::CombatMath::Pow(static_cast<double>(level), static_cast<double>(constants.BaseMaxHPExponent)) *
            static_cast<double>(constants.MaxHPPerLevel) +
        static_cast<double>(constants.BaseMaxHP);
    const float attackValue = static_cast<float>(attack);
    const float defenseValue = static_cast<float>(defense);
    const float numerator = constants.DamageMultiplier * attackValue + defenseValue;
    const float denominator = (constants.DamageMultiplier * defenseValue + attackValue) * constants.TargetRounds *
                              constants.TargetActionsPerRound;
    const double quotient = maxHealth * static_cast<double>(numerator) / static_cast<double>(denominator);
    // A zero denominator (no attack and no defense, or a zero constant) gives no damage rather than NaN.
    if (denominator == 0.0f || !std::isfinite(quotient))
        return 0;
    return Round(quotient);
}

void ActionAttackHelper::DoAction(const Gmt::ActionAttack& attack, const ActionContent& content, int actionIndex,
                                  EventResult& eventResult, IActorState& target)
{
    // 0 stands for an unsplit attack. The replacement matters because the damage is divided by
    // this number later.
    const int hitCount = attack.SplitDamageNumber == 0 ? 1 : attack.SplitDamageNumber;
    // All results, those of extra targets included, are computed before the first one is added to
    // the session.
    Results results =
        PerformAttackCalculation(content, target, hitCount, content.session->Rng(), CalculationType::Action);
    for (const auto& result : results)
    {
        // Every result of the action gets the same tag, chosen by actionIndex; with no list or an
        // index outside it, no tag is set here. Tagging comes before AddResult so that the session
        // receives the result already tagged.
        if (content.resultsTags != nullptr && actionIndex >= 0 &&
            actionIndex < static_cast<int>(content.resultsTags->size()))
            result->SetTag((*content.resultsTags)[static_cast<std::size_t>(actionIndex)]);
        content.session->AddResult(result, false);
    }
    eventResult.Result.insert(eventResult.Result.end(), results.begin(), results.end());
    if (!ResultHelper::FilesUnderCutscene(content.taskType))
        return;
    static const std::vector<std::string> noCutscenes;
    ResultHelper::UpdateEventResultCutsceneData(eventResult, content.taskType, content.cutsceneType,
                                                content.cutsceneData != nullptr ? *content.cutsceneData : noCutscenes,
                                                actionIndex,
                                                content.session->Make<ResultList>(results.begin(), results.end()));
}

ActionAttackHelper::Results ActionAttackHelper::PerformAttackCalculation(const ActionContent& content,
                                                                         IActorState& target, int splitNumber,
                                                                         CombatRNG& rng,
                                                                         CalculationType calculationType)
{
    SessionRunner& session = *content.session;
    Actor& attacker = content.owner->GetActor();
    Actor& targetActor = target.GetActor();
    const Gmt::CombatConstantsProto& constants = session.CombatConstantsProto();

    // Steps 1 and 2: a dodge or the blocking status avoids every hit.
    if (Dodges(target, session, rng))
        return Avoided(content, target, splitNumber, Outcome::CCO_O_DODGED, Expiration::CCO_PE_ON_EVADE);
    // Either return leaves before the critical and block rolls and before the extra targets: a
    // dodged main attack neither splashes nor ricochets, and a dodged bounce ends its chain. The
    // dodge is asked first, so a blocking target has still used up one roll.
    if (Active(targetActor, EffectCase::EffectBlocking))
        return Avoided(content, target, splitNumber, Outcome::CCO_O_BLOCKED, Expiration::CCO_PE_ON_BLOCK);

    const float extraTargetScale = ExtraTargetScale(content, attacker, calculationType);
    const int effectiveAttack = EffectiveAttack(content, attacker, constants);
    const int effectiveDefense = EffectiveDefense(targetActor, effectiveAttack);

    // Step 6.
    const Character* attackerCharacter = Selected(attacker);
    const int level = attackerCharacter != nullptr ? attackerCharacter->CharacterLevel() : 0;
    float damage = static_cast<float>(BaseDamage(constants, level, effectiveAttack, effectiveDefense));
    damage = WithTaskBonusOrCombo(damage, content, attacker, attackerCharacter);
    damage = WithFactionBonus(damage, attackerCharacter, Selected(targetActor), constants);

    // Step 9. Critical hit.
    Result::OutcomeList sharedOutcomes;
    // Drawn once for the whole attack, after a dodge has been ruled out and before the block, so
    // either all hits of a split attack are critical or none is. A critical damage of 50 percent
    // turns 200 into 300.
    if (ResultHelper::CheckSideOutcome(attacker, Stat::CCO_CS_CRIT_CHANCE_PCT, rng))
    {
        damage = damage + damage * static_cast<float>(attacker.Get(Stat::CCO_CS_CRIT_DAMAGE_PCT, false, -1)) / 100.0f;
        sharedOutcomes.push_back(Outcome::CCO_O_CRITICAL);
    }
    if (Blocks(target, session, rng))
    {
        // The amount is read before the trigger, which may end what grants it.
        const float blockAmountPct = static_cast<float>(targetActor.Get(Stat::CCO_CS_BLOCK_AMOUNT_PCT, false, -1));
        sharedOutcomes.push_back(Outcome::CCO_O_BLOCKED);
        // No result exists yet, hence the null. Unlike an avoided attack, this raises the trigger
        // once however many hits follow.
        RaiseTrigger(session, targetActor, Expiration::CCO_PE_ON_BLOCK, nullptr);
        // Taken from the amount after any critical hit: 300 with a block amount of 40 leaves 180.
        damage = damage - damage * blockAmountPct / 100.0f;
    }

    damage = WithOverrides(damage, session, attacker, target);
    // Step 12.
    const float scaled = calculationType == CalculationType::Action ? damage : extraTargetScale * damage;

    const HitPlan plan{scaled / static_cast<float>(splitNumber),
                       ShieldAndHealthBases(scaled, content, attacker, attackerCharacter, constants),
                       PiercePercent(content, attacker, constants), std::move(sharedOutcomes), calculationType};
    // The main target's hits come before the extra targets, so its shield-pierce rolls are drawn
    // first and its results head the list.
    Results out = PerformHits(content, target, splitNumber, plan, rng);
    Results extra = PerformExtraTargets(content, targetActor, splitNumber, rng, calculationType);
    out.insert(out.end(), extra.begin(), extra.end());
    return out;
}

bool ActionAttackHelper::CanSplash(const ActionContent& content)
{
    // Asks only whether the attribute is there. A reference that names no record still counts, and
    // the fight's default selector and percentage are used for it.
    return FirstAttribute(content, AttributeCase::RefSesplashSplash) != nullptr;
}

bool ActionAttackHelper::CanRicochet(const ActionContent& content)
{
    return FirstAttribute(content, AttributeCase::RefSericochetRicochet) != nullptr;
}

float ActionAttackHelper::CalculateSplashPercent(const ActionContent& content, const Actor& actionOwner)
{
    const Gmt::StatusAttribute* attr = FirstAttribute(content, AttributeCase::RefSesplashSplash);
    if (attr == nullptr)
        return 1.0f;
    const auto* effect = content.session->GetStatusEffect<Gmt::CombatCoreStatusEffectSplash>(attr->RefSesplashSplash());
    const auto* table =
        effect != nullptr && effect->OverrideSplashPercent.HasValue() ? &effect->OverrideSplashPercent.Get() : nullptr;
    return State::Rules::CombatStatCalculator::GetPercentValueForLevel(
        table, AbilityLevel(actionOwner, content.taskType), content.session->CombatConstantsProto().SplashPercentage);
}

void ActionAttackHelper::GetSplashTargets(const ActionContent& content, std::vector<Actor*>& targets)
{
    // Cleared first so that the early return below leaves an empty list, not leftovers from an
    // earlier use.
    targets.clear();
    const Gmt::StatusAttribute* attr = FirstAttribute(content, AttributeCase::RefSesplashSplash);
    const auto* effect =
        attr != nullptr ? content.session->GetStatusEffect<Gmt::CombatCoreStatusEffectSplash>(attr->RefSesplashSplash())
                        : nullptr;
    const Gmt::ActionTarget* selector =
        effect != nullptr && effect->TargetType.HasValue() ? InlineTarget(effect->TargetType.Get()) : nullptr;
    const auto& constants = content.session->CombatConstantsProto();
    // Also taken when the record names a target of another kind, since InlineTarget gives null for
    // it.
    if (selector == nullptr && constants.DefaultSplashTarget.HasValue())
        selector = InlineTarget(constants.DefaultSplashTarget.Get());
    // Without any inline selector there are no extra targets.
    if (selector == nullptr)
        return;
    ActionTargetHelper::GetTarget(*selector, *content.owner, *content.session, targets, LimitValue(content),
                                  content.session->Rng());
    // Whatever the selector picks, the attacker is taken out, so a splash never hits the actor
    // that caused it.
    Actor* self = &content.owner->GetActor();
    targets.erase(std::remove(targets.begin(), targets.end(), self), targets.end());
}

std::pair<float, int> ActionAttackHelper::GetRicochetDetails(const ActionContent& content)
{
    const auto& constants = content.session->CombatConstantsProto();
    const std::pair<float, int> fallback{constants.RicochetDamagePercent, constants.RicochetTargetCount};
    const Gmt::StatusAttribute* attr = FirstAttribute(content, AttributeCase::RefSericochetRicochet);
    const auto* effect =
        attr != nullptr
            ? content.session->GetStatusEffect<Gmt::CombatCoreStatusEffectRicochet>(attr->RefSericochetRicochet())
            : nullptr;
    const auto* table = effect != nullptr && effect->OverrideRicochetPerLevel.HasValue()
                            ? &effect->OverrideRicochetPerLevel.Get()
                            : nullptr;
    return State::Rules::CombatStatCalculator::GetPercentAndTargetValueForLevel(table, LimitValue(content), fallback);
}

float ActionAttackHelper::CalculateRicochetPercent(const ActionContent& content, const Actor& /*actionOwner*/)
{
    if (!CanRicochet(content))
        return 1.0f;
    // Each bounce scales its own freshly computed damage, so the shares do not compound: at 0.5,
    // two bounces that would each deal 200 in full both deal 100.
    return GetRicochetDetails(content).first;
}

ActionAttackHelper::Results ActionAttackHelper::SendRicochet(const ActionContent& content, int splitNumber,
                                                             Actor& target)
{
    const auto& constants = content.session->CombatConstantsProto();
    const Gmt::ActionTarget* selector =
        constants.DefaultRicochetTarget.HasValue() ? InlineTarget(constants.DefaultRicochetTarget.Get()) : nullptr;
    if (selector == nullptr)
        return {};
    // One of the runner's actor lists, given back before the bounce (which takes one of its own).
    std::vector<Actor*> candidates = content.session->TakeActorList();
    ActionTargetHelper::GetTarget(*selector, *content.owner, *content.session, candidates, LimitValue(content),
                                  content.session->Rng());
    // Only the target just hit is excluded. A chain may therefore return to an earlier one, such
    // as A to B to A, if the selector offers it.
    candidates.erase(std::remove(candidates.begin(), candidates.end(), &target), candidates.end());
    Session* owner = content.session->Owner();
    Actor* next = nullptr;
    if (!candidates.empty() && owner != nullptr && owner->RicochetTargetsLeft > 0)
    {
        // Counted down before the recursive call so that each deeper call sees a smaller number;
        // at 0 the chain stops even if candidates remain.
        --owner->RicochetTargetsLeft;
        // The index is used unchecked, so the draw has to stay below the size: three candidates
        // allow 0 to 2. No index is drawn once the chain has ended.
        const int index = content.session->Rng().Get(0, static_cast<int>(candidates.size()));
        next = candidates[static_cast<std::size_t>(index)];
    }
    // Reached whether or not a target was found, so the borrowed list is returned on both paths.
    // next was copied out first, as the list is moved from here.
    content.session->GiveActorList(std::move(candidates));
    if (next == nullptr)
        return {};
    return PerformAttackCalculation(content, next->TempState(), splitNumber, content.session->Rng(),
                                    CalculationType::Ricochet);
}

} // namespace Ruvadi::Combat::Core::Actions
