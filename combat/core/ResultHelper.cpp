/*
 * Builds results between two states and files them for display. SetOnAddHandler reads the damage
 * at once but works out the health change later, when the runner adds the result, so damage has to
 * be set before it is called. The cut-scene methods choose a key for an action's results and merge
 * lists that share a key.
 */
#include "combat/core/ResultHelper.h"

#include "combat/core/Actor.h"
#include "combat/core/CombatRNG.h"
#include "combat/core/ICombatRules.h"
#include "combat/core/Result.h"
#include "combat/core/SessionRunner.h"
#include "state/rules/CombatMath.h"

namespace Ruvadi::Combat::Core
{

std::shared_ptr<Result> ResultHelper::NewResult(IActorState& attacker, IActorState& target, Gmt::CCOTaskType taskType,
                                                int level, int combo)
{
    return attacker.GetActor().Session().Make<Result>(attacker.GetActor().Id(), target.GetActor().Id(), taskType, level,
                                                      combo, attacker.GetSelectedCharacter(),
                                                      target.GetActor().GetCharacterIndexes());
}

void ResultHelper::SetOnAddHandler(Result& res, IActorState& attacker, IActorState& /*target*/,
                                   Gmt::CCOTaskType /*ability*/)
{
    // Zero or negative damage cannot lower health, so no callback is attached.
    if (res.Damage() < 1)
        return;
    Actor* attackerActor = &attacker.GetActor();
    auto belowHealth = [attackerActor](SessionRunner& runner, Result& added)
    {
        Actor* target = runner.GetActor(added.TargetID());
        if (target == nullptr)
            return;
        // The temp state, when there is one, already carries the pending results. The damage is
        // subtracted from it here, so this has to run before the result itself is applied to that
        // state.
        const IActorState& state = target->HasTempState() ? static_cast<IActorState&>(target->TempState())
                                                          : static_cast<IActorState&>(*target);
        const int max = state.GetEffective(Gmt::CCOCharacterStats::CCO_CS_MAX_HP, false, SelectedCharacter);
        const int before = state.Health();
        int after = State::Rules::CombatMath::WrapSub(before, added.Damage());
        if (after < 0)
            after = 0;
        if (after >= before)
            return;
        // Whole percentages of the maximum: with max 200, health 130 and damage 50, before is 65
        // and after (80) is 40. A maximum of 0 counts as 0 percent instead of dividing by zero.
        const int oldPct =
            max == 0 ? 0 : State::Rules::CombatMath::Div(State::Rules::CombatMath::WrapMul(before, 100), max);
        const int newPct =
            max == 0 ? 0 : State::Rules::CombatMath::Div(State::Rules::CombatMath::WrapMul(after, 100), max);
        if (ICombatRules* rules = runner.Rules())
            rules->RaiseBelowHealth(*target, attackerActor, NumberChange(oldPct, newPct));
    };
    if (!res.OnAdded)
    {
        res.OnAdded = std::move(belowHealth);
        return;
    }
    // A callback that is already there is kept and runs first; both see the same result.
    res.OnAdded =
        [first = std::move(res.OnAdded), second = std::move(belowHealth)](SessionRunner& runner, Result& added)
    {
        first(runner, added);
        second(runner, added);
    };
}

bool ResultHelper::CheckSideOutcome(IActorState& t, Gmt::CCOCharacterStats statToCheck, CombatRNG& rng)
{
    // The number is drawn before the stat is read, so one draw is used up whatever the chance is.
    // With a stat of 25 a roll of 24 passes and 25 fails.
    const int roll = rng.Get(0, 100);
    return roll < t.GetEffective(statToCheck, false, SelectedCharacter);
}

void ResultHelper::UpdateEventResultCutsceneData(EventResult& eventResult, Gmt::CCOTaskType taskType,
                                                 Gmt::CutsceneType cutsceneType,
                                                 const std::vector<std::string>& cutsceneData, int actionIndex,
                                                 const std::shared_ptr<ResultList>& results)
{
    if (!FilesUnderCutscene(taskType))
        return;
    static const std::string kNoCutscene;
    const int last = static_cast<int>(cutsceneData.size()) - 1;
    // Actions past the end reuse the last cut-scene: with three entries, action 5 takes entry 2.
    // An empty list makes last -1, so no entry passes the range test below and the empty key is
    // used.
    const int i = actionIndex > last ? last : actionIndex;
    const int entry = cutsceneType == Gmt::CutsceneType::CUTSCENE_EACH_ACTION ? i : 0;
    const std::string& key = entry >= 0 && entry <= last ? cutsceneData[static_cast<std::size_t>(entry)] : kNoCutscene;
    UpdateEventResultMapEntry(eventResult, results, key);
}

void ResultHelper::UpdateEventResultMapEntry(EventResult& eventResult, const std::shared_ptr<ResultList>& result,
                                             const std::string& cutscene)
{
    if (!result)
        return;
    for (auto& [key, list] : eventResult.CutsceneToResultMap)
    {
        if (key == cutscene)
        {
            // The same list filed twice under a key is left alone; inserting a vector's own range
            // into itself is not allowed and would double its results.
            if (list != result)
                list->insert(list->end(), result->begin(), result->end());
            return;
        }
    }
    // The first list under a key is stored by pointer, not copied, so later merges for that key
    // also grow the caller's list.
    eventResult.CutsceneToResultMap.emplace_back(cutscene, result);
}

} // namespace Ruvadi::Combat::Core
