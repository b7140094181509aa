/*
 * Asks the context kept by Fixup to end the playback and finishes on the same tick; an instance
 * ticked before Fixup has no context and finishes without ending anything.
 */
#include "cinematics/EndCutsceneAction.h"

#include "cinematics/api/IPlaybackContext.h"

namespace Ruvadi::Cinematics
{

std::unique_ptr<AbstractActionInstance> EndCutsceneAction::InstantiateAction() const
{
    return std::make_unique<Instance>(*this);
}

void EndCutsceneAction::Instance::Fixup(IPlaybackContext& context)
{
    AbstractActionInstance::Fixup(context);
    _ctx = &context;
}

ActionState EndCutsceneAction::Instance::DoTick(IAttributeList& /*dest*/, float /*frame*/)
{
    if (_ctx != nullptr)
        _ctx->EndSegment(0);
    return ActionState::Done;
}

} // namespace Ruvadi::Cinematics
