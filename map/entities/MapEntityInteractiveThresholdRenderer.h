#pragma once
// The interaction rings around the player: one primary ring at the largest NEAR radius and an inner ring for each
// smaller one, all children of the renderer parent. The ring templates are one scene unit across, so a ring of
// radius r has scale 2r. Rings are rebuilt only when the number of radii changes; otherwise only rescaled. Main
// thread only.
//
//     auto& rings = root.AddComponent<MapEntityInteractiveThresholdRenderer>(parent, RingTemplates{ring, innerRing});
//     rings.UpdateRadius(std::vector<std::int32_t>{120, 60, 40});   // scales 240, 120 and 80

#include "engine/ObjectRef.h"
#include "map/entities/BaseInteractiveRenderer.h"

#include <memory>
#include <vector>

namespace Ruvadi::Map::Entities
{

// Authored ring templates. Without an inner template the inner rings use the primary one; without a primary one
// there is no primary ring, but the inner rings still use the inner template.
struct RingTemplates
{
    std::shared_ptr<const Engine::ObjectTemplate> Primary;
    std::shared_ptr<const Engine::ObjectTemplate> Inner;
};

class MapEntityInteractiveThresholdRenderer final : public BaseInteractiveRenderer
{
public:
    MapEntityInteractiveThresholdRenderer(Engine::ObjectRef rendererParent, RingTemplates templates)
        : BaseInteractiveRenderer(rendererParent), m_templates(std::move(templates))
    {
    }

    // Builds the rings of the current PrimaryThresholdRadius unless they already match its count.
    void SpawnInteractivityRenderer() override;
    // Showing builds the rings when their count is off.
    void ShowRenderer(bool state) override;
    void CleanupInteractivityRenderer() override;
    // Rescales the rings to the list; a list of another count rebuilds them from it.
    void UpdateRadius(std::span<const std::int32_t> radiusList) override;

    // The rings drawn now (null and empty when none).
    [[nodiscard]] Engine::GameObject* PrimaryRing() const { return _interactionThresholdRendererInstance.Get(); }
    [[nodiscard]] std::vector<Engine::GameObject*> InnerRings() const;

private:
    void Rebuild(std::span<const std::int32_t> radii);
    void DestroyRings();

    RingTemplates m_templates;
    Engine::ObjectRef _interactionThresholdRendererInstance;
    std::vector<Engine::ObjectRef> _innerInteractionThresholdRendererInstanceList; // in radius order
};

} // namespace Ruvadi::Map::Entities
