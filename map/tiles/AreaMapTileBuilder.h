#pragma once
// Meshes a tile's polygons of one layer (water, or land use) into one mesh: each polygon's triangles, coloured by
// what it is so that the palette material tells water, parks, woods, meadows and other land use apart. All area
// builders share one mesh builder. Main thread only.
//
//     auto& water = templateObject.AddComponent<AreaMapTileBuilder>();             // LAYER_WATER by default
//     auto& landUse = templateObject.AddComponent<AreaMapTileBuilder>();
//     landUse.m_layer = LayerKind::LAYER_LANDUSE;

#include "map/tiles/FeatureMapTileBuilder.h"

namespace Ruvadi::Map::Tiles
{

class AreaMapTileBuilder final : public FeatureMapTileBuilder
{
public:
    static constexpr std::string_view kMeshPrefix = "Area: ";

    AreaMapTileBuilder();

    // The height step per marker colour.
    float m_colorFactor = 0.0006f;

    // Every area builder draws in the water band, the land-use ones too: areas never overlap each other in a tile.
    [[nodiscard]] MapLayerInternal UsesLayerInternal() const override { return MapLayerInternal::WATER; }
    [[nodiscard]] float ColorFactor() const override { return m_colorFactor; }

    [[nodiscard]] std::shared_ptr<Component> Clone() const override;

private:
    [[nodiscard]] Core::Geometry::MeshBuilder& ClassMeshBuilder() override;
    void FillMesh(const Corvane::Platform::Keelmark::IMapTile& tile, Engine::Transform& root,
                  Core::Geometry::MeshBuilder& meshBuilder) override;
};

} // namespace Ruvadi::Map::Tiles
