/*
 * Passes the authored reaction type and animation set to the combat context found in the event's
 * context list.
 */
#include "combat/presentation/board/CombatReactAnimAction.h"

#include "combat/presentation/board/CombatAnimEventContextBase.h"

namespace Ruvadi::Combat::Presentation
{

void CombatReactAnimAction::OnEvent(Engine::Transform* /*src*/, Animation::Events::IAnimEventContextList* ctx,
                                    const Engine::FiredAnimationEvent* /*e*/,
                                    Avatar::Mesh::AttachPoint /*defaultAttach*/) const
{
    CombatAnimEventContextBase* combat = CombatAnimEventContextBase::Find(ctx);
    // Without this check a clip played outside a fight, or with no target, would go on to request
    // a reaction.
    if (combat == nullptr || !combat->HasValidTarget())
        return;
    combat->SetupHitReact(_animationType, _animationToPlay);
}

} // namespace Ruvadi::Combat::Presentation
