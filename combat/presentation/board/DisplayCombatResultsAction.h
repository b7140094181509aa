#pragma once
// The animation-event action of an ability clip's hit frame: the fight shows the damage of the pending results
// that carry results_tag, spread over numberOfHits hits (EvtDisplayCombatResult). Needs no context: it always
// sends. Shared by every model of its template; main thread only.

#include "animation/events/IAnimEventAction.h"
#include "combat/presentation/board/CombatAnimEvents.h"

namespace Ruvadi::Combat::Presentation
{

class DisplayCombatResultsAction final : public Animation::Events::IAnimEventAction
{
public:
    float numberOfHits = 1.0f;
    ActionResultsTag results_tag = ActionResultsTag::CCO_RESULT_A;

    void OnEvent(Engine::Transform* src, Animation::Events::IAnimEventContextList* ctx,
                 const Engine::FiredAnimationEvent* e, Avatar::Mesh::AttachPoint defaultAttach) const override;
};

} // namespace Ruvadi::Combat::Presentation
