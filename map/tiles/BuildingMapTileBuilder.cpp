/*
 * Turns each building footprint of a tile into roof and wall geometry in a shared mesh builder,
 * and can stand a model on it. The base class's build clears that mesh builder and calls FillMesh,
 * which sifts the features and passes the sound ones to Build; the base then makes the mesh object
 * from what was added. Models are separate objects, instantiated under root while the walk is
 * still running. All building builders of a runtime use the same buffers, so one tile's fill must
 * end before another begins.
 */
#include "map/tiles/BuildingMapTileBuilder.h"

#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/RandomSource.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "mapskit/IBuildingFeature.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Ruvadi::Map::Tiles
{
namespace
{

using Corvane::Platform::Keelmark::IBuildingFeature;
using Corvane::Platform::Keelmark::IMapTile;
using Corvane::Platform::Keelmark::IMapTileFeature;
using Corvane::Platform::Keelmark::LayerKind;

// The building builders' one mesh builder, per runtime: its buffers keep their size from tile to tile.
struct BuildingMeshes
{
    explicit BuildingMeshes(Engine::Runtime& /*runtime*/) {}
    Core::Geometry::MeshBuilder Builder;
};

// An integer in [0, count); count > 0.
int DrawBelow(Engine::RandomSource& random, int count)
{
    // Value() is below 1, so the product is below count; the clamp only guards the float rounding.
    return std::min(count - 1, static_cast<int>(random.Value() * static_cast<double>(count)));
}

} // namespace

BuildingMapTileBuilder::BuildingMapTileBuilder()
    : FeatureMapTileBuilder("Building", LayerKind::LAYER_BUILDINGS, kMeshPrefix, Engine::ShadowCastingMode::Off)
{
}

void BuildingMapTileBuilder::FillMesh(const IMapTile& tile, Engine::Transform& root,
                                      Core::Geometry::MeshBuilder& meshBuilder)
{
    ForEachFeature(tile,
                   [&](const IMapTileFeature& feature, int position)
                   {
                       const auto* building = dynamic_cast<const IBuildingFeature*>(&feature);
                       // A feature of another type is passed over silently: it is neither logged
                       // nor counted as dropped.
                       if (building == nullptr)
                           return;
                       // Build divides by the number of points, so an empty footprint has to stop
                       // here.
                       if (building->Points().empty())
                       {
                           LogDroppedFeature(tile, feature, position, "a footprint without points");
                           return;
                       }
                       // Checked before anything is added, so a rejected footprint leaves no roof,
                       // wall or model behind.
                       if (!AcceptsTriangles(tile, feature, position, building->Indices(), building->Points().size()))
                           return;
                       Build(*building, root, meshBuilder);
                   });
}

void BuildingMapTileBuilder::Build(const IBuildingFeature& data, Engine::Transform& root,
                                   Core::Geometry::MeshBuilder& meshBuilder)
{
    const auto points = data.Points();
    Engine::Vector3 sum;
    for (const auto point : points)
        sum = sum + point;
    // The mean of the corner points, not the centre of the area: a side with many points pulls it
    // that way. The corners (0,0,0), (1,0,0), (1,0,1) and (0,0,1) give (0.5,0,0.5).
    const Engine::Vector3 centroid = sum / static_cast<float>(points.size());
    if (!fbxs.empty())
        PlaceModel(data, centroid, root);

    const int layerNumber = static_cast<int>(UsesLayerInternal());
    const Engine::Vector3 lift(0.0f, m_minHeight, 0.0f);
    // The footprint's indices count from 0, while the mesh builder already holds earlier
    // buildings' vertices; first shifts them to this roof's own.
    const int first = meshBuilder.AddBatch(points, lift, Engine::Vector3::Up(), colors[0], ColorFactor(), layerNumber);
    meshBuilder.AddBatch(data.Indices(), first);

    const Engine::Color outline(0.0f, 0.0f, 0.0f, 1.0f);
    // Each wall runs along the top from A to B and back along the ground from B to A; another
    // corner order would turn its face round.
    for (const auto& edge : data.ExteriorEdges())
        meshBuilder.AddQuad(edge.VertexA + lift, edge.VertexB + lift, edge.VertexB, edge.VertexA, colors[1],
                            ColorFactor(), outline, m_outlineWidth, layerNumber);
}

void BuildingMapTileBuilder::PlaceModel(const IBuildingFeature& data, Engine::Vector3 centroid, Engine::Transform& root)
{
    Engine::RandomSource& random = m_random != nullptr ? *m_random : GetRuntime().Extension<Engine::RandomSource>();
    const int count = static_cast<int>(fbxs.size());
    const int pointCount = static_cast<int>(data.Points().size());
    // A first draw is spent unused: the models a seed gives are those of this sequence of draws.
    static_cast<void>(DrawBelow(random, count));
    // One model step per five points, then a draw of 0 or 1 less 1. With 4 models, 12 points give
    // 2 and so index 1 or 2; 30 points are capped at 3 and give 2 or 3; 4 points give 0 or -1,
    // which the clamp makes 0.
    const int bySize = std::min(pointCount / 5, count - 1);
    const int index = std::clamp(bySize + DrawBelow(random, 2) - 1, 0, count - 1);
    const auto& model = fbxs[static_cast<std::size_t>(index)];
    // An empty slot leaves the footprint without a model, but its draws are already spent, so
    // later footprints' picks do not shift.
    if (model == nullptr)
        return;
    Engine::GameObject& made = model->Instantiate(GetRuntime(), &root, Engine::InstantiateSpace::KeepLocalPose);
    std::string name = m_name;
    name += std::to_string(pointCount);
    made.SetName(std::move(name));
    // In root's space, like the footprint's points, and without the roof's lift: the model stands
    // at ground level.
    made.GetTransform().LocalPosition = centroid;
    made.GetTransform().LocalScale = Engine::Vector3(0.002f, 0.001f, 0.002f);
}

int BuildingMapTileBuilder::GetRandomFromSum(float val, int decimalPlaces)
{
    // For 0.25 and two places, 2.5 gives 2 and 25 gives 5, so the sum is 7; -0.25 gives -7, as the
    // remainder keeps the sign. NaN, or no places, gives 0.
    int sum = 0;
    float scale = 1.0f;
    for (int place = 0; place < decimalPlaces; ++place)
    {
        scale *= 10.0f;
        const float shifted = val * scale;
        // Digits past what an int holds carry nothing a float still knows.
        if (!std::isfinite(shifted) || std::fabs(shifted) >= 2.0e9f)
            break;
        sum += static_cast<int>(shifted) % 10;
    }
    return sum;
}

Core::Geometry::MeshBuilder& BuildingMapTileBuilder::ClassMeshBuilder()
{
    return GetRuntime().Extension<BuildingMeshes>().Builder;
}

// A field added to the class must be added here too. Models and renderers are shared with the
// copy, not duplicated, and the copy draws from the same random source, which must therefore
// outlive both.
std::shared_ptr<Engine::Component> BuildingMapTileBuilder::Clone() const
{
    auto copy = std::make_shared<BuildingMapTileBuilder>();
    copy->CopyAuthoredFields(*this);
    copy->m_heightFactor = m_heightFactor;
    copy->m_minHeight = m_minHeight;
    copy->m_maxHeight = m_maxHeight;
    copy->m_outlineHeight = m_outlineHeight;
    copy->m_outlineWidth = m_outlineWidth;
    copy->fbxs = fbxs;
    copy->buildingRenderers = buildingRenderers;
    copy->colors = colors;
    copy->m_random = m_random;
    return copy;
}

} // namespace Ruvadi::Map::Tiles
