#pragma once
// Lays the ground under a tile: one piece of the ground template per tile, pooled. A piece whose tile goes waits,
// inactive, under a cache object kept across scene loads, and the next tile takes it instead of a new instance.
// Every piece put under a tile carries the builder's current material. The cache is one per runtime, shared by
// all ground builders. Main thread only.
//
//     auto& ground = templateObject.AddComponent<GroundMapTileBuilder>();
//     ground.m_groundPrefab = groundTemplate;               // a flat piece one tile unit across

#include "engine/Component.h"
#include "map/tiles/IMapTileBuilder.h"

#include <memory>

namespace Ruvadi::Engine
{
class ObjectTemplate;
} // namespace Ruvadi::Engine

namespace Ruvadi::Map::Tiles
{

class GroundMapTileBuilder final : public Engine::Component, public IMapTileBuilder
{
public:
    // The object that holds the waiting pieces.
    static constexpr std::string_view kCacheName = "[GroundMapTileBuilder.Cache]";

    // The ground piece of one tile; none lays no ground at all.
    std::shared_ptr<const Engine::ObjectTemplate> m_groundPrefab;
    // The material of the pieces put under tiles; none keeps the template's.
    std::shared_ptr<Engine::Material> m_material;

    [[nodiscard]] Corvane::Platform::Keelmark::LayerKind UsesLayer() const override
    {
        return Corvane::Platform::Keelmark::LayerKind::LAYER_UNDEFINED;
    }
    [[nodiscard]] MapLayerInternal UsesLayerInternal() const override { return MapLayerInternal::UNDEFINED; }
    [[nodiscard]] float ColorFactor() const override { return 0.0f; }
    // A piece under root (its local placement from the template); returns the piece.
    TileBuildContext OnBuild(const Corvane::Platform::Keelmark::IMapTile& tile, Engine::Transform& root) override;
    // The kept piece when it is still under root, in the current material; otherwise as OnBuild (a kept piece
    // goes back to the cache when no ground is laid any more).
    TileBuildContext OnRebuild(const Corvane::Platform::Keelmark::IMapTile& tile, Engine::Transform& root,
                               const TileBuildContext& kept) override;
    // Returns the tile's piece to the cache.
    void OnDestroy(const Corvane::Platform::Keelmark::IMapTile& tile, const TileBuildContext& ctx) override;
    // The piece stays with the kept tile object, for its next tile.
    void OnRecycle(const Corvane::Platform::Keelmark::IMapTile& /*tile*/, const TileBuildContext& /*ctx*/) override {}
    void SwitchBuilderMaterial(std::shared_ptr<Engine::Material> newMaterial) override;

    [[nodiscard]] std::shared_ptr<Component> Clone() const override;

protected:
    // The engine's lifecycle callback of the same name stays the component's own.
    using Engine::Component::OnDestroy;
};

} // namespace Ruvadi::Map::Tiles
