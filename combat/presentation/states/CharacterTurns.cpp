/*
 * Each turn fetches the character's visual node and starts a tween on it from the tween library of
 * the runtime that owns the node, so no state is kept here.
 */
#include "combat/presentation/states/CharacterTurns.h"

#include "combat/presentation/board/CombatCharacter.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/tween/RuntimeTweens.h"
#include "engine/tween/TweenShortcuts.h"

namespace Ruvadi::Combat::Presentation
{

void CharacterTurns::LookAt(CombatCharacter& character, Engine::Vector3 point)
{
    Engine::Transform* node = character.GetVisualTransform();
    // The runtime is reached through the node, so a missing node must leave before the next line
    // dereferences it.
    if (node == nullptr)
        return;
    auto& tweens = node->Owner().GetRuntime().Extension<Engine::RuntimeTweens>().Library();
    Engine::LookAt(tweens, *node, point, kTurnSeconds, Engine::AxisConstraint::Y);
}

void CharacterTurns::RotateTo(CombatCharacter& character, Engine::Quaternion rotation)
{
    Engine::Transform* node = character.GetVisualTransform();
    if (node == nullptr)
        return;
    auto& tweens = node->Owner().GetRuntime().Extension<Engine::RuntimeTweens>().Library();
    // The target is passed as Euler angles, converted from the quaternion.
    Engine::Rotate(tweens, *node, rotation.EulerAngles(), kTurnSeconds);
}

} // namespace Ruvadi::Combat::Presentation
