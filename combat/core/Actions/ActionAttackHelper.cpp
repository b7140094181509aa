#include "combat/core/Actions/ActionAttackHelper.h"

#include "combat/core/Actions/ActionTargetHelper.h"
#include "combat/core/Actions/IActionRules.h"
#include "combat/core/Actor.h"
#include "combat/core/Character.h"
#include "combat/core/CombatMath.h"
#include "combat/core/CoreEvents.h"
#include "combat/core/IActorState.h"
#include "combat/core/LevelNumberHelper.h"
#include "combat/core/ProcInstance.h"
#include "combat/core/Result.h"
#include "combat/core/ResultHelper.h"
#include "combat/core/Session.h"
#include "combat/core/SessionRunner.h"
#include "protocol/combat/CombatcoreConstants.msg.h"
#include "state/CombatStatCalculator.h"

#include <algorithm>
#include <cmath>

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

int R(double x)
{
    return CombatMath::RoundHalfEven(x);
}

const Gmt::StatusAttribute* FirstAttribute(const ActionContent& content, AttributeCase kind)
{
    if (content.data == nullptr)
        return nullptr;
    for (const auto& a : content.data->StatusAttribute)
        if (a.AttributeTypeCase() == kind)
            return &a;
    return nullptr;
}

Character* Selected(const Actor& actor)
{
    const int s = actor.GetSelectedCharacter();
    return s >= 0 && s < actor.GetNumberOfCharacters() ? &actor.CharacterAt(s) : nullptr;
}

int AbilityLevel(const Actor& actor, Task task)
{
    if (task != Task::CCO_TASK_ABILITY_01 && task != Task::CCO_TASK_ABILITY_02 &&
        task != Task::CCO_TASK_PASSIVE_ABILITY)
        return 0;
    const Character* c = Selected(actor);
    return c != nullptr ? c->CharacterLevel() : 0;
}

// The effect of the kind is attached and still counts at least one turn.
bool Active(const Actor& actor, EffectCase kind)
{
    const auto& e = actor.StatusEffects;
    if (e.StatusEffectTypeCase() != kind)
        return false;
    switch (kind)
    {
    case EffectCase::EffectWeakened:
        return e.EffectWeakened().TurnCount >= 1;
    case EffectCase::EffectEnhanced:
        return e.EffectEnhanced().TurnCount >= 1;
    case EffectCase::EffectMegaboosted:
        return e.EffectMegaboosted().TurnCount >= 1;
    case EffectCase::EffectProtected:
        return e.EffectProtected().TurnCount >= 1;
    case EffectCase::EffectDodging:
        return e.EffectDodging().TurnCount >= 1;
    case EffectCase::EffectBlocking:
        return e.EffectBlocking().TurnCount >= 1;
    default:
        return false;
    }
}

void RaiseTrigger(SessionRunner& session, Actor& actor, Expiration trigger, Result* result)
{
    Session* owner = session.Owner();
    if (owner != nullptr && owner->ActionRules() != nullptr)
        owner->ActionRules()->OnTrigger(actor, trigger, result);
}

// One result per hit with the one outcome, each followed by the target's trigger.
ActionAttackHelper::Results Avoided(const ActionContent& content, IActorState& target, int n, Outcome outcome,
                                    Expiration trigger)
{
    ActionAttackHelper::Results out;
    for (int i = 0; i < n; ++i)
    {
        auto r = ResultHelper::NewResult(*content.owner, target, content.taskType, content.char_level, content.combo);
        r->Outcome = {outcome};
        out.push_back(r);
        RaiseTrigger(*content.session, target.GetActor(), trigger, r.get());
    }
    return out;
}

int LimitValue(const ActionContent& content)
{
    const Gmt::LevelNumber* limit =
        content.data != nullptr && content.data->Limit.HasValue() ? &content.data->Limit.Get() : nullptr;
    return LevelNumberHelper::Get(limit, content.ability_level, 0);
}

const Gmt::ActionTarget* InlineTarget(const Gmt::ActionTargetWrapper& w)
{
    return w.TargetTypeCase() == Gmt::ActionTargetWrapper::TargetTypeOneofCase::ActionTarget ? &w.ActionTarget()
                                                                                             : nullptr;
}

} // namespace

int ActionAttackHelper::BaseDamage(const Gmt::CombatConstantsProto& c, int level, int attack, int defense)
{
    const double hp = CombatMath::Pow(static_cast<double>(level), static_cast<double>(c.BaseMaxHPExponent)) *
                          static_cast<double>(c.MaxHPPerLevel) +
                      static_cast<double>(c.BaseMaxHP);
    const float a = static_cast<float>(attack);
    const float d = static_cast<float>(defense);
    const float p = c.DamageMultiplier * a + d;
    const float q = (c.DamageMultiplier * d + a) * c.TargetRounds * c.TargetActionsPerRound;
    const double quotient = hp * static_cast<double>(p) / static_cast<double>(q);
    // A zero denominator (no attack and no defense, or a zero constant) gives no damage rather than NaN.
    if (q == 0.0f || !std::isfinite(quotient))
        return 0;
    return R(quotient);
}

void ActionAttackHelper::DoAction(const Gmt::ActionAttack& d, const ActionContent& content, int actionIndex,
                                  EventResult& eventResult, IActorState& t)
{
    const int n = d.SplitDamageNumber == 0 ? 1 : d.SplitDamageNumber;
    Results results = PerformAttackCalculation(content, t, n, content.session->Rng(), CalculationType::Action);
    for (const auto& r : results)
    {
        if (content.resultsTags != nullptr && actionIndex >= 0 &&
            actionIndex < static_cast<int>(content.resultsTags->size()))
            r->SetTag((*content.resultsTags)[static_cast<std::size_t>(actionIndex)]);
        content.session->AddResult(r, false);
    }
    eventResult.Result.insert(eventResult.Result.end(), results.begin(), results.end());
    if (!ResultHelper::FilesUnderCutscene(content.taskType))
        return;
    static const std::vector<std::string> noCutscenes;
    ResultHelper::UpdateEventResultCutsceneData(eventResult, content.taskType, content.cutsceneType,
                                                content.cutsceneData != nullptr ? *content.cutsceneData : noCutscenes,
                                                actionIndex, std::make_shared<ResultList>(std::move(results)));
}

ActionAttackHelper::Results ActionAttackHelper::PerformAttackCalculation(const ActionContent& content,
                                                                         IActorState& target, int splitNumber,
                                                                         CombatRNG& rng,
                                                                         CalculationType calculationType)
{
    SessionRunner& session = *content.session;
    Actor& attacker = content.owner->GetActor();
    Actor& targetActor = target.GetActor();
    const Gmt::CombatConstantsProto& c = session.CombatConstantsProto();
    const int n = splitNumber;

    // 1. Dodge: the roll is always drawn.
    bool dodged = ResultHelper::CheckSideOutcome(targetActor, Stat::CCO_CS_DODGE_CHANCE_PCT, rng);
    dodged = dodged || target.HasProc(Gmt::CCOProcType::CCO_PT_DODGE_ONCE) ||
             target.HasProc(Gmt::CCOProcType::CCO_PT_DODGE_TURN) || session.AlwaysDodge ||
             Active(targetActor, EffectCase::EffectDodging);
    if (dodged)
        return Avoided(content, target, n, Outcome::CCO_O_DODGED, Expiration::CCO_PE_ON_EVADE);
    // 2. Blocking status.
    if (Active(targetActor, EffectCase::EffectBlocking))
        return Avoided(content, target, n, Outcome::CCO_O_BLOCKED, Expiration::CCO_PE_ON_BLOCK);

    // 3. Scale.
    float s = 1.0f;
    if (calculationType == CalculationType::Splash)
        s = CalculateSplashPercent(content, attacker);
    else if (calculationType == CalculationType::Ricochet)
        s = CalculateRicochetPercent(content, attacker);

    // 4. Attack.
    const int a = content.taskType == Task::CCO_TASK_ATTACK ? attacker.Attack() : attacker.RangedAttack();
    const int w = Active(attacker, EffectCase::EffectWeakened) ? R(c.WeakenPercentage * static_cast<float>(a)) : 0;
    const int e = Active(attacker, EffectCase::EffectEnhanced) ? R(c.EnhancePercentage * static_cast<float>(a)) : 0;
    const int m =
        Active(attacker, EffectCase::EffectMegaboosted) ? R(c.MegaboostedPercentage * static_cast<float>(a)) : 0;
    const int aEff = CombatMath::WrapAdd(CombatMath::WrapAdd(CombatMath::WrapSub(a, w), e), m);
    // 5. Defense (the defender's enhance and megaboost are taken of the effective attack).
    const int d = targetActor.Defense();
    const int dw =
        Active(targetActor, EffectCase::EffectWeakened) ? R(targetActor.WeakenPercent * static_cast<float>(d)) : 0;
    const int de =
        Active(targetActor, EffectCase::EffectEnhanced) ? R(targetActor.EnhancePercent * static_cast<float>(aEff)) : 0;
    const int dm = Active(targetActor, EffectCase::EffectMegaboosted)
                       ? R(targetActor.MegaBoostedPercent * static_cast<float>(aEff))
                       : 0;
    const int dEff = CombatMath::WrapAdd(CombatMath::WrapAdd(CombatMath::WrapSub(d, dw), de), dm);

    // 6. Base damage.
    const Character* own = Selected(attacker);
    const int level = own != nullptr ? own->CharacterLevel() : 0;
    float h = static_cast<float>(BaseDamage(c, level, aEff, dEff));

    // 7. Task bonus or combo.
    if (content.taskType == Task::CCO_TASK_ABILITY_02)
        h = h + h * static_cast<float>(attacker.Get(Stat::CCO_CS_OB_DAMAGE_BONUS_PCT, false, -1)) / 100.0f;
    else if (content.taskType == Task::CCO_TASK_ABILITY_01)
        h = h + h * static_cast<float>(attacker.Get(Stat::CCO_CS_ABILITY_DAMAGE_BONUS_PCT, false, -1)) / 100.0f;
    else if (own != nullptr && own->VersionData() != nullptr && !own->VersionData()->ComboMultipler.empty() &&
             content.combo != 1 && attacker.PrimaryAttack())
    {
        // A combo outside the table (a bot's count grows without end) leaves the damage unchanged.
        const auto& table = own->VersionData()->ComboMultipler;
        const int index = content.combo - 2;
        if (index >= 0 && index < static_cast<int>(table.size()))
            h = h * (static_cast<float>(table[static_cast<std::size_t>(index)]) / 100.0f);
    }

    // 8. Faction bonus, once however many traits match.
    const Character* theirs = Selected(targetActor);
    if (own != nullptr && own->VersionData() != nullptr && theirs != nullptr && theirs->VersionData() != nullptr)
    {
        const auto& bonus = own->VersionData()->FactionBonus;
        const auto& traits = theirs->VersionData()->CharacterTraits;
        if (std::any_of(traits.begin(), traits.end(),
                        [&](Gmt::CombatTraits t) { return std::find(bonus.begin(), bonus.end(), t) != bonus.end(); }))
            h = h + static_cast<float>(CombatMath::TruncToInt(h * c.FactionBonusPercentage));
    }

    // 9. Critical hit.
    Result::OutcomeList shared;
    if (ResultHelper::CheckSideOutcome(attacker, Stat::CCO_CS_CRIT_CHANCE_PCT, rng))
    {
        h = h + h * static_cast<float>(attacker.Get(Stat::CCO_CS_CRIT_DAMAGE_PCT, false, -1)) / 100.0f;
        shared.push_back(Outcome::CCO_O_CRITICAL);
    }
    // 10. Block: the roll is always drawn.
    bool blocked = ResultHelper::CheckSideOutcome(targetActor, Stat::CCO_CS_BLOCK_CHANCE_PCT, rng);
    blocked = blocked || target.HasProc(Gmt::CCOProcType::CCO_PT_BLOCK_ONCE) ||
              target.HasProc(Gmt::CCOProcType::CCO_PT_BLOCK_TURN) || session.AlwaysBlock;
    if (blocked)
    {
        const float k = static_cast<float>(targetActor.Get(Stat::CCO_CS_BLOCK_AMOUNT_PCT, false, -1));
        shared.push_back(Outcome::CCO_O_BLOCKED);
        RaiseTrigger(session, targetActor, Expiration::CCO_PE_ON_BLOCK, nullptr);
        h = h - h * k / 100.0f;
    }

    // 11. Overrides.
    float j = session.IsDamageDisabled ? 0.0f : h;
    if (attacker.Team() == Gmt::CombatTeam::CCO_T_TEAMA &&
        targetActor.Team() == Gmt::CombatTeam::CCO_T_ENEMIES_OR_TEAMB && session.OneShotKillForPlayer)
        j = static_cast<float>(CombatMath::WrapAdd(target.Health(), target.Shield()));
    if (targetActor.Team() == Gmt::CombatTeam::CCO_T_TEAMA && session.PlayerNoDamage)
        j = 0.0f;
    if (Active(targetActor, EffectCase::EffectProtected))
        j = 0.0f;
    // 12. Scale.
    const float k = calculationType == CalculationType::Action ? j : s * j;

    // 13. Shield and health bases.
    float sp = k, ss = k, hpBase = k, hs = k;
    if (own != nullptr && own->CharacterType() == Character::CharacterTypeCase::Avatar)
    {
        if (content.taskType == Task::CCO_TASK_ATTACK || content.taskType == Task::CCO_TASK_SWIPE_ATTACK)
        {
            sp = k * c.PrimaryShieldAtkBonus;
            hpBase = k * c.PrimaryHealthAtkBonus;
        }
        else if (content.taskType == Task::CCO_TASK_SECONDARY_ATTACK)
        {
            ss = k * c.SecondaryShieldAtkBonus;
            hs = k * c.SecondaryHealthAtkBonus;
        }
    }
    const bool primary = attacker.PrimaryAttack();
    const float shieldBase = primary ? sp : ss;
    const float healthBase = primary ? hpBase : hs;

    // 14. Hits.
    Results out;
    const float perHit = k / static_cast<float>(n);
    const Gmt::StatusAttribute* piercing = FirstAttribute(content, AttributeCase::RefSepiercePiercing);
    for (int i = 0; i < n; ++i)
    {
        Result::OutcomeList outcomes = shared;
        auto result =
            ResultHelper::NewResult(*content.owner, target, content.taskType, content.char_level, content.combo);
        int shieldDamage = 0;
        float carry = 0.0f;
        if (target.Shield() >= 1)
        {
            if (ResultHelper::CheckSideOutcome(attacker, Stat::CCO_CS_SHIELD_PIERCE_PCT, rng))
            {
                outcomes.push_back(Outcome::CCO_O_SHIELD_PIERCE);
                carry = perHit;
            }
            else
            {
                const float fA =
                    (static_cast<float>(target.Get(Stat::CCO_CS_PCT_SELF_DAMAGE_ARMOR, false, -1)) / 100.0f) *
                    static_cast<float>(attacker.Get(Stat::CCO_CS_PCT_ENEMY_DAMAGE_ARMOR, false, -1)) / 100.0f;
                float shieldRaw = shieldBase * fA;
                float pierce = 0.0f;
                if (piercing != nullptr)
                {
                    const auto* effect =
                        session.GetStatusEffect<Gmt::CombatCoreStatusEffectPiercing>(piercing->RefSepiercePiercing());
                    // A reference naming no record of the fight has no effect.
                    if (effect != nullptr)
                    {
                        const float pct = Manager::CombatStatCalculator::GetPercentValueForLevel(
                            effect->OverridePiercePercent.HasValue() ? &effect->OverridePiercePercent.Get() : nullptr,
                            AbilityLevel(attacker, content.taskType), c.PiercePercentage);
                        if (pct > 0.0f)
                        {
                            shieldRaw = shieldRaw * (1.0f - pct);
                            pierce = pct * shieldRaw;
                            outcomes.push_back(Outcome::CCO_O_PIERCING);
                        }
                    }
                }
                const int rawRounded = R(static_cast<double>(shieldRaw));
                shieldDamage = std::min(target.Shield(), rawRounded);
                carry = pierce;
                if (shieldDamage != rawRounded)
                    carry += perHit - static_cast<float>(shieldDamage);
            }
        }
        else
        {
            carry = perHit;
        }
        int healthDamage = 0;
        if (carry > 0.0f)
        {
            const float fH = (static_cast<float>(target.Get(Stat::CCO_CS_PCT_SELF_DAMAGE_HEALTH, false, -1)) / 100.0f) *
                             static_cast<float>(attacker.Get(Stat::CCO_CS_PCT_ENEMY_DAMAGE_HEALTH, false, -1)) / 100.0f;
            healthDamage = R(static_cast<double>(carry + healthBase * fH - perHit));
        }
        outcomes.push_back(Outcome::CCO_O_HIT);
        if (healthDamage >= target.Health())
            outcomes.push_back(Outcome::CCO_O_KILLED);
        if (calculationType == CalculationType::Splash)
            outcomes.push_back(Outcome::CCO_O_SPLASH);
        else if (calculationType == CalculationType::Ricochet)
            outcomes.push_back(Outcome::CCO_O_RICOCHET);
        result->SetDamage(healthDamage);
        result->SetShieldDamage(shieldDamage);
        result->Outcome = std::move(outcomes);
        out.push_back(result);
    }

    // 15 to 17. Splash and ricochet.
    Session* owner = session.Owner();
    if (calculationType == CalculationType::Action && CanSplash(content))
        for (Actor* extra : GetSplashTargets(content))
        {
            Results more = PerformAttackCalculation(content, extra->TempState(), n, rng, CalculationType::Splash);
            out.insert(out.end(), more.begin(), more.end());
        }
    if (calculationType == CalculationType::Action && CanRicochet(content) && owner != nullptr)
    {
        // Each bounce is one call deeper; a count from the record in the thousands would overflow the stack.
        constexpr int kMaxRicochetBounces = 100;
        owner->RicochetTargetsLeft = std::min(GetRicochetDetails(content).second, kMaxRicochetBounces);
        Results more = SendRicochet(content, n, targetActor);
        out.insert(out.end(), more.begin(), more.end());
    }
    if (calculationType == CalculationType::Ricochet && CanRicochet(content))
    {
        Results more = SendRicochet(content, n, targetActor);
        out.insert(out.end(), more.begin(), more.end());
    }
    return out;
}

bool ActionAttackHelper::CanSplash(const ActionContent& content)
{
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
    return Manager::CombatStatCalculator::GetPercentValueForLevel(
        table, AbilityLevel(actionOwner, content.taskType), content.session->CombatConstantsProto().SplashPercentage);
}

std::vector<Actor*> ActionAttackHelper::GetSplashTargets(const ActionContent& content)
{
    std::vector<Actor*> targets;
    const Gmt::StatusAttribute* attr = FirstAttribute(content, AttributeCase::RefSesplashSplash);
    const auto* effect =
        attr != nullptr ? content.session->GetStatusEffect<Gmt::CombatCoreStatusEffectSplash>(attr->RefSesplashSplash())
                        : nullptr;
    const Gmt::ActionTarget* selector =
        effect != nullptr && effect->TargetType.HasValue() ? InlineTarget(effect->TargetType.Get()) : nullptr;
    const auto& constants = content.session->CombatConstantsProto();
    if (selector == nullptr && constants.DefaultSplashTarget.HasValue())
        selector = InlineTarget(constants.DefaultSplashTarget.Get());
    // Without any inline selector there are no extra targets.
    if (selector == nullptr)
        return targets;
    ActionTargetHelper::GetTarget(*selector, *content.owner, *content.session, targets, LimitValue(content),
                                  content.session->Rng());
    Actor* self = &content.owner->GetActor();
    targets.erase(std::remove(targets.begin(), targets.end(), self), targets.end());
    return targets;
}

std::pair<float, int> ActionAttackHelper::GetRicochetDetails(const ActionContent& content)
{
    const auto& c = content.session->CombatConstantsProto();
    const std::pair<float, int> fallback{c.RicochetDamagePercent, c.RicochetTargetCount};
    const Gmt::StatusAttribute* attr = FirstAttribute(content, AttributeCase::RefSericochetRicochet);
    const auto* effect =
        attr != nullptr
            ? content.session->GetStatusEffect<Gmt::CombatCoreStatusEffectRicochet>(attr->RefSericochetRicochet())
            : nullptr;
    const auto* table = effect != nullptr && effect->OverrideRicochetPerLevel.HasValue()
                            ? &effect->OverrideRicochetPerLevel.Get()
                            : nullptr;
    return Manager::CombatStatCalculator::GetPercentAndTargetValueForLevel(table, LimitValue(content), fallback);
}

float ActionAttackHelper::CalculateRicochetPercent(const ActionContent& content, const Actor& /*actionOwner*/)
{
    if (!CanRicochet(content))
        return 1.0f;
    return GetRicochetDetails(content).first;
}

ActionAttackHelper::Results ActionAttackHelper::SendRicochet(const ActionContent& content, int splitNumber,
                                                             Actor& target)
{
    const auto& c = content.session->CombatConstantsProto();
    const Gmt::ActionTarget* selector =
        c.DefaultRicochetTarget.HasValue() ? InlineTarget(c.DefaultRicochetTarget.Get()) : nullptr;
    if (selector == nullptr)
        return {};
    std::vector<Actor*> candidates;
    ActionTargetHelper::GetTarget(*selector, *content.owner, *content.session, candidates, LimitValue(content),
                                  content.session->Rng());
    candidates.erase(std::remove(candidates.begin(), candidates.end(), &target), candidates.end());
    Session* owner = content.session->Owner();
    if (candidates.empty() || owner == nullptr || owner->RicochetTargetsLeft <= 0)
        return {};
    --owner->RicochetTargetsLeft;
    const int index = content.session->Rng().Get(0, static_cast<int>(candidates.size()));
    return PerformAttackCalculation(content, candidates[static_cast<std::size_t>(index)]->TempState(), splitNumber,
                                    content.session->Rng(), CalculationType::Ricochet);
}

} // namespace Ruvadi::Combat::Core::Actions
