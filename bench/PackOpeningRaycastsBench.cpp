// The raycasts of one AR positioning evaluation against a scanned room of 50,000 triangles: seven circle-grid tests
// of 32 rays (the floor search, the wall and ground tests) and the three-ray fan, walking every triangle against the
// mesh colliders' triangle tree. The goal is one evaluation under 5 ms.

#include "bench/PackOpeningRoom.h"
#include "economy/packopening/RaycastTools.h"
#include "engine/Physics.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace Ruvadi::Economy::PackOpening
{
namespace
{

using Engine::Vector3;

void PositioningRaycasts(benchmark::State& state)
{
    Bench::PackOpeningRoom room;
    room.Search(state.range(0) != 0 ? Engine::TriangleTree::Search::Tree : Engine::TriangleTree::Search::EveryTriangle);
    std::vector<RaycastTools::CircleTestResult> results;
    const Vector3 down{0, -1, 0};
    const Vector3 ahead{0, 0, 1};
    const Vector3 up{0, 1, 0};
    int found = 0;
    for (auto _ : state)
    {
        Vector3 normal;
        Vector3 centre;
        // The floor search, then the wall and ground tests of the candidate places.
        for (int test = 0; test < 4; ++test)
            found += RaycastTools::CircleGridTest(room.World, {0.3f * static_cast<float>(test), 0, 1}, down, ahead,
                                                  0.5f, 3.0f, RaycastTools::SelectionCriteria::LowestSurface, normal,
                                                  centre, results)
                         ? 1
                         : 0;
        for (int test = 0; test < 3; ++test)
            found +=
                RaycastTools::CircleGridTest(room.World, {0.4f * static_cast<float>(test), 0, 0}, ahead, up, 0.5f, 5.0f,
                                             RaycastTools::SelectionCriteria::BiggestSurface, normal, centre, results)
                    ? 1
                    : 0;
        for (const float x : {-0.3f, 0.0f, 0.3f})
            found += Engine::Physics::Raycast(room.World, Engine::Ray{{0, 0, 0}, Vector3{x, -0.2f, 1}.Normalized()},
                                              10.0f, Engine::Physics::kDefaultRaycastLayers)
                         ? 1
                         : 0;
    }
    benchmark::DoNotOptimize(found);
    state.counters["surfaces_and_hits_per_evaluation"] =
        static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(PositioningRaycasts)->ArgName("tree")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Ruvadi::Economy::PackOpening

BENCHMARK_MAIN();
