/*
 * Enabling resolves the property names to ids and gathers the materials; updates then write the
 * marker's position, a grey level and the scroll speed into that stored list. A property name
 * changed while the object is enabled has no effect until the next enable. Without a marker an
 * update does nothing, and the keyword keeps its last state.
 */
#include "boot/presentation/CharVisibilityController.h"

#include "boot/presentation/DissolveMaterials.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Runtime.h"
#include "engine/Shader.h"
#include "engine/ShaderGlobals.h"

#include <algorithm>

namespace Ruvadi::Boot::Presentation
{

void CharVisibilityController::OnEnable()
{
    propertyLocA = Engine::Shader::PropertyToID(objectPos);
    propertyLocB = Engine::Shader::PropertyToID(emissionColorProperty);
    propertyLocC = Engine::Shader::PropertyToID(materialScrollSpeed);
    propertyLocD = Engine::Shader::PropertyToID(emissionColorRadius);
    propertyLocE = Engine::Shader::PropertyToID(dissolveTexture);
    const auto texture = DissolveMaterials::BuiltInTexture(GetRuntime(), kDissolveTextureResource);
    // One matching id is enough, so a gathered material may lack some properties written later.
    // The scroll speed's id is not in the list.
    mat = DissolveMaterials::WithAnyProperty(
        Owner(),
        {propertyLocA, propertyLocB, Engine::Shader::PropertyToID(materialScrollProperty), propertyLocD, propertyLocE});
    for (const auto& material : mat)
        material->SetTexture(propertyLocE, texture);
}

void CharVisibilityController::Update()
{
    if (objectPosition == nullptr)
        return;
    const Engine::Vector3 p = objectPosition->LocalPosition;
    for (const auto& material : mat)
        material->SetVector(propertyLocA, {p.x, p.y, p.z, 0.0f});
    auto& globals = GetRuntime().Extension<Engine::ShaderGlobals>();
    if (p.y != 0.0f)
        globals.EnableKeyword(kTransitionKeyword);
    else
        globals.DisableKeyword(kTransitionKeyword);
    // Height 0.25 gives grey 0.25 and height 3 gives 1; height -2 gives 0, although the keyword is
    // on.
    const float grey = std::clamp(p.y / kGreyScale, 0.0f, 1.0f);
    for (const auto& material : mat)
    {
        material->SetColor(propertyLocB, {grey, grey, grey, 1.0f});
        material->SetFloat(propertyLocC, scrollSpeed);
    }
}

} // namespace Ruvadi::Boot::Presentation
