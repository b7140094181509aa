/*
 * Finds the transform to aim at anew on each call: first the model of the character's current
 * target, then the manually set object. Nothing is cached, so a caller that asks again follows a
 * change of target.
 */
#include "combat/presentation/board/CombatVisualsProjectileTargetContext.h"

#include "avatar/mesh/IMeshInstance.h"
#include "combat/presentation/board/ActorVisuals.h"
#include "combat/presentation/board/CharacterVisuals.h"
#include "combat/presentation/board/CombatCharacter.h"
#include "engine/GameObject.h"

namespace Ruvadi::Combat::Presentation
{

namespace
{

Engine::GameObject* TargetModel(const CombatCharacter& character)
{
    // Each step passes a null on to the next, so a break anywhere in the chain ends as null.
    const CharacterVisuals* visuals = character.Visuals();
    const CombatCharacter* target = visuals != nullptr ? visuals->Target() : nullptr;
    const CharacterVisuals* targetVisuals = target != nullptr ? target->Visuals() : nullptr;
    const Avatar::Mesh::IMeshInstance* instance = targetVisuals != nullptr ? targetVisuals->MeshInstance() : nullptr;
    return instance != nullptr ? instance->Mesh() : nullptr;
}

} // namespace

Engine::Transform* CombatVisualsProjectileTargetContext::Target() const
{
    if (const auto character = Character.lock())
        if (Engine::GameObject* model = TargetModel(*character))
            return &model->GetTransform();
    // Reached for any break in the chain above, including a target that exists but has no mesh
    // instance yet, not just for a missing target.
    Engine::GameObject* manual = _manualTarget.Get();
    return manual != nullptr ? &manual->GetTransform() : nullptr;
}

} // namespace Ruvadi::Combat::Presentation
