// The map manager's frame, re-centre and entity routing, each against the same work without the map's share:
// - a map frame with the tiles around the stand-in kit's fix present (49), 500 entities and nothing to build (the
//   kit's and the plug-in's views, the kit's events, the entity tick) against an empty frame;
// - a re-centre (every tile placed again, a new WorldOrigin and the fix set again, both heard by 500 entity
//   stand-ins) against placing the tiles again alone;
// - 300 entities shown in one streamed scene through EntityUpdate<T> with the overlap push, with the pairs of
//   entities compared.
// Over the map's test kit: recording builders, the installed tile set, a plug-in of views only.

#include "core/ChList.h"
#include "core/StaticCh.h"
#include "map/api/WorldOrigin.h"
#include "map/tiles/MapManager.h"
#include "map/tiles/tests/MapManagerTestKit.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Bench
{
namespace
{

using Map::Tiles::Testing::Fix;
using Map::Tiles::Testing::MapManagerScene;
using Map::Tiles::Testing::TestSpot;
namespace Mirrin = Corvane::Platform::Mirrin;

// A scene with the map up around the fix, every tile of its view built: a view of 1,270 m covers 49 tiles there
// (the default 886 m covers 26).
std::unique_ptr<MapManagerScene> MapUp()
{
    auto scene = std::make_unique<MapManagerScene>();
    scene->Manager->SetVisionRadius(1270);
    Core::StaticCh<Mirrin::Location>::Set(Fix());
    if (!scene->StartUp())
        throw std::runtime_error("the map did not start");
    for (int frame = 0; frame < 200 && (scene->Manager->TileCount() == 0 || scene->Manager->TileCounts().queued > 0);
         ++frame)
        scene->Frame();
    return scene;
}

// Entity n of count on a spiral in the game area: none overlaps another at the builder's radius of 10 m.
TestSpot SpotOf(int n)
{
    const double angle = n * 2.399963; // the golden angle, in radians
    const double radius = 20.0 * std::sqrt(static_cast<double>(n) + 1.0);
    std::string id = "spot-";
    id += std::to_string(n);
    return TestSpot{std::move(id),
                    {static_cast<float>(radius * std::cos(angle)), 0, static_cast<float>(radius * std::sin(angle))}};
}

void ShowSpots(MapManagerScene& scene, int count)
{
    for (int n = 0; n < count; ++n)
        scene.Manager->EntityUpdate(SpotOf(n), Mirrin::GameEventType::Visible);
}

void EmptyFrame(benchmark::State& state)
{
    MapManagerScene scene;
    for (auto _ : state)
    {
        scene.Frame();
        benchmark::DoNotOptimize(scene.FrameCount());
    }
}
BENCHMARK(EmptyFrame)->Unit(benchmark::kMicrosecond);

void MapFrameNothingToBuild(benchmark::State& state)
{
    auto scene = MapUp();
    scene->Entities->MoveApart = false;
    ShowSpots(*scene, 500);
    for (auto _ : state)
    {
        scene->Frame();
        benchmark::DoNotOptimize(scene->Manager->TileCounts());
    }
    state.counters["tiles"] = static_cast<double>(scene->Manager->TileCount());
    state.counters["entities"] = static_cast<double>(scene->Manager->GetAllEntities().size());
    state.counters["built_while_measured"] =
        static_cast<double>(scene->Manager->TileCounts().built) - static_cast<double>(scene->Manager->TileCount());
}
BENCHMARK(MapFrameNothingToBuild)->Unit(benchmark::kMicrosecond);

void RepositionTilesAlone(benchmark::State& state)
{
    auto scene = MapUp();
    for (auto _ : state)
    {
        scene->Manager->RepositionTiles();
        benchmark::DoNotOptimize(scene->Manager->TileRoot());
    }
    state.counters["tiles"] = static_cast<double>(scene->Manager->TileCount());
}
BENCHMARK(RepositionTilesAlone)->Unit(benchmark::kMicrosecond);

void Recentre(benchmark::State& state)
{
    auto scene = MapUp();
    // The entities' share of a re-centre: each recomputes its scene position from the new origin and the fix.
    std::vector<Engine::Vector3> positions(500);
    Core::ChList listeners;
    for (std::size_t i = 0; i < positions.size(); ++i)
    {
        const Mirrin::Location where = Fix(51.5074 + 0.00001 * static_cast<double>(i), -0.1278);
        listeners.Move(Core::StaticCh<Map::WorldOrigin>::Subscribe(
            [&, i, where](const Map::WorldOrigin&) { positions[i] = scene->Manager->World2Scene(where); }));
        listeners.Move(Core::StaticCh<Mirrin::Location>::Subscribe(
            [&, i, where](const Mirrin::Location&) { positions[i] = scene->Manager->World2Scene(where); }));
    }
    // Two fixes 1.1 km apart: every set moves the origin.
    const Mirrin::Location fixes[2] = {Fix(51.5074 + 0.0099), Fix()};
    int next = 0;
    int recentres = 0;
    for (auto _ : state)
    {
        Core::StaticCh<Mirrin::Location>::Set(fixes[next]);
        next = 1 - next;
        ++recentres;
        benchmark::DoNotOptimize(positions.data());
    }
    state.counters["tiles"] = static_cast<double>(scene->Manager->TileCount());
    state.counters["recentres"] = static_cast<double>(recentres);
}
BENCHMARK(Recentre)->Unit(benchmark::kMicrosecond);

void ShowSceneWithOverlapPush(benchmark::State& state)
{
    auto scene = MapUp();
    const auto count = static_cast<int>(state.range(0));
    std::vector<TestSpot> spots;
    for (int n = 0; n < count; ++n)
        spots.push_back(SpotOf(n));
    std::int64_t compared = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        scene->Entities->Clear();
        const std::int64_t before = scene->Entities->EntitiesListed;
        state.ResumeTiming();
        for (const auto& spot : spots)
            scene->Manager->EntityUpdate(spot, Mirrin::GameEventType::Visible);
        benchmark::DoNotOptimize(scene->Entities->Find(spots.back().Id));
        // Every list holds the entity just shown, which is not compared with itself.
        compared = scene->Entities->EntitiesListed - before - count;
    }
    state.counters["pairs_compared"] = static_cast<double>(compared);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(ShowSceneWithOverlapPush)->Arg(300)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Ruvadi::Bench

BENCHMARK_MAIN();
