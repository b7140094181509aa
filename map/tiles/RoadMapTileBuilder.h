#pragma once
// Meshes a tile's roads into one mesh: each strip of a line feature becomes ribbons along a smooth curve through
// its points, with square caps: the surface, its outline and, for the three road kinds that have one, a sidewalk
// and its outline, each wider than the one before and lifted less by its marker colour, so the surface stays on
// top. All road builders share one mesh builder and one curve. Main thread only.
//
//     auto& roads = templateObject.AddComponent<RoadMapTileBuilder>();   // LAYER_ROADS, 0.05 tile units wide

#include "core/geometry/CatmullRomCurve.h"
#include "engine/Color.h"
#include "map/tiles/FeatureMapTileBuilder.h"

namespace Corvane::Platform::Keelmark
{
class ILinearFeature;
} // namespace Corvane::Platform::Keelmark

namespace Ruvadi::Map::Tiles
{

class RoadMapTileBuilder final : public FeatureMapTileBuilder
{
public:
    static constexpr std::string_view kMeshPrefix = "Road: ";

    RoadMapTileBuilder();

    // Full width of a road of width factor 1, in tile units.
    float m_roadWidth = 0.05f;
    // Lift of the curve above the ground, in tile units.
    float m_roadYOffset = 0.001f;
    // Ribbon segments per point of a strip.
    int m_segmentsPerPoint = 8;
    // Width of the outline relative to what it outlines.
    float m_outline = 1.05f;
    // Width of a sidewalk relative to its road's surface.
    float m_majorRoadSidewalk = 1.5f;
    // The height step per marker colour.
    float m_colorFactor = 0.0006f;

    [[nodiscard]] MapLayerInternal UsesLayerInternal() const override { return MapLayerInternal::ROAD; }
    [[nodiscard]] float ColorFactor() const override { return m_colorFactor; }
    [[nodiscard]] std::shared_ptr<Component> Clone() const override;

private:
    [[nodiscard]] Core::Geometry::MeshBuilder& ClassMeshBuilder() override;
    void FillMesh(const Corvane::Platform::Keelmark::IMapTile& tile, Engine::Transform& root,
                  Core::Geometry::MeshBuilder& meshBuilder) override;
    struct Shared;

    void Build(const Corvane::Platform::Keelmark::ILinearFeature& data, Shared& shared);
    // One ribbon along the strip's rings (Shared::Positions, Forwards and Lengths, which Build fills once per strip
    // with the ribbon's triangles): numSegments + 1 rings of two vertices between two cap pairs reaching
    // m_roadWidth x factor / 6 beyond the ends, the quads between consecutive pairs wound clockwise from above.
    void MakeRoad(Shared& shared, int numSegments, float factor, Engine::Color vertexColor) const;
};

} // namespace Ruvadi::Map::Tiles
