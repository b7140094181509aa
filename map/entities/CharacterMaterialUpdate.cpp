/*
 * Swaps characters' materials for the current look's outside material once they are beyond the
 * first primary radius, and puts their own back when they return. Each CheckDistance call syncs
 * the look, then the renderer list, then decides on the swap. The held list remembers each
 * renderer's own materials, and one flag tells which set is being worn.
 */
#include "map/entities/CharacterMaterialUpdate.h"

#include "core/StaticCh.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/SkinnedMeshRenderer.h"
#include "map/api/PrimaryThresholdRadius.h"
#include "map/api/Reality.h"

#include <algorithm>
#include <utility>

namespace Ruvadi::Map::Entities
{

bool CharacterMaterialUpdate::Held::Alive() const
{
    // The life token is tested before the renderer is dereferenced, since the raw pointer may
    // dangle once its object is gone.
    return Renderer != nullptr && !Life.expired() && !Renderer->IsDestroyed();
}

void CharacterMaterialUpdate::CheckDistance(std::span<Engine::SkinnedMeshRenderer* const> renderers, float distance)
{
    SetReality(Core::StaticCh<EvtCurrentReality>::Get().Look);
    if (!CheckSMRsMatching(renderers))
        SetSMR(renderers);
    Update(distance);
}

void CharacterMaterialUpdate::SetReality(std::shared_ptr<const Reality> look)
{
    if (look == m_reality)
        return;
    // Restoring first sets the flag back, so the following Update can swap again with the new
    // look's material. With a null look the characters simply keep their own.
    ResetSMRMaterials();
    m_reality = std::move(look);
}

bool CharacterMaterialUpdate::CheckSMRsMatching(std::span<Engine::SkinnedMeshRenderer* const> renderers) const
{
    // Compares pointers in order, so a reordered list counts as changed and is taken over afresh.
    return std::ranges::equal(m_held, renderers,
                              [](const Held& held, const Engine::SkinnedMeshRenderer* renderer)
                              { return held.Renderer == renderer; });
}

void CharacterMaterialUpdate::SetSMR(std::span<Engine::SkinnedMeshRenderer* const> renderers)
{
    // Must come before the clear and the loop: the held list is the record of the own materials,
    // and reading a renderer still wearing swapped ones would store those as its own.
    ResetSMRMaterials();
    m_held.clear();
    for (auto* renderer : renderers)
        if (renderer != nullptr)
            m_held.push_back({renderer, renderer->Owner().LifeToken(), renderer->SharedMaterials()});
}

void CharacterMaterialUpdate::Update(float distance)
{
    if (m_reality == nullptr)
        return;
    const auto radii = Core::StaticCh<PrimaryThresholdRadius>::Get().radiusList;
    // With a first radius of 40, a distance of 40 is still inside and 40.5 is outside. With no
    // radii, anything above 0 is outside.
    const float radius = radii.empty() ? 0.0f : static_cast<float>(radii.front());
    // A look whose outside material did not load leaves the characters as they are.
    const auto& outside = m_reality->outsideCharactersMaterial.Asset;
    // The flag keeps later calls beyond the radius from cloning the material again.
    if (m_hasOwnMaterials && distance > radius && !m_held.empty() && outside != nullptr)
    {
        for (auto& held : m_held)
        {
            if (!held.Alive())
                continue;
            std::vector<std::shared_ptr<Engine::Material>> swapped;
            swapped.reserve(held.Own.size());
            for (const auto& own : held.Own)
            {
                // One clone per material slot, because each carries the texture of the material it
                // replaces.
                std::shared_ptr<Engine::Material> instance = outside->Clone();
                // The texture pointer shares ownership with the own material, so that material
                // stays alive as long as the clone uses its texture.
                if (own != nullptr)
                    if (auto* texture = own->MainTexture())
                        instance->SetMainTexture(std::shared_ptr<Engine::Texture2D>(own, texture));
                swapped.push_back(std::move(instance));
            }
            held.Renderer->SetSharedMaterials(std::move(swapped));
        }
        m_hasOwnMaterials = false;
    }
    else if (!m_hasOwnMaterials && distance <= radius)
    {
        ResetSMRMaterials();
    }
}

void CharacterMaterialUpdate::ResetSMRMaterials()
{
    // The swapped-in instances are this object's alone: they go once every renderer wears its own again.
    std::vector<std::vector<std::shared_ptr<Engine::Material>>> remembered;
    for (auto& held : m_held)
    {
        if (!held.Alive())
            continue;
        const auto& current = held.Renderer->SharedMaterials();
        // Renderers already wearing their own materials have nothing to release, so a repeated
        // reset is harmless.
        if (current != held.Own)
            remembered.push_back(current);
        held.Renderer->SetSharedMaterials(held.Own);
    }
    remembered.clear();
    m_hasOwnMaterials = true;
}

} // namespace Ruvadi::Map::Entities
