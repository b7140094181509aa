// Arbitrary bytes as one tile of the maps kit: read, decoded, cut to the tile, triangulated and built by the tile
// builders. Whatever the bytes, the answer is features the builders can use unchecked, or a refused tile, and the
// built meshes stay within their vertices; never a crash.

#include "engine/AppInfo.h"
#include "engine/EngineLog.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "fuzz/FuzzSupport.h"
#include "map/tiles/AreaMapTileBuilder.h"
#include "map/tiles/BuildingMapTileBuilder.h"
#include "map/tiles/GroundMapTileBuilder.h"
#include "map/tiles/RoadMapTileBuilder.h"
#include "mapskit/IAreaFeature.h"
#include "mapskit/IBuildingFeature.h"
#include "mapskit/ILinearFeature.h"
#include "mapskit/IPolygonTriangulator.h"
#include "mapskit/MapTile.h"
#include "mapskit/TileDecoder.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace
{

using namespace Corvane::Platform::Keelmark;
using Ruvadi::Engine::Vector3;
using Ruvadi::Fuzz::Require;

// Points are flat and bounded on both sides: (1, 0, 0) passes, while (1.0001, 0, 0) or a point
// with a NaN coordinate fails.
bool InTile(Vector3 p)
{
    // The cut leaves every point in the unit square; points added where edges cross lie between others.
    return std::isfinite(p.x) && std::isfinite(p.z) && p.x >= 0.0f && p.x <= 1.0f && p.z >= 0.0f && p.z <= 1.0f &&
           p.y == 0.0f;
}

// Areas and buildings share these checks, so a rule added here binds both kinds of feature.
void CheckMesh(std::span<const Vector3> points, std::span<const int> indices, std::span<const LineSegment> edges)
{
    // Each three indices form one triangle. An empty list passes, so a feature without triangles
    // is accepted.
    Require(indices.size() % 3 == 0);
    // With 4 points the indices 0 to 3 pass; 4 or -1 stops the run.
    for (const int index : indices)
        Require(index >= 0 && static_cast<std::size_t>(index) < points.size());
    for (const Vector3 p : points)
        Require(InTile(p));
    // Edges carry their own points rather than indices into the list above, so they need a range
    // check of their own.
    for (const LineSegment& edge : edges)
        Require(InTile(edge.VertexA) && InTile(edge.VertexB));
}

// A runtime with a tile builder object: a ground, a water and a land-use area, a building (with a model) and a road
// builder, as the app's template holds them.
struct Builders
{
    // The body runs after the member initializers below, so the builder references are already
    // bound here.
    Builders()
    {
        landUse.m_layer = LayerKind::LAYER_LANDUSE;
        buildings.m_minHeight = 0.03f;
        buildings.m_outlineWidth = 0.001f;
        // One template serves as the ground prefab and as both building models; its function makes
        // an object in whichever runtime it is handed.
        auto piece = std::make_shared<Ruvadi::Engine::ObjectTemplate>(
            "piece", [](Ruvadi::Engine::Runtime& r) -> Ruvadi::Engine::GameObject& { return r.CreateObject("piece"); });
        ground.m_groundPrefab = piece;
        buildings.fbxs = {piece, piece};
    }

    // Declaration order matters from here on: the runtime takes the clock, the object comes from
    // the runtime, and the builders are added to the object.
    std::shared_ptr<Ruvadi::Engine::ManualClock> clock = std::make_shared<Ruvadi::Engine::ManualClock>();
    Ruvadi::Engine::Runtime runtime{clock, Ruvadi::Engine::AppInfo{}, Ruvadi::Engine::DeviceInfo{}};
    Ruvadi::Engine::GameObject& object = runtime.CreateObject("map_tile_builder");
    Ruvadi::Map::Tiles::GroundMapTileBuilder& ground = object.AddComponent<Ruvadi::Map::Tiles::GroundMapTileBuilder>();
    Ruvadi::Map::Tiles::AreaMapTileBuilder& water = object.AddComponent<Ruvadi::Map::Tiles::AreaMapTileBuilder>();
    Ruvadi::Map::Tiles::AreaMapTileBuilder& landUse = object.AddComponent<Ruvadi::Map::Tiles::AreaMapTileBuilder>();
    Ruvadi::Map::Tiles::BuildingMapTileBuilder& buildings =
        object.AddComponent<Ruvadi::Map::Tiles::BuildingMapTileBuilder>();
    Ruvadi::Map::Tiles::RoadMapTileBuilder& roads = object.AddComponent<Ruvadi::Map::Tiles::RoadMapTileBuilder>();
};

// Takes the features over, runs each builder on them, checks the meshes and then takes everything
// down again.
void Build(std::vector<std::unique_ptr<IMapTileFeature>> features)
{
    // One set of builders serves all inputs of the process, which is why each call must hand back
    // what it built before it returns.
    static Builders builders;
    const MapTile tile({16, 32742, 21793}, std::move(features));
    Ruvadi::Engine::GameObject& root = builders.runtime.CreateObject("16/32742/21793");
    Ruvadi::Map::Tiles::IMapTileBuilder* const all[] = {&builders.ground, &builders.water, &builders.landUse,
                                                        &builders.buildings, &builders.roads};
    // Entry i belongs to builder i. A builder that made nothing still gets its entry, or the
    // teardown below would pair contexts with the wrong builders.
    std::vector<Ruvadi::Map::Tiles::TileBuildContext> made;
    for (auto* builder : all)
    {
        made.push_back(builder->OnBuild(tile, root.GetTransform()));
        // The ground's result is not checked for a mesh, and an empty context has no object to ask
        // for one.
        if (builder == &builders.ground || made.back().IsNone())
            continue;
        const auto* mesh = made.back().Object()->GetComponent<Ruvadi::Engine::MeshRenderer>()->GetMesh();
        Require(mesh != nullptr && mesh->DeviceIndices().size() % 3 == 0);
        // These indices are unsigned, so the upper bound is enough: with 4 vertices, 3 is the last
        // that passes.
        for (const std::uint32_t index : mesh->DeviceIndices())
            Require(index < mesh->VertexCount());
    }
    // Each context goes back to the builder that made it while the tile and the root object still
    // exist; the root goes last.
    for (std::size_t i = 0; i < made.size(); ++i)
        all[i]->OnDestroy(tile, made[i]);
    builders.runtime.Destroy(root);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The decoder's lines are formatted as ever, then go nowhere.
    static const bool quiet = []
    {
        (void)Ruvadi::Engine::EngineLog::SetHandler(nullptr);
        (void)Ruvadi::Engine::EngineLog::SetConsoleWriter([](Ruvadi::Engine::LogType, std::string_view) {});
        return true;
    }();
    (void)quiet;
    // Kept across inputs, while the decoder that refers to it is made afresh for each one.
    static const auto triangulator = CreateGluPolygonTriangulator();
    TileDecoder decoder(*triangulator);
    auto decoded = decoder.Decode({16, 32742, 21793}, std::span(data, size));
    if (!decoded)
        return 0;
    for (const auto& feature : decoded->Features)
    {
        // The kinds are tried in turn: area, building, then line. A feature that is none of these
        // fails the check in the last branch.
        if (const auto* area = dynamic_cast<const IAreaFeature*>(feature.get()))
        {
            CheckMesh(area->Points(), area->Indices(), area->ExteriorEdges());
        }
        else if (const auto* building = dynamic_cast<const IBuildingFeature*>(feature.get()))
        {
            // The decoder must have dropped underground buildings already, since one that reaches
            // this point stops the run.
            Require(!building->IsUnderground());
            CheckMesh(building->Points(), building->Indices(), building->ExteriorEdges());
        }
        else
        {
            const auto* line = dynamic_cast<const ILinearFeature*>(feature.get());
            Require(line != nullptr);
            std::size_t total = 0;
            // Each entry is the number of points in one strip, and together they must use up the
            // point list: strips of 2 and 3 need exactly 5 points.
            for (const int count : line->LineStrips())
            {
                Require(count >= 2);
                total += static_cast<std::size_t>(count);
            }
            Require(total == line->Points().size());
            for (const Vector3 p : line->Points())
                Require(InTile(p));
        }
    }
    // This moves the features out, so it has to follow the checks above.
    Build(std::move(decoded->Features));
    return 0;
}
