#pragma once
// The background drawn under the player's surroundings: one instance of its template at the renderer parent, made
// the first time the renderer is shown or hidden, and kept at its own scale whatever the radii. Main thread only.
//
//     auto& background = root.AddComponent<MapEntityDynamicBackground>(parent, backgroundTemplate);

#include "engine/ObjectRef.h"
#include "map/entities/BaseInteractiveRenderer.h"

#include <memory>

namespace Ruvadi::Map::Entities
{

class MapEntityDynamicBackground final : public BaseInteractiveRenderer
{
public:
    MapEntityDynamicBackground(Engine::ObjectRef rendererParent,
                               std::shared_ptr<const Engine::ObjectTemplate> backgroundTemplate)
        : BaseInteractiveRenderer(rendererParent), m_template(std::move(backgroundTemplate))
    {
    }

    void SpawnInteractivityRenderer() override;
    void ShowRenderer(bool state) override;
    void CleanupInteractivityRenderer() override;

    [[nodiscard]] Engine::GameObject* Background() const { return _interactionThresholdRendererInstance.Get(); }

private:
    std::shared_ptr<const Engine::ObjectTemplate> m_template;
    Engine::ObjectRef _interactionThresholdRendererInstance;
};

} // namespace Ruvadi::Map::Entities
