#pragma once
// The projectile-target context every combat character's model carries (added by its visuals): projectiles and
// beams of the character fly to the model of its current target, and to _manualTarget while it has none. Main
// thread only.
//
//     auto& aim = model.AddComponent<CombatVisualsProjectileTargetContext>();
//     aim.Character = character;

#include "animation/events/ProjectileTargetContext.h"
#include "engine/ObjectRef.h"

#include <memory>

namespace Ruvadi::Combat::Presentation
{

class CombatCharacter;

class CombatVisualsProjectileTargetContext final : public Animation::Events::ProjectileTargetContext
{
public:
    // Neither is kept alive.
    Engine::ObjectRef _manualTarget;
    std::weak_ptr<CombatCharacter> Character;

    // The model of Character's target (its visuals' mesh instance) when there is one, else _manualTarget.
    [[nodiscard]] Engine::Transform* Target() const override;
};

} // namespace Ruvadi::Combat::Presentation
