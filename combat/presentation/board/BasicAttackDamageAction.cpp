/*
 * Turns a clip's animation event into a message on the static channel, which carries the
 * configured hit count to whoever listens.
 */
#include "combat/presentation/board/BasicAttackDamageAction.h"

#include "combat/presentation/board/CombatAnimEvents.h"
#include "core/StaticCh.h"

namespace Ruvadi::Combat::Presentation
{

// Reads none of its arguments, so null pointers are fine.
void BasicAttackDamageAction::OnEvent(Engine::Transform* /*src*/, Animation::Events::IAnimEventContextList* /*ctx*/,
                                      const Engine::FiredAnimationEvent* /*e*/,
                                      Avatar::Mesh::AttachPoint /*defaultAttach*/) const
{
    Ruvadi::Core::StaticCh<EvtApplyBasicAttackVisual>::Send(EvtApplyBasicAttackVisual{numberOfHits});
}

} // namespace Ruvadi::Combat::Presentation
