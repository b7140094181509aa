#pragma once
// The animation-event action of a basic attack clip's hit frame: the fight shows the basic attack's damage now,
// spread over numberOfHits hits (EvtApplyBasicAttackVisual). Needs no context: it always sends. Shared by every
// model of its template; main thread only.

#include "animation/events/IAnimEventAction.h"

namespace Ruvadi::Combat::Presentation
{

class BasicAttackDamageAction final : public Animation::Events::IAnimEventAction
{
public:
    float numberOfHits = 1.0f;

    void OnEvent(Engine::Transform* src, Animation::Events::IAnimEventContextList* ctx,
                 const Engine::FiredAnimationEvent* e, Avatar::Mesh::AttachPoint defaultAttach) const override;
};

} // namespace Ruvadi::Combat::Presentation
