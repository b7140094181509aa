/*
 * Keeps one scene object per radius: the primary ring on its own, the others in a list whose slot
 * i belongs to radius i + 1. Showing and spawning take the radii from the shared channel, while
 * UpdateRadius uses the list its caller passes. Both reach Rebuild, which clears the old rings
 * first, so rings never pile up.
 */
#include "map/entities/MapEntityInteractiveThresholdRenderer.h"

#include "core/StaticCh.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "map/api/PrimaryThresholdRadius.h"

namespace Ruvadi::Map::Entities
{

namespace
{
float RingScale(std::int32_t radius)
{
    return static_cast<float>(radius) * 2.0f;
}
} // namespace

std::vector<Engine::GameObject*> MapEntityInteractiveThresholdRenderer::InnerRings() const
{
    std::vector<Engine::GameObject*> rings;
    // Rings whose object is gone are skipped, so the result can be shorter than the stored list
    // and its positions need not match the radii.
    for (const auto& ring : _innerInteractionThresholdRendererInstanceList)
        if (Engine::GameObject* live = ring.Get())
            rings.push_back(live);
    return rings;
}

void MapEntityInteractiveThresholdRenderer::ShowRenderer(bool state)
{
    BaseInteractiveRenderer::ShowRenderer(state);
    if (state)
        SpawnInteractivityRenderer();
}

void MapEntityInteractiveThresholdRenderer::SpawnInteractivityRenderer()
{
    // Held in a local because radii refers into it until Rebuild returns.
    const PrimaryThresholdRadius current = Core::StaticCh<PrimaryThresholdRadius>::Get();
    const std::vector<std::int32_t>& radii = current.radiusList;
    // Only the count is compared: three radii need the primary and two inner rings. New radii of
    // the same count leave the scales alone here; UpdateRadius applies those.
    if (PrimaryRing() != nullptr && _innerInteractionThresholdRendererInstanceList.size() + 1 == radii.size())
        return;
    Rebuild(radii);
}

void MapEntityInteractiveThresholdRenderer::Rebuild(std::span<const std::int32_t> radii)
{
    // Comes before the destroyed check, so a destroyed component still drops its rings but spawns
    // no new ones.
    DestroyRings();
    if (IsDestroyed())
        return;
    if (!radii.empty() && m_templates.Primary != nullptr)
        _interactionThresholdRendererInstance = &SpawnPiece(*m_templates.Primary, RingScale(radii[0]));
    const Engine::ObjectTemplate* inner =
        m_templates.Inner != nullptr ? m_templates.Inner.get() : m_templates.Primary.get();
    if (inner == nullptr)
        return;
    // Index 0 is the primary's. Radii 120, 60, 40 put scales 120 and 80 in slots 0 and 1.
    for (std::size_t index = 1; index < radii.size(); ++index)
        _innerInteractionThresholdRendererInstanceList.emplace_back(&SpawnPiece(*inner, RingScale(radii[index])));
}

void MapEntityInteractiveThresholdRenderer::UpdateRadius(std::span<const std::int32_t> radiusList)
{
    if (Engine::GameObject* primary = PrimaryRing())
    {
        const float scale = radiusList.empty() ? 0.0f : RingScale(radiusList[0]);
        primary->GetTransform().LocalScale = Engine::Vector3{scale, scale, scale};
    }
    // An empty list always lands here, since the left side is at least 1; Rebuild then removes the
    // rings and makes none.
    if (_innerInteractionThresholdRendererInstanceList.size() + 1 != radiusList.size())
    {
        // From the list given rather than the channel's value: a caller that passes the radii it was told of gets
        // exactly those rings, even before the channel holds them.
        Rebuild(radiusList);
        return;
    }
    // The counts match here, so index - 1 stays inside the list. A ring whose object is gone is
    // passed over, not respawned.
    for (std::size_t index = 1; index < radiusList.size(); ++index)
        if (Engine::GameObject* ring = _innerInteractionThresholdRendererInstanceList[index - 1].Get())
        {
            const float scale = RingScale(radiusList[index]);
            ring->GetTransform().LocalScale = Engine::Vector3{scale, scale, scale};
        }
}

void MapEntityInteractiveThresholdRenderer::CleanupInteractivityRenderer()
{
    BaseInteractiveRenderer::ShowRenderer(false);
    DestroyRings();
}

void MapEntityInteractiveThresholdRenderer::DestroyRings()
{
    DestroyPiece(_interactionThresholdRendererInstance);
    for (auto& ring : _innerInteractionThresholdRendererInstanceList)
        DestroyPiece(ring);
    _innerInteractionThresholdRendererInstanceList.clear();
}

} // namespace Ruvadi::Map::Entities
