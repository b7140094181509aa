/*
 * Builds one stun result for the target and records it through ActionRecordHelper, provided the
 * content has both an owner and a session.
 */
#include "combat/core/Actions/ActionStunHelper.h"

#include "combat/core/Actions/ActionRecordHelper.h"
#include "combat/core/IActorState.h"
#include "combat/core/Result.h"
#include "combat/core/ResultHelper.h"
#include "state/rules/CombatMath.h"

namespace Ruvadi::Combat::Core::Actions
{

void ActionStunHelper::DoAction(const Gmt::ActionStun& d, const ActionContent& content, int actionIndex,
                                EventResult& eventResult, IActorState& t)
{
    if (content.owner == nullptr || content.session == nullptr)
        return;
    auto res = ResultHelper::NewResult(*content.owner, t, content.taskType, content.char_level, content.combo);
    // ActionPoints holds a change, so points taken are negative: ApToRemove 2 gives -2, and an
    // unset 0 still takes one point.
    res->ActionPoints = d.ApToRemove == 0 ? -1 : State::Rules::CombatMath::WrapNeg(d.ApToRemove);
    res->Outcome.push_back(Gmt::CCOOutcome::CCO_O_STUN);
    ActionRecordHelper::Record(content, actionIndex, eventResult, res);
}

} // namespace Ruvadi::Combat::Core::Actions
