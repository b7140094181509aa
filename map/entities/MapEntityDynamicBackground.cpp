#include "map/entities/MapEntityDynamicBackground.h"

#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"

namespace Ruvadi::Map::Entities
{

void MapEntityDynamicBackground::SpawnInteractivityRenderer()
{
    if (Background() != nullptr || m_template == nullptr || IsDestroyed())
        return;
    // The template's own scale: the background does not follow the radii.
    _interactionThresholdRendererInstance = &SpawnPiece(*m_template, std::nullopt);
}

void MapEntityDynamicBackground::ShowRenderer(bool state)
{
    BaseInteractiveRenderer::ShowRenderer(state);
    if (Background() == nullptr)
        SpawnInteractivityRenderer();
}

void MapEntityDynamicBackground::CleanupInteractivityRenderer()
{
    // Hidden without the spawn that showing or hiding otherwise does: cleaning up must not draw first.
    BaseInteractiveRenderer::ShowRenderer(false);
    DestroyPiece(_interactionThresholdRendererInstance);
}

} // namespace Ruvadi::Map::Entities
