#pragma once
// The projectile-target context of a combat model that aims at a fixed scene object: projectiles and beams of the
// model fly to _manualTarget (none once that object is gone). Main thread only.
//
//     model.AddComponent<CombatProjectileTargetContext>()._manualTarget = dummy;

#include "animation/events/ProjectileTargetContext.h"
#include "engine/ObjectRef.h"

namespace Ruvadi::Combat::Presentation
{

class CombatProjectileTargetContext final : public Animation::Events::ProjectileTargetContext
{
public:
    // Not kept alive: a destroyed object reads as none.
    Engine::ObjectRef _manualTarget;

    [[nodiscard]] Engine::Transform* Target() const override;
};

} // namespace Ruvadi::Combat::Presentation
