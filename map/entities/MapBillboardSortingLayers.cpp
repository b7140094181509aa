/*
 * Switches up to three renderers between two looks: the near layer and order, or the pair each
 * renderer had when it was set. The setters must run before the distance check, which reaches a
 * renderer only through its remembered entry.
 */
#include "map/entities/MapBillboardSortingLayers.h"

#include "core/StaticCh.h"
#include "engine/SortingLayer.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextMesh.h"
#include "map/api/PrimaryThresholdRadius.h"

namespace Ruvadi::Map::Entities
{

MapBillboardSortingLayers::Remembered MapBillboardSortingLayers::Remember(Engine::RendererComponent* renderer)
{
    // A setter called while its renderer is on the near layer would remember the near pair as the
    // one to go back to.
    if (renderer == nullptr)
        return {};
    return {renderer, renderer->SortingLayerID, renderer->SortingOrder};
}

void MapBillboardSortingLayers::SetIcon(Engine::SpriteRenderer* icon)
{
    Icon = Remember(icon);
}

void MapBillboardSortingLayers::SetCrimeTypeInfo(Engine::SpriteRenderer* crimeTypeInfo)
{
    CrimeTypeInfo = Remember(crimeTypeInfo);
}

void MapBillboardSortingLayers::SetLevelText(Engine::TextMesh* levelText)
{
    LevelText = Remember(levelText);
}

void MapBillboardSortingLayers::Apply(const Remembered& entry, bool near) const
{
    if (entry.Renderer == nullptr)
        return;
    entry.Renderer->SortingLayerID = near ? Engine::SortingLayer::NameToID(NearSortingLayer) : entry.SortingLayerID;
    entry.Renderer->SortingOrder = near ? NearSortingOrder : entry.SortingOrder;
}

void MapBillboardSortingLayers::CheckDistanceFromPlayerAndUpdateLayers(float distance)
{
    const auto radii = Core::StaticCh<PrimaryThresholdRadius>::Get().radiusList;
    // With 40 at the front of the list, 40.0 is near and 40.1 is not; later radii play no part.
    const float radius = radii.empty() ? 0.0f : static_cast<float>(radii.front());
    const bool near = distance <= radius;
    Apply(Icon, near);
    Apply(CrimeTypeInfo, near);
    Apply(LevelText, near);
}

} // namespace Ruvadi::Map::Entities
