// Rift rescue scene movers on fixed steps: 200 of mixed kinds (axis rotation, pendulum, slide, orbit, follow) over
// 1,000 steps, with the heap allocations per step (AllocationCounter): the goal is none.

#include "activities/riftrescue/RiftRescueMovers.h"
#include "activities/riftrescue/RiftRescueTargetController.h"
#include "activities/riftrescue/tests/monster/MonsterTestKit.h"
#include "bench/AllocationCounter.h"
#include "bench/RiftRescueBenchField.h"
#include "engine/AnimationCurve.h"
#include "engine/GameObject.h"

#include <benchmark/benchmark.h>

#include <string>

namespace Ruvadi::Activities::RiftRescue
{
namespace
{

// Times single fixed steps over a scene of 200 movers. Setup registers a rescue manager, a target
// and two slide end points, adds the movers, and runs two engine frames to get them going. The
// measured loop then nudges the target and calls the fixed-step pass directly, so the rest of the
// engine's frame stays out of the timing.
constexpr int kSteps = 1000;
using Field = Ruvadi::Bench::RiftRescueField;

void SceneMoversStep(benchmark::State& state)
{
    Field field;
    Testing::ValuesManager rescue; // no gameplay scene runs: the movers find the target by its controller
    // Declared after rescue, so it is destroyed before the manager it registers.
    const auto rescueSwap = Core::Singleton<IRiftRescueManager>::Temp(rescue);
    auto& target = field.World.CreateObject("Monster");
    field.World.CreateObject("Root").AddComponent<RiftRescueTargetController>().SetTarget(&target);
    auto& p1 = field.World.CreateObject("P1");
    auto& p2 = field.World.CreateObject("P2");
    p2.GetTransform().LocalPosition = {4, 0, 0};
    // Rises from 0 to 1 in one second and then, with PingPong, runs back and forth: at 1.5 s it
    // gives 0.5. The pendulums and slides therefore keep moving through the whole run instead of
    // stopping at the end.
    auto curve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    curve.PostWrapMode = Engine::CurveWrapMode::PingPong;
    for (int i = 0; i < 200; ++i)
    {
        auto& object = field.World.CreateObject("Mover" + std::to_string(i));
        object.GetTransform().LocalPosition = {static_cast<float>(i % 7), 1.0f, static_cast<float>(i % 5)};
        // Gives 40 movers of each kind. The same remainder sets z above, so a kind shares one z:
        // mover 11 is a pendulum at (4, 1, 1).
        switch (i % 5)
        {
        case 0:
            object.AddComponent<RiftRescueAxisRotation>();
            break;
        case 1:
        {
            auto& pendulum = object.AddComponent<RiftRescuePendulum>();
            pendulum._pivot = &object.GetTransform();
            pendulum._fromAngle = -30.0f;
            pendulum._toAngle = 30.0f;
            pendulum._pendulumMovementCurve = curve;
            break;
        }
        case 2:
        {
            auto& slide = object.AddComponent<RiftRescueSlide>();
            slide._p1 = &p1.GetTransform();
            slide._p2 = &p2.GetTransform();
            slide._movementCurve = curve;
            break;
        }
        case 3:
            object.AddComponent<RiftRescueOrbitTarget>();
            break;
        default:
            object.AddComponent<RiftRescueFollowTarget>();
            break;
        }
    }
    field.Frame(0.0);
    field.Frame(0.02); // started, one step run
    // Read after the two starting frames, so allocations made in setup and start-up are not
    // charged to the steps.
    const auto before = Ruvadi::Bench::AllocationCount();
    for (auto _ : state)
    {
        // Moves the target 1 unit over the 1,000 steps, so that it is never at rest for the movers
        // that depend on it.
        target.GetTransform().LocalPosition.x += 0.001f;
        // Passes exactly one step's time, so an iteration stands for one fixed step.
        field.Pass().Run(Engine::FixedStepPass::kStepSeconds);
    }
    state.counters["allocs_per_step"] = benchmark::Counter(
        static_cast<double>(Ruvadi::Bench::AllocationCount() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(SceneMoversStep)->Iterations(kSteps)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Ruvadi::Activities::RiftRescue

BENCHMARK_MAIN();
