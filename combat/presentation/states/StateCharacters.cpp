/*
 * Each turn is handed to the runtime's shared tween library, so the calls return at once and the
 * character rotates over the following frames.
 */
#include "combat/presentation/states/StateCharacters.h"

#include "combat/presentation/board/CharacterVisuals.h"
#include "combat/presentation/board/CombatCharacter.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/tween/RuntimeTweens.h"
#include "engine/tween/TweenShortcuts.h"

namespace Ruvadi::Combat::Presentation
{

void StateCharacters::LookAt(CombatCharacter& character, Engine::Vector3 point)
{
    // A character without a visual transform is left as it is, so callers need no check before
    // asking for a turn.
    Engine::Transform* node = character.GetVisualTransform();
    if (node == nullptr)
        return;
    auto& tweens = node->Owner().GetRuntime().Extension<Engine::RuntimeTweens>().Library();
    Engine::LookAt(tweens, *node, point, kTurnSeconds, Engine::AxisConstraint::Y);
}

void StateCharacters::RotateTo(CombatCharacter& character, Engine::Quaternion rotation)
{
    Engine::Transform* node = character.GetVisualTransform();
    if (node == nullptr)
        return;
    auto& tweens = node->Owner().GetRuntime().Extension<Engine::RuntimeTweens>().Library();
    // The tween takes angles, so the quaternion is converted first. Unlike LookAt, no axis
    // constraint is passed here.
    Engine::Rotate(tweens, *node, rotation.EulerAngles(), kTurnSeconds);
}

CharacterVisuals* StateCharacters::ReadyVisuals(const CombatCharacter* character)
{
    if (character == nullptr)
        return nullptr;
    CharacterVisuals* visuals = character->Visuals();
    // A non-null result covers presence and readiness together, so one check is enough for the
    // caller.
    return visuals != nullptr && visuals->IsCharacterReady() ? visuals : nullptr;
}

} // namespace Ruvadi::Combat::Presentation
