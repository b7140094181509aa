/*
 * Hides the characters that the cutscene does not use, in a single tick. Fixup must run first, as
 * it stores the playback context that the tick needs; without it the tick simply ends.
 */
#include "combat/presentation/board/HideUnusedMeshesAction.h"

#include "combat/presentation/board/CombatCutsceneActionSupport.h"
#include "combat/presentation/board/CombatCutsceneInstanceContext.h"

namespace Ruvadi::Combat::Presentation
{

std::unique_ptr<Cinematics::AbstractActionInstance> HideUnusedMeshesAction::InstantiateAction() const
{
    return std::make_unique<Instance>(*this);
}

void HideUnusedMeshesAction::Instance::Fixup(Cinematics::IPlaybackContext& context)
{
    AbstractActionInstance::Fixup(context);
    _ctx = &context;
}

Cinematics::ActionState HideUnusedMeshesAction::Instance::DoTick(Cinematics::IAttributeList& /*dest*/, float /*frame*/)
{
    // The choice rests on the roles asked for up to this tick, so the action's place in the
    // cutscene matters.
    if (_ctx != nullptr)
        if (auto combat = LiveCombatContext(Data().Actor(), *_ctx))
            combat->HideUnusedMeshes();
    return Cinematics::ActionState::Done;
}

} // namespace Ruvadi::Combat::Presentation
