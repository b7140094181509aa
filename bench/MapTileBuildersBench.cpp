// A dense tile (300 road strips of 8 points, 400 building footprints of 4 to 12 points) through the tile builders,
// against the kit's triangulation of the same footprints alone: what meshing a tile costs beyond decoding it, and
// what it allocates once the first tile has sized the shared buffers. The map manager keeps the object of a tile
// that goes for the next one, whose builders refill what they kept there; beside it, each tile in an object of its
// own, as when no kept object is waiting. Two floors beside it: writing the bytes the
// tile's meshes hold once, and evaluating the road curves the builder follows, so the figures say how much of a
// tile is data volume and how much is the builders' own work.

#include "bench/AllocationCounter.h"
#include "bench/XorShift.h"
#include "core/geometry/CatmullRomCurve.h"
#include "engine/AppInfo.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "map/tiles/AreaMapTileBuilder.h"
#include "map/tiles/BuildingMapTileBuilder.h"
#include "map/tiles/GroundMapTileBuilder.h"
#include "map/tiles/RoadMapTileBuilder.h"
#include "mapskit/BuildingFeature.h"
#include "mapskit/ILinearFeature.h"
#include "mapskit/IPolygonTriangulator.h"
#include "mapskit/LinearFeature.h"
#include "mapskit/MapTile.h"
#include "mapskit/TileDecoder.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace Ruvadi::Bench
{
namespace
{

using namespace Corvane::Platform::Keelmark;
using Engine::Vector3;

constexpr int kStrips = 300;
constexpr int kStripPoints = 8;
constexpr int kFootprints = 400;

// The footprints' rings: 20 x 20 cells, each a ring of 4 to 12 points round its centre.
std::vector<std::vector<RingPoint>> FootprintRings()
{
    XorShift random(73);
    std::vector<std::vector<RingPoint>> rings;
    for (int i = 0; i < kFootprints; ++i)
    {
        const double cx = (i % 20 + 0.5) / 20.0;
        const double cz = (i / 20 + 0.5) / 20.0;
        const int n = 4 + static_cast<int>(random.Below(9));
        std::vector<RingPoint> ring;
        for (int k = 0; k < n; ++k)
        {
            const double angle = 6.283185307179586 * k / n;
            ring.push_back({cx + 0.015 * std::cos(angle), cz + 0.015 * std::sin(angle)});
        }
        rings.push_back(std::move(ring));
    }
    return rings;
}

std::shared_ptr<MapTile> DenseTile(IPolygonTriangulator& triangulator)
{
    XorShift random(65);
    std::vector<std::unique_ptr<IMapTileFeature>> features;
    for (const auto& ring : FootprintRings())
    {
        auto mesh = MeshPolygonRings(triangulator, {ring});
        if (!mesh)
            continue;
        features.push_back(std::make_unique<BuildingFeature>(
            FeatureHeader{FeatureKind::KIND_BUILDING, LayerKind::LAYER_BUILDINGS, {}}, std::move(mesh->Points),
            std::move(mesh->Indices), std::move(mesh->ExteriorEdges), 10.0f));
    }
    const FeatureKind kinds[] = {FeatureKind::KIND_MINOR_ROAD, FeatureKind::KIND_MAJOR_ROAD, FeatureKind::KIND_PATH};
    for (int s = 0; s < kStrips; ++s)
    {
        std::vector<Vector3> points;
        const float z = static_cast<float>(random.Below(1000)) / 1000.0f;
        for (int k = 0; k < kStripPoints; ++k)
            points.push_back(
                {static_cast<float>(k) / (kStripPoints - 1), 0.0f, z + static_cast<float>(random.Below(20)) / 1000.0f});
        features.push_back(std::make_unique<LinearFeature>(FeatureHeader{kinds[s % 3], LayerKind::LAYER_ROADS, {}},
                                                           std::move(points), std::vector<int>{kStripPoints}));
    }
    return std::make_shared<MapTile>(TileKey{16, 32744, 21792}, std::move(features));
}

// The builders of the tile builder template, on a runtime of their own.
struct DenseTileBuilders
{
    DenseTileBuilders()
    {
        ground.m_groundPrefab = std::make_shared<Engine::ObjectTemplate>(
            "piece", [](Engine::Runtime& r) -> Engine::GameObject& { return r.CreateObject("piece"); });
        buildings.m_minHeight = 0.03f;
    }

    std::shared_ptr<Engine::ManualClock> clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime runtime{clock, Engine::AppInfo{}, Engine::DeviceInfo{}};
    Engine::GameObject& object = runtime.CreateObject("map_tile_builder");
    Map::Tiles::GroundMapTileBuilder& ground = object.AddComponent<Map::Tiles::GroundMapTileBuilder>();
    Map::Tiles::AreaMapTileBuilder& water = object.AddComponent<Map::Tiles::AreaMapTileBuilder>();
    Map::Tiles::BuildingMapTileBuilder& buildings = object.AddComponent<Map::Tiles::BuildingMapTileBuilder>();
    Map::Tiles::RoadMapTileBuilder& roads = object.AddComponent<Map::Tiles::RoadMapTileBuilder>();
    std::array<Map::Tiles::IMapTileBuilder*, 4> all{&ground, &water, &buildings, &roads};
};

// A tile benchmark's counters: every allocation of its timed tiles, and those made inside the builders' calls.
void ReportTileCounters(benchmark::State& state, std::int64_t allocations, std::int64_t inBuilders)
{
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["allocations_per_tile"] = benchmark::Counter(static_cast<double>(allocations) / iterations);
    state.counters["builder_allocations_per_tile"] = benchmark::Counter(static_cast<double>(inBuilders) / iterations);
    state.SetItemsProcessed(state.iterations());
}

// A tile after tile in the one tile object the map manager keeps: the builders rebuild into what they kept, then
// recycle it, as the manager's build and park do; the object's coming into sight and going out of it are the
// manager's, counted in allocations_per_tile only.
void BuildDenseTile(benchmark::State& state)
{
    auto triangulator = CreateGluPolygonTriangulator();
    const auto tile = DenseTile(*triangulator);
    DenseTileBuilders builders;
    Engine::GameObject& root = builders.runtime.CreateObject("16/32744/21792");
    // The first tile, built into the new object and recycled, sizes the buffers, the spares and the names.
    std::array<Map::Tiles::TileBuildContext, 4> made;
    for (std::size_t i = 0; i < made.size(); ++i)
        made[i] = builders.all[i]->OnBuild(*tile, root.GetTransform());
    for (std::size_t i = 0; i < made.size(); ++i)
        builders.all[i]->OnRecycle(*tile, made[i]);
    root.SetActive(false);
    std::int64_t inBuilders = 0;
    const auto buildOnce = [&]
    {
        root.SetActive(true);
        const std::int64_t start = AllocationCount();
        for (std::size_t i = 0; i < made.size(); ++i)
            made[i] = builders.all[i]->OnRebuild(*tile, root.GetTransform(), made[i]);
        for (std::size_t i = 0; i < made.size(); ++i)
            builders.all[i]->OnRecycle(*tile, made[i]);
        inBuilders += AllocationCount() - start;
        root.SetActive(false);
    };
    const std::int64_t before = AllocationCount();
    for (auto _ : state)
        buildOnce();
    ReportTileCounters(state, AllocationCount() - before, inBuilders);
}
BENCHMARK(BuildDenseTile)->Unit(benchmark::kMicrosecond);

// Each tile in a new tile object, built and destroyed, its ground piece waiting in the ground builder's cache.
void BuildDenseTileInNewObjects(benchmark::State& state)
{
    auto triangulator = CreateGluPolygonTriangulator();
    const auto tile = DenseTile(*triangulator);
    DenseTileBuilders builders;
    // Allocations made inside the builders' calls, apart from those of the tile's own object, which the map
    // manager makes and destroys.
    std::int64_t inBuilders = 0;
    const auto buildOnce = [&]
    {
        Engine::GameObject& root = builders.runtime.CreateObject("16/32744/21792");
        const std::int64_t start = AllocationCount();
        std::array<Map::Tiles::TileBuildContext, 4> made;
        for (std::size_t i = 0; i < made.size(); ++i)
            made[i] = builders.all[i]->OnBuild(*tile, root.GetTransform());
        for (std::size_t i = 0; i < made.size(); ++i)
            builders.all[i]->OnDestroy(*tile, made[i]);
        inBuilders += AllocationCount() - start;
        builders.runtime.Destroy(root);
    };
    buildOnce(); // the first tile sizes the shared buffers
    inBuilders = 0;
    const std::int64_t before = AllocationCount();
    for (auto _ : state)
        buildOnce();
    ReportTileCounters(state, AllocationCount() - before, inBuilders);
}
BENCHMARK(BuildDenseTileInNewObjects)->Unit(benchmark::kMicrosecond);

// The arrays of the dense tile's meshes as the builders make them, filled once per iteration into one of two sets
// of memory kept from the first iterations, in turn, as the builders' buffers and the recycled arrays of the gone
// tile take turns: the cost of the data alone.
void WriteDenseTileMeshBytes(benchmark::State& state)
{
    auto triangulator = CreateGluPolygonTriangulator();
    const auto tile = DenseTile(*triangulator);
    auto clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime runtime(clock, Engine::AppInfo{}, Engine::DeviceInfo{});
    Engine::GameObject& object = runtime.CreateObject("map_tile_builder");
    auto& buildings = object.AddComponent<Map::Tiles::BuildingMapTileBuilder>();
    auto& roads = object.AddComponent<Map::Tiles::RoadMapTileBuilder>();
    Engine::GameObject& root = runtime.CreateObject("16/32744/21792");
    std::size_t vertices = 0;
    std::size_t indices = 0;
    for (Map::Tiles::IMapTileBuilder* builder :
         {static_cast<Map::Tiles::IMapTileBuilder*>(&buildings), static_cast<Map::Tiles::IMapTileBuilder*>(&roads)})
    {
        const Map::Tiles::TileBuildContext made = builder->OnBuild(*tile, root.GetTransform());
        const Engine::Mesh& mesh = *made.Object()->GetComponent<Engine::MeshRenderer>()->GetMesh();
        vertices += mesh.DeviceVertices().size();
        indices += mesh.DeviceIndices().size();
    }
    Engine::Mesh::Arrays sets[2];
    std::size_t turn = 0;
    for (auto _ : state)
    {
        Engine::Mesh::Arrays& arrays = sets[turn++ % 2];
        arrays.Vertices.assign(vertices, Vector3(0.5f, 0.01f, 0.5f));
        arrays.Normals.assign(vertices, Vector3::Up());
        arrays.UVs.assign(vertices, Engine::Vector2(0.5f, 0.5f));
        arrays.Colors.assign(vertices, Engine::Color::Red());
        arrays.Indices.assign(indices, 7u);
        benchmark::DoNotOptimize(arrays.Vertices.data());
        benchmark::DoNotOptimize(arrays.Indices.data());
        benchmark::ClobberMemory();
    }
    const auto bytes = vertices * (2 * sizeof(Vector3) + sizeof(Engine::Vector2) + sizeof(Engine::Color)) +
                       indices * sizeof(std::uint32_t);
    state.counters["vertices"] = benchmark::Counter(static_cast<double>(vertices));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
}
BENCHMARK(WriteDenseTileMeshBytes)->Unit(benchmark::kMicrosecond);

// The road builder's curve work for the dense tile: a position and a direction at each of the 57 rings of every
// strip, as the builder evaluates them once for all of a strip's passes.
void EvaluateDenseTileRoadCurves(benchmark::State& state)
{
    auto triangulator = CreateGluPolygonTriangulator();
    const auto tile = DenseTile(*triangulator);
    Core::Geometry::CatmullRomCurve curve;
    const int segments = 8 * (kStripPoints - 1);
    for (auto _ : state)
    {
        for (const auto* feature : tile->GetTileData(LayerKind::LAYER_ROADS))
        {
            const auto* line = dynamic_cast<const ILinearFeature*>(feature);
            curve.Clear();
            for (const Vector3 point : line->Points())
                curve.Add(point);
            for (int i = 0; i <= segments; ++i)
            {
                const float t = static_cast<float>(i) / static_cast<float>(segments);
                benchmark::DoNotOptimize(curve.EvalPosition(t));
                benchmark::DoNotOptimize(curve.EvalForward(t));
            }
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(EvaluateDenseTileRoadCurves)->Unit(benchmark::kMicrosecond);

void TriangulateDenseTileFootprints(benchmark::State& state)
{
    auto triangulator = CreateGluPolygonTriangulator();
    const auto rings = FootprintRings();
    for (auto _ : state)
        for (const auto& ring : rings)
            benchmark::DoNotOptimize(MeshPolygonRings(*triangulator, {ring}));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(TriangulateDenseTileFootprints)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Ruvadi::Bench

BENCHMARK_MAIN();
