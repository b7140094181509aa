/*
 * Works out up to two energy deltas, one for each amount the action carries, and files them in a
 * single result. DoAction scales each amount with ScaledDelta, stores the delta in the result,
 * names its direction with AddEnergyOutcome and finally hands the result to ActionRecordHelper.
 */
#include "combat/core/Actions/ActionAbilityEnergyHelper.h"

#include "combat/core/Actions/ActionRecordHelper.h"
#include "combat/core/Actor.h"
#include "combat/core/IActorState.h"
#include "combat/core/Result.h"
#include "combat/core/ResultHelper.h"
#include "state/rules/CombatMath.h"
#include "state/rules/LevelNumberHelper.h"

namespace Ruvadi::Combat::Core::Actions
{
namespace
{
using Stat = Gmt::CCOCharacterStats;
} // namespace

void ActionAbilityEnergyHelper::AddEnergyOutcome(Result& res, int delta)
{
    if (delta > 0)
        res.Outcome.push_back(Gmt::CCOOutcome::CCO_O_ENERGY_GAINED);
    else if (delta < 0)
        res.Outcome.push_back(Gmt::CCOOutcome::CCO_O_ENERGY_LOST);
}

// The division comes before the multiplication by amount, so any fraction is lost early. With
// amount 3, max 100 and rate 12000: 100 x 12000 / 10000 = 120, and 3 x 120 = 360. With a positive
// max and rate, a negative amount gives a loss.
int ActionAbilityEnergyHelper::ScaledDelta(int amount, int max, int rate)
{
    return State::Rules::CombatMath::WrapMul(
        amount, State::Rules::CombatMath::Div(State::Rules::CombatMath::WrapMul(max, rate), 10000));
}

void ActionAbilityEnergyHelper::DoAction(const Gmt::ActionAbilityEnergy& d, const ActionContent& content,
                                         int actionIndex, EventResult& eventResult, IActorState& t)
{
    if (content.owner == nullptr || content.session == nullptr)
        return;
    IActorState& acting = *content.owner;
    auto res = ResultHelper::NewResult(acting, t, content.taskType, content.char_level, content.combo);
    // The two amounts are independent: with both set, a gain and a loss can stand side by side in
    // the outcomes.
    if (d.PrimaryAbilityAmount.HasValue())
    {
        const int a = State::Rules::LevelNumberHelper::Get(d.PrimaryAbilityAmount, content.ability_level, 0);
        const int m = acting.Get(Stat::CCO_CS_CA_ENERGY_MAX, false, SelectedCharacter);
        const int r = acting.Get(Stat::CCO_CS_PCT_AB01_ENERGY_GEN_RATE, false, SelectedCharacter);
        const int delta = ScaledDelta(a, m, r);
        res->AddCharacterAbilityEnergy(delta);
        AddEnergyOutcome(*res, delta);
    }
    if (d.UltimateAbilityAmount.HasValue())
    {
        const int a = State::Rules::LevelNumberHelper::Get(d.UltimateAbilityAmount, content.ability_level, 0);
        const int m = acting.GetActor().GetMaxOBEnergy(SelectedCharacter);
        const int r = acting.Get(Stat::CCO_CS_PCT_AB02_ENERGY_GEN_RATE, false, SelectedCharacter);
        const int delta = ScaledDelta(a, m, r);
        res->AddOBAbilityEnergy(delta);
        AddEnergyOutcome(*res, delta);
    }
    // Reached even when neither amount is set, so the action still leaves a result.
    ActionRecordHelper::Record(content, actionIndex, eventResult, res);
}

} // namespace Ruvadi::Combat::Core::Actions
