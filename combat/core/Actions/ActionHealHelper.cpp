#include "combat/core/Actions/ActionHealHelper.h"

#include "combat/core/Actions/ActionRecordHelper.h"
#include "combat/core/IActorState.h"
#include "combat/core/Result.h"
#include "combat/core/ResultHelper.h"
#include "combat/core/StatHelper.h"
#include "state/rules/CombatMath.h"
#include "state/rules/LevelNumberHelper.h"

#include <cstdint>

namespace Ruvadi::Combat::Core::Actions
{

void ActionHealHelper::DoAction(const Gmt::ActionHeal& d, const ActionContent& content, int actionIndex,
                                EventResult& eventResult, IActorState& t)
{
    if (content.owner == nullptr || content.session == nullptr)
        return;
    auto res = ResultHelper::NewResult(*content.owner, t, content.taskType, content.char_level, content.combo);
    res->SetTag(ActionRecordHelper::TagOf(content, actionIndex));
    PerformHealCalculation(*res, d, *content.owner, t, content.ability_level);
    ActionRecordHelper::Record(content, actionIndex, eventResult, res);
}

void ActionHealHelper::PerformHealCalculation(Result& res, const Gmt::ActionHeal& actionHeal, IActorState& /*source*/,
                                              IActorState& target, int abilityLevel)
{
    const int amount = State::Rules::LevelNumberHelper::Get(actionHeal.HealAmt, abilityLevel, 0);
    const int pct = State::Rules::LevelNumberHelper::Get(actionHeal.HealPct, abilityLevel, 0);
    int heal = StatHelper::MultiplyPctUp(amount, State::Rules::CombatMath::WrapAdd(pct, 100));
    const int health = target.Health();
    const int max = target.MaxHealth();
    // Compared in 64 bits: a sum near the 32-bit end must not wrap below the maximum. The maximum is the one fixed
    // at the start; a health raised above it by a maximum-health modifier is cut to no heal, never to damage.
    if (static_cast<std::int64_t>(health) + heal > max)
        heal = health >= max ? 0 : State::Rules::CombatMath::WrapSub(max, health);
    res.SetDamage(State::Rules::CombatMath::WrapNeg(heal));
    res.SetShieldDamage(0);
    res.Outcome = {Gmt::CCOOutcome::CCO_O_HEAL};
}

} // namespace Ruvadi::Combat::Core::Actions
