/*
 * Broadcasts a highlight switch for the model that stands in for an authored role, in a single
 * tick. Fixup supplies the playback context, through which the tick reaches the combat context and
 * then the role's model.
 */
#include "combat/presentation/board/HighlightActorAction.h"

#include "cinematics/api/CinematicEvents.h"
#include "combat/presentation/board/CombatCutsceneActionSupport.h"
#include "combat/presentation/board/CombatCutsceneInstanceContext.h"
#include "core/StaticCh.h"

namespace Ruvadi::Combat::Presentation
{

std::unique_ptr<Cinematics::AbstractActionInstance> HighlightActorAction::InstantiateAction() const
{
    return std::make_unique<Instance>(*this);
}

void HighlightActorAction::Instance::Fixup(Cinematics::IPlaybackContext& context)
{
    AbstractActionInstance::Fixup(context);
    _ctx = &context;
}

Cinematics::ActionState HighlightActorAction::Instance::DoTick(Cinematics::IAttributeList& /*dest*/, float /*frame*/)
{
    if (_ctx == nullptr)
        return Cinematics::ActionState::Done;
    auto combat = LiveCombatContext(Data().Actor(), *_ctx);
    if (combat == nullptr)
        return Cinematics::ActionState::Done;
    // The role is asked for even when the highlight is switched off, so that too counts as taking
    // part. The event carries a raw pointer, and the local instance holds the model only until the
    // send returns.
    if (auto instance = combat->GetRoleReplacement(_action._whichActorToHighlight))
        Ruvadi::Core::StaticCh<Cinematics::EvtObjectHighlight>::Send(
            Cinematics::EvtObjectHighlight{instance.get(), _action._enableHighlight});
    return Cinematics::ActionState::Done;
}

} // namespace Ruvadi::Combat::Presentation
