// One evaluation of the AR positioning state (the floor search, the three-ray fan and each wall candidate's wall
// and ground tests: seven circle-grid tests of 32 rays) in a scanned room of 50,000 triangles, as a turning camera
// runs it. The goal is one evaluation under 5 ms.

#include "bench/PackOpeningRoom.h"
#include "economy/packopening/AutoPositioningState.h"
#include "economy/packopening/SequenceRunner.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace Ruvadi::Economy::PackOpening
{
namespace
{

using Engine::Vector3;

void PositioningEvaluation(benchmark::State& state)
{
    Bench::PackOpeningRoom room;
    room.Search(state.range(0) != 0 ? Engine::TriangleTree::Search::Tree : Engine::TriangleTree::Search::EveryTriangle);
    auto& runtime = room.World;
    runtime.CreateObject(Engine::Camera::kMainCameraName).AddComponent<Engine::Camera>();
    auto& stateObject = runtime.CreateObject("AutoPositioning");
    stateObject.SetActive(false);
    auto& positioning = stateObject.AddComponent<AutoPositioningState>();
    SequenceRunnerSettings settings;
    settings.States.push_back(stateObject.GetComponentShared<AutoPositioningState>());
    auto& runner = runtime.CreateObject("Runner").AddComponent<SequenceRunner>(std::move(settings));
    runner.ChangeState(SequenceState::AutoPositioning);
    const Vector3 eye{0.0f, 0.0f, 0.0f};
    const Vector3 forward = Vector3{0.0f, -0.6f, 1.0f}.Normalized();
    positioning.Evaluate(eye, forward); // the floor: on to Positioning
    for (auto _ : state)
    {
        positioning.Evaluate(eye, forward);
        benchmark::DoNotOptimize(positioning.WallPlanePosition());
    }
    state.counters["wall"] = positioning.WallPlaneLocated() ? 1 : 0;
}
BENCHMARK(PositioningEvaluation)->Arg(0)->Arg(1)->ArgName("tree")->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Ruvadi::Economy::PackOpening
BENCHMARK_MAIN();
