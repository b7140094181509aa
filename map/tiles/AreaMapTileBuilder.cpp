#include "map/tiles/AreaMapTileBuilder.h"

#include "engine/Color.h"
#include "engine/Runtime.h"
#include "engine/Vector3.h"
#include "map/tiles/TileBuilderLog.h"
#include "mapskit/IAreaFeature.h"

namespace Ruvadi::Map::Tiles
{
namespace
{

using Corvane::Platform::Keelmark::FeatureKind;
using Corvane::Platform::Keelmark::IAreaFeature;
using Corvane::Platform::Keelmark::IMapTile;
using Corvane::Platform::Keelmark::IMapTileFeature;
using Corvane::Platform::Keelmark::LayerKind;

// The area builders' one mesh builder, per runtime: its buffers keep their size from tile to tile.
struct AreaMeshes
{
    explicit AreaMeshes(Engine::Runtime& /*runtime*/) {}
    Core::Geometry::MeshBuilder Builder;
};

// The marker colour of a polygon; an unlisted land-use kind gets red and a warning.
Engine::Color AreaColor(LayerKind layer, FeatureKind kind)
{
    if (layer != LayerKind::LAYER_LANDUSE)
        return Engine::Color::Blue();
    switch (kind)
    {
    case FeatureKind::KIND_MEADOW:
        return Engine::Color::Green();
    case FeatureKind::KIND_PARK:
        return Engine::Color::Blue();
    case FeatureKind::KIND_WOOD:
        return Engine::Color(0.0f, 0.0f, 0.0f, 1.0f);
    default:
        TileBuilderLog().Warning("LandUse FeatureKind: {0}", static_cast<int>(kind));
        return Engine::Color::Red();
    }
}

} // namespace

// Water and land use lie flat on the ground: only buildings and roads are kept from casting shadows.
AreaMapTileBuilder::AreaMapTileBuilder()
    : FeatureMapTileBuilder("Area", LayerKind::LAYER_WATER, kMeshPrefix, Engine::ShadowCastingMode::On)
{
}

void AreaMapTileBuilder::FillMesh(const IMapTile& tile, Engine::Transform& /*root*/,
                                  Core::Geometry::MeshBuilder& meshBuilder)
{
    const int layerNumber = static_cast<int>(UsesLayerInternal());
    ForEachFeature(tile,
                   [&](const IMapTileFeature& feature, int position)
                   {
                       const auto* area = dynamic_cast<const IAreaFeature*>(&feature);
                       if (area == nullptr)
                           return;
                       const auto points = area->Points();
                       const auto indices = area->Indices();
                       if (!AcceptsTriangles(tile, feature, position, indices, points.size()))
                           return;
                       const Engine::Color color = AreaColor(m_layer, feature.Kind());
                       const int first =
                           meshBuilder.AddBatch(points, Engine::Vector3::Up(), color, m_colorFactor, layerNumber);
                       meshBuilder.AddBatch(indices, first);
                   });
}

Core::Geometry::MeshBuilder& AreaMapTileBuilder::ClassMeshBuilder()
{
    return GetRuntime().Extension<AreaMeshes>().Builder;
}

std::shared_ptr<Engine::Component> AreaMapTileBuilder::Clone() const
{
    auto copy = std::make_shared<AreaMapTileBuilder>();
    copy->CopyAuthoredFields(*this);
    copy->m_colorFactor = m_colorFactor;
    return copy;
}

} // namespace Ruvadi::Map::Tiles
