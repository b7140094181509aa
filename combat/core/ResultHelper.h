#pragma once
// Small operations shared by the action rules: a new result between two states, the below-health callback, the
// chance roll, and the grouping of an ability's results by cut-scene. Stateless.

#include "combat/core/CoreEvents.h"

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Combat::Core
{

class CombatRNG;
class IActorState;
class Result;

struct ResultHelper
{
    // From the attacker's actor to the target's, with the attacker's selected character as source and every
    // character of the target as affected.
    [[nodiscard]] static std::shared_ptr<Result> NewResult(IActorState& attacker, IActorState& target,
                                                           Gmt::CCOTaskType taskType, int level, int combo);
    // With damage of at least 1: when the runner adds res, the target's below-health passives are raised with the
    // old and new health percentages.
    static void SetOnAddHandler(Result& res, IActorState& attacker, IActorState& target, Gmt::CCOTaskType ability);
    // One draw of Get(0, 100) against the state's effective stat: true when the draw is below it.
    [[nodiscard]] static bool CheckSideOutcome(IActorState& t, Gmt::CCOCharacterStats statToCheck, CombatRNG& rng);
    // Whether a task's results are filed under cut-scene keys (abilities only); callers skip building the list
    // for other tasks.
    [[nodiscard]] static bool FilesUnderCutscene(Gmt::CCOTaskType taskType)
    {
        return taskType == Gmt::CCOTaskType::CCO_TASK_ABILITY_01 || taskType == Gmt::CCOTaskType::CCO_TASK_ABILITY_02;
    }
    // Files one action's results under the task's cut-scene key (abilities only). With one cut-scene per action
    // and an empty list the results go under the empty key rather than being lost.
    static void UpdateEventResultCutsceneData(EventResult& eventResult, Gmt::CCOTaskType taskType,
                                              Gmt::CutsceneType cutsceneType,
                                              const std::vector<std::string>& cutsceneData, int actionIndex,
                                              const std::shared_ptr<ResultList>& results);
    static void UpdateEventResultMapEntry(EventResult& eventResult, const std::shared_ptr<ResultList>& result,
                                          const std::string& cutscene);
};

} // namespace Ruvadi::Combat::Core
