#pragma once
// A developer's view of where tiles are: a flat white square over the whole tile, nothing else. Main thread only.

#include "engine/Component.h"
#include "map/tiles/IMapTileBuilder.h"

namespace Ruvadi::Map::Tiles
{

class DebugMapTileBuilder final : public Engine::Component, public IMapTileBuilder
{
public:
    [[nodiscard]] Corvane::Platform::Keelmark::LayerKind UsesLayer() const override
    {
        return Corvane::Platform::Keelmark::LayerKind::LAYER_UNDEFINED;
    }
    [[nodiscard]] MapLayerInternal UsesLayerInternal() const override { return MapLayerInternal::UNDEFINED; }
    [[nodiscard]] float ColorFactor() const override { return 0.0f; }
    // The square goes with the tile's object, so nothing is handed back.
    TileBuildContext OnBuild(const Corvane::Platform::Keelmark::IMapTile& tile, Engine::Transform& root) override;
    void OnDestroy(const Corvane::Platform::Keelmark::IMapTile& /*tile*/, const TileBuildContext& /*ctx*/) override {}
    // The map manager destroys the square of a kept tile object with what else no builder keeps: a new one is laid.
    TileBuildContext OnRebuild(const Corvane::Platform::Keelmark::IMapTile& tile, Engine::Transform& root,
                               const TileBuildContext& /*kept*/) override
    {
        return OnBuild(tile, root);
    }
    void OnRecycle(const Corvane::Platform::Keelmark::IMapTile& /*tile*/, const TileBuildContext& /*ctx*/) override {}
    void SwitchBuilderMaterial(std::shared_ptr<Engine::Material> /*newMaterial*/) override {}

    [[nodiscard]] std::shared_ptr<Component> Clone() const override { return std::make_shared<DebugMapTileBuilder>(); }

protected:
    // The engine's lifecycle callback of the same name stays the component's own.
    using Engine::Component::OnDestroy;
};

} // namespace Ruvadi::Map::Tiles
