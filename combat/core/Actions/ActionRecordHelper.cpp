/*
 * Puts a finished result where the rest of the fight finds it: Record stamps the tag from TagOf,
 * hands the result to the session and appends it to the task's event, while RaiseEvade passes a
 * dodge on to the session's action rules.
 */
#include "combat/core/Actions/ActionRecordHelper.h"

#include "combat/core/Actions/IActionRules.h"
#include "combat/core/Actor.h"
#include "combat/core/CoreEvents.h"
#include "combat/core/IActorState.h"
#include "combat/core/Result.h"
#include "combat/core/ResultHelper.h"
#include "combat/core/Session.h"
#include "combat/core/SessionRunner.h"

namespace Ruvadi::Combat::Core::Actions
{

Gmt::ActionResultsTag ActionRecordHelper::TagOf(const ActionContent& content, int actionIndex)
{
    if (content.resultsTags == nullptr || actionIndex < 0 ||
        actionIndex >= static_cast<int>(content.resultsTags->size()))
        return Gmt::ActionResultsTag::CCO_RESULT_A;
    return (*content.resultsTags)[static_cast<std::size_t>(actionIndex)];
}

void ActionRecordHelper::Record(const ActionContent& content, int actionIndex, EventResult& eventResult,
                                const std::shared_ptr<Result>& result)
{
    // Without a result or a session nothing is recorded, not even in eventResult, so the event
    // lists no result that the session was not given.
    if (!result || content.session == nullptr)
        return;
    // The tag goes on before AddResult, so the session already receives the result tagged.
    result->SetTag(TagOf(content, actionIndex));
    content.session->AddResult(result, false);
    eventResult.Result.push_back(result);
    if (content.cutsceneData == nullptr || !ResultHelper::FilesUnderCutscene(content.taskType))
        return;
    ResultHelper::UpdateEventResultCutsceneData(eventResult, content.taskType, content.cutsceneType,
                                                *content.cutsceneData, actionIndex,
                                                content.session->Make<ResultList>(ResultList{result}));
}

void ActionRecordHelper::RaiseEvade(const ActionContent& content, IActorState& target, Result& result)
{
    // Session, owner and rules may each be missing; then the evade triggers no proc.
    Session* owner = content.session != nullptr ? content.session->Owner() : nullptr;
    if (owner != nullptr && owner->ActionRules() != nullptr)
        owner->ActionRules()->OnTrigger(target.GetActor(), Gmt::ProcProto::Types::CCOProcExpiration::CCO_PE_ON_EVADE,
                                        &result);
}

} // namespace Ruvadi::Combat::Core::Actions
