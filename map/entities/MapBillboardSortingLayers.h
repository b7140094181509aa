#pragma once
// Lifts an entity's labels (icon, crime badge, level text) onto a near sorting layer while the player is within the
// primary interaction radius, so the label of an entity the player can act on draws over the others, and gives them
// back their authored layers beyond it. The combat encounter entity calls it each time it renders. Main thread only.
//
//     layers.SetIcon(iconRenderer);          // remembers the icon's authored layer and order
//     layers.CheckDistanceFromPlayerAndUpdateLayers(entity.DistanceFromPlayer());

#include "engine/Component.h"

#include <cstdint>
#include <string>

namespace Ruvadi::Engine
{
class RendererComponent;
class SpriteRenderer;
class TextMesh;
} // namespace Ruvadi::Engine

namespace Ruvadi::Map::Entities
{

class MapBillboardSortingLayers final : public Engine::Component
{
public:
    // Authored: each renderer may stay unset; setting one remembers its layer and order as they are then.
    void SetIcon(Engine::SpriteRenderer* icon);
    void SetCrimeTypeInfo(Engine::SpriteRenderer* crimeTypeInfo);
    void SetLevelText(Engine::TextMesh* levelText);
    void SetNearSortingLayer(std::string layerName) { NearSortingLayer = std::move(layerName); }
    void SetNearSortingOrder(std::int32_t order) { NearSortingOrder = order; }

    // Within the first primary threshold radius (inclusive; 0 when the list is empty) the set renderers go to the
    // near layer and order, beyond it back to what was remembered.
    void CheckDistanceFromPlayerAndUpdateLayers(float distance);

private:
    struct Remembered
    {
        Engine::RendererComponent* Renderer = nullptr;
        std::int32_t SortingLayerID = 0;
        std::int32_t SortingOrder = 0;
    };
    static Remembered Remember(Engine::RendererComponent* renderer);
    void Apply(const Remembered& entry, bool near) const;

    Remembered Icon;
    Remembered CrimeTypeInfo;
    Remembered LevelText;
    std::string NearSortingLayer;
    std::int32_t NearSortingOrder = 0;
};

} // namespace Ruvadi::Map::Entities
