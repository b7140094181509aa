/*
 * Enabling does the one-time work of finding the animator, switching the keyword on and handing
 * out the texture, while updates only choose the animator state.
 */
#include "boot/presentation/PropVisibilityController.h"

#include "boot/presentation/DissolveMaterials.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Runtime.h"
#include "engine/Shader.h"
#include "engine/ShaderGlobals.h"
#include "engine/tween/Animator.h"

namespace Ruvadi::Boot::Presentation
{

void PropVisibilityController::OnEnable()
{
    anim = Owner().GetComponent<Engine::Animator>();
    GetRuntime().Extension<Engine::ShaderGlobals>().EnableKeyword(kTransitionKeyword);
    propertyLocA = Engine::Shader::PropertyToID(dissolveTexture);
    // Gathered before the index is checked, so the list is filled even when no texture gets set.
    mat = DissolveMaterials::WithAnyProperty(Owner(), {propertyLocA});
    // An index outside the list is a content error: the materials keep the texture they have.
    const bool known = textureToBeUsed >= 0 && static_cast<std::size_t>(textureToBeUsed) < dissolveTextures.size();
    // With three textures, 0 to 2 pass; an empty list rejects even the default 0.
    if (known)
        for (const auto& material : mat)
            material->SetTexture(propertyLocA, dissolveTextures[static_cast<std::size_t>(textureToBeUsed)]);
}

void PropVisibilityController::Update()
{
    // The flag is read again at each update, so flipping it changes the state played from the next
    // update on.
    if (anim != nullptr)
        anim->Play(materializeIn ? kPropInState : kPropOutState);
}

void PropVisibilityController::OnDisable()
{
    GetRuntime().Extension<Engine::ShaderGlobals>().DisableKeyword(kTransitionKeyword);
}

} // namespace Ruvadi::Boot::Presentation
