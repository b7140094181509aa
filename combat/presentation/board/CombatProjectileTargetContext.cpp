/*
 * Resolves the target anew on each call, so callers get null once the object is gone.
 */
#include "combat/presentation/board/CombatProjectileTargetContext.h"

#include "engine/GameObject.h"

namespace Ruvadi::Combat::Presentation
{

Engine::Transform* CombatProjectileTargetContext::Target() const
{
    Engine::GameObject* target = _manualTarget.Get();
    return target != nullptr ? &target->GetTransform() : nullptr;
}

} // namespace Ruvadi::Combat::Presentation
