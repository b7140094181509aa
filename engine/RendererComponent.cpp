/*
 * Keeps one list of material slots that starts out shared and becomes this renderer's own when
 * Materials() replaces each filled slot with a clone, in place. From then on SharedMaterials()
 * returns those clones too. Both setters clear m_instanced, so the next Materials() call clones
 * again. CombinedWorldBounds merges the boxes of enabled renderers through the virtual
 * WorldBounds().
 */
#include "engine/RendererComponent.h"

#include "engine/GameObject.h"
#include "engine/Material.h"

namespace Ruvadi::Engine
{

void RendererComponent::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials)
{
    m_materials = std::move(materials);
    m_instanced = false;
}

const std::vector<std::shared_ptr<Material>>& RendererComponent::Materials()
{
    if (!m_instanced)
    {
        for (auto& material : m_materials)
            if (material != nullptr)
                material = material->Clone();
        m_instanced = true;
    }
    return m_materials;
}

Bounds RendererComponent::WorldBounds() const
{
    return {Owner().GetTransform().Position(), Vector3()};
}

Bounds RendererComponent::CombinedWorldBounds(const GameObject& root)
{
    Bounds combined;
    for (const RendererComponent* renderer : root.GetComponentsInChildren<RendererComponent>(IncludeInactive::No))
        if (renderer->Enabled())
            combined.Encapsulate(renderer->WorldBounds());
    return combined;
}

void RendererComponent::SetFirstMaterial(std::shared_ptr<Material> material)
{
    if (m_materials.empty())
        m_materials.push_back(std::move(material));
    else
        m_materials.front() = std::move(material);
    // The flag covers the whole list, so slots already cloned are cloned again too.
    m_instanced = false;
}

} // namespace Ruvadi::Engine
