/*
 * Turns the animation event into one EvtDisplayCombatResult filled from the two authored fields;
 * the event's own parameters are ignored, and the action keeps no state between firings.
 */
#include "combat/presentation/board/DisplayCombatResultsAction.h"

#include "core/StaticCh.h"

namespace Ruvadi::Combat::Presentation
{

void DisplayCombatResultsAction::OnEvent(Engine::Transform* /*src*/, Animation::Events::IAnimEventContextList* /*ctx*/,
                                         const Engine::FiredAnimationEvent* /*e*/,
                                         Avatar::Mesh::AttachPoint /*defaultAttach*/) const
{
    Ruvadi::Core::StaticCh<EvtDisplayCombatResult>::Send(EvtDisplayCombatResult{numberOfHits, results_tag});
}

} // namespace Ruvadi::Combat::Presentation
