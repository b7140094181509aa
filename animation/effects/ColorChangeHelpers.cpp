/*
 * Applies colours to particle systems and map models that belong to others. Both helpers first
 * check that their target still exists and quietly skip it if not, so callers may recolour at any
 * time.
 */
#include "animation/effects/ColorChangeHelpers.h"

#include "avatar/mesh/IMeshInstance.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/Shader.h"
#include "engine/Transform.h"

namespace Ruvadi::Animation::Effects
{

namespace
{

// Sets the layer on the transform's own object and then on all its descendants, since a child does
// not follow its parent's layer here.
void SetLayerBelow(Engine::Transform& transform, int layer)
{
    transform.Owner().SetLayer(layer);
    for (Engine::Transform* child : transform.Children())
        SetLayerBelow(*child, layer);
}

} // namespace

void ParticleColorChangeHelper::ChangeColor(Engine::Color color)
{
    for (const auto& system : _changedParticleSystems)
        if (Engine::ParticleSystem* live = system.Get())
            IParticleColorChangeHelper::ChangeColor(*live, color);
}

std::shared_ptr<Engine::Component> ParticleColorChangeHelper::Clone() const
{
    auto copy = std::make_shared<ParticleColorChangeHelper>();
    copy->_changedParticleSystems = _changedParticleSystems;
    return copy;
}

std::int32_t MapFactionColorChangeHelper::BaseTint()
{
    // The name is looked up on the first call only; later calls reuse the id.
    static const std::int32_t s_id = Engine::Shader::PropertyToID("_BaseTint");
    return s_id;
}

void MapFactionColorChangeHelper::SetColor(Avatar::Mesh::IMeshInstance& meshInstance, Engine::Color rarityColor)
{
    Engine::GameObject* root = meshInstance.Mesh();
    if (root == nullptr || root->IsDestroyed())
        return;
    SetLayerBelow(root->GetTransform(), TRANSPARENTFX_LAYER);
    // The layer change above covers the whole hierarchy and happens even without a renderer, but
    // the tint reaches only the first material of the root's own renderer.
    if (auto* renderer = root->GetComponent<Engine::MeshRenderer>())
        if (const auto& materials = renderer->Materials(); !materials.empty() && materials.front() != nullptr)
            materials.front()->SetColor(BaseTint(), rarityColor);
}

} // namespace Ruvadi::Animation::Effects
