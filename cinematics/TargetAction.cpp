/*
 * Binds an authored action reference to its running instance in one playback, whose state is then
 * asked afresh on each State call.
 */
#include "cinematics/TargetAction.h"

#include "cinematics/AbstractActionInstance.h"
#include "cinematics/api/IPlaybackContext.h"

namespace Ruvadi::Cinematics
{

TargetAction::Instance TargetAction::Instantiate(IPlaybackContext& context) const
{
    return Instance(*this, _action != nullptr ? context.GetActionInstance(*_action) : nullptr);
}

ActionState TargetAction::Instance::State() const
{
    return _action != nullptr ? _action->State() : ActionState::Done;
}

} // namespace Ruvadi::Cinematics
