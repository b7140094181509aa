// Carving a room of 200,000 triangles (20 pieces of 10,000) with the floor and the wall carvers, against copying the
// same meshes and index lists, with the heap allocations per carve (AllocationCounter): a few per piece, none per
// triangle. The goal is a carve under 20 ms.

#include "bench/AllocationCounter.h"
#include "bench/PackOpeningRoom.h"
#include "economy/packopening/CarveTools.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace Ruvadi::Economy::PackOpening
{
namespace
{

struct CarvingRoom
{
    Bench::PackOpeningRoom Scene;
    std::vector<Map::TMesh> Pieces;
    Engine::CapsuleCollider* Floor = nullptr;
    Engine::CapsuleCollider* Wall = nullptr;

    CarvingRoom()
    {
        // 20 floor tiles of 1 x 1 m, 100 x 50 cells (10,000 triangles) each: 200,000 in all.
        for (int i = 0; i < 20; ++i)
            Pieces.push_back(
                Bench::GridPiece({static_cast<float>(i % 5) - 2.5f, -1.5f, static_cast<float>(i / 5) - 1.0f}, {1, 0, 0},
                                 {0, 0, 1}, 100, 50));
        Floor = &Scene.World.CreateObject("Floor").AddComponent<Engine::CapsuleCollider>();
        Floor->Radius = 0.6f;
        Floor->Owner().GetTransform().SetPositionAndRotation({0, -1.5f, 1}, Engine::Quaternion::Identity());
        Wall = &Scene.World.CreateObject("Wall").AddComponent<Engine::CapsuleCollider>();
        Wall->Radius = 0.5f;
        Wall->Owner().GetTransform().SetPositionAndRotation({0, 0, 3}, Engine::Quaternion::Euler({-90, 0, 0}));
    }
};

void CarveTwoCarvers(benchmark::State& state)
{
    CarvingRoom room;
    std::vector<Map::TMesh> afterFloor;
    std::vector<Map::TMesh> afterWall;
    std::size_t removed = 0;
    const auto before = Bench::AllocationCount();
    for (auto _ : state)
    {
        removed = CarveTools::DoCarve(*room.Floor, true, room.Pieces, afterFloor).Removed;
        removed += CarveTools::DoCarve(*room.Wall, true, afterFloor, afterWall).Removed;
        benchmark::DoNotOptimize(afterWall.data());
    }
    state.counters["allocs_per_carve"] = benchmark::Counter(static_cast<double>(Bench::AllocationCount() - before) /
                                                            static_cast<double>(state.iterations()));
    state.counters["removed"] = static_cast<double>(removed);
}
BENCHMARK(CarveTwoCarvers)->Unit(benchmark::kMillisecond);

void CopyIndexLists(benchmark::State& state)
{
    CarvingRoom room;
    std::vector<Map::TMesh> copies;
    const auto before = Bench::AllocationCount();
    for (auto _ : state)
    {
        // What the carve must at least do twice: copy every piece's arrays and its index list.
        for (int pass = 0; pass < 2; ++pass)
        {
            copies.clear();
            for (const auto& piece : room.Pieces)
            {
                Map::TMesh& copy = copies.emplace_back();
                copy.Vertices = piece.Vertices;
                copy.Normals = piece.Normals;
                copy.Triangles = piece.Triangles;
            }
        }
        benchmark::DoNotOptimize(copies.data());
    }
    state.counters["allocs_per_copy"] = benchmark::Counter(static_cast<double>(Bench::AllocationCount() - before) /
                                                           static_cast<double>(state.iterations()));
}
BENCHMARK(CopyIndexLists)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Ruvadi::Economy::PackOpening

BENCHMARK_MAIN();
