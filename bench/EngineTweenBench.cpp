// The tween library's step against plain loops doing the same arithmetic, and the allocations of warm pools.

#include "bench/AllocationCounter.h"
#include "engine/AppInfo.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/tween/Ease.h"
#include "engine/tween/RuntimeTweens.h"
#include "engine/tween/TweenLibrary.h"
#include "engine/tween/TweenShortcuts.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <vector>

namespace
{

using namespace Ruvadi::Engine;

constexpr double kFrame = 1.0 / 60;
// Tween i takes entry i % 8, in the library runs and in the plain loop alike, so a change here
// alters both sides equally.
constexpr std::array kEases = {Ease::Linear,     Ease::OutQuad,   Ease::InOutCubic, Ease::OutBack,
                               Ease::OutElastic, Ease::InOutSine, Ease::OutBounce,  Ease::InExpo};

// Room for the largest load below, 10,000 tweens at once and 50 sequences, with some to spare.
// Raise these along with the loads, or growth of the pools may show up in the allocation counts.
TweenSettings WarmSettings()
{
    TweenSettings settings;
    settings.TweenCapacity = 12'000;
    settings.SequenceCapacity = 100;
    return settings;
}

// 1,000 endless back-and-forth float tweens of mixed eases and 50 endless sequences, each with a tween and two
// callbacks: a steady state where every step does the same work.
void StepRunningTweens(benchmark::State& state)
{
    TweenLibrary library;
    library.Init(WarmSettings());
    // Sized in full before the tweens are made: their getters and setters hold pointers into it,
    // which a reallocation would leave dangling.
    std::vector<float> values(1'000 + 50, 0.0f);
    int callbacks = 0;
    for (int i = 0; i < 1'000; ++i)
    {
        float* v = &values[static_cast<std::size_t>(i)];
        // Durations run from 1.0 to 1.999 seconds, so the tweens drift apart and their turning
        // points spread over many steps.
        library.To<float>([v] { return *v; }, [v](float x) { *v = x; }, 100.0f, 1.0 + 0.001 * i)
            .SetEase(kEases[static_cast<std::size_t>(i) % kEases.size()])
            .SetLoops(-1, LoopType::Yoyo);
    }
    for (int i = 0; i < 50; ++i)
    {
        float* v = &values[static_cast<std::size_t>(1'000 + i)];
        // The tween fills 0 to 0.5, one callback sits at its middle and one at its end, so a loop
        // lasts half a second and adds two to callbacks.
        library.CreateSequence()
            .Append(library.To<float>([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.5))
            .InsertCallback(0.25, [&callbacks] { ++callbacks; })
            .AppendCallback([&callbacks] { ++callbacks; })
            .SetLoops(-1);
    }
    // Two steps before the loop keep the work of starting the tweens out of the time and the
    // allocation count.
    library.Step(0, 0);
    library.Step(kFrame, kFrame);
    std::int64_t allocations = 0;
    for (auto _ : state)
    {
        // Read right around Step, so allocations made elsewhere in the loop are left out.
        const std::int64_t before = Ruvadi::Bench::AllocationCount();
        library.Step(kFrame, kFrame);
        allocations += Ruvadi::Bench::AllocationCount() - before;
        benchmark::DoNotOptimize(values.data());
    }
    state.counters["allocs_per_step"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.SetItemsProcessed(state.iterations() * 1'050);
}
BENCHMARK(StepRunningTweens);

// The same eases evaluated and the same values written by a plain loop: the floor the step is measured against.
void PlainLoopOfTheSameEases(benchmark::State& state)
{
    std::vector<float> values(1'050, 0.0f);
    std::vector<double> times(1'050, 0.0);
    int callbacks = 0;
    for (auto _ : state)
    {
        for (std::size_t i = 0; i < 1'000; ++i)
        {
            // The same duration formula as in StepRunningTweens; change both together.
            const double cycle = 1.0 + 0.001 * static_cast<double>(i);
            times[i] += kFrame;
            // A full there-and-back takes two cycles. Subtracting, where a reset to zero would
            // lose the overshoot, keeps the phase exact, and one subtraction is enough as a frame
            // is far shorter than the period.
            if (times[i] >= 2 * cycle)
                times[i] -= 2 * cycle;
            // Folds the second half back. For i = 500 the cycle is 1.5, so a time of 2.0 gives u =
            // 1.0 and the ease is evaluated at 0.667.
            const double u = times[i] < cycle ? times[i] : 2 * cycle - times[i];
            values[i] = static_cast<float>(100.0 * EvaluateEase(kEases[i % kEases.size()], u / cycle, {}));
        }
        for (std::size_t i = 1'000; i < 1'050; ++i)
        {
            // The time before the step is kept so that the middle callback counts once a loop, on
            // the step that crosses 0.25, and not on each later one.
            const double before = times[i];
            times[i] += kFrame;
            if (before < 0.25 && times[i] >= 0.25)
                ++callbacks;
            // Tested after the 0.25 mark, since wrapping first would hide a crossing made in the
            // same step.
            if (times[i] >= 0.5)
            {
                times[i] -= 0.5;
                ++callbacks;
            }
            values[i] = static_cast<float>(EvaluateEase(Ease::OutQuad, times[i] / 0.5, {}));
        }
        benchmark::DoNotOptimize(values.data());
        // Makes the count observable, so the compiler cannot drop the callback branches.
        benchmark::DoNotOptimize(callbacks);
    }
    state.SetItemsProcessed(state.iterations() * 1'050);
}
BENCHMARK(PlainLoopOfTheSameEases);

// 10,000 free tweens made and run to completion; the pools are warm after the first round.
void FreeTweensMadeAndCompleted(benchmark::State& state)
{
    TweenLibrary library;
    library.Init(WarmSettings());
    std::vector<float> values(10'000, 0.0f);
    // Creates the tweens, starts them with a zero step and finishes them in two halves. 0.125 is
    // exact in binary, so the halves add up to the 0.25 duration with no rounding remainder.
    const auto round = [&]
    {
        for (std::size_t i = 0; i < values.size(); ++i)
        {
            float* v = &values[i];
            library.To<float>([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.25)
                .SetEase(kEases[i % kEases.size()]);
        }
        library.Step(0, 0);
        library.Step(0.125, 0.125);
        library.Step(0.125, 0.125);
    };
    round();
    std::int64_t allocations = 0;
    for (auto _ : state)
    {
        const std::int64_t before = Ruvadi::Bench::AllocationCount();
        round();
        allocations += Ruvadi::Bench::AllocationCount() - before;
        // A leftover tween would carry over into the next round and distort its time, so the run
        // is reported as failed.
        if (library.ActiveTweens() != 0)
            state.SkipWithError("tweens left running");
    }
    state.counters["allocs_per_round"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.SetItemsProcessed(state.iterations() * 10'000);
}
BENCHMARK(FreeTweensMadeAndCompleted)->Unit(benchmark::kMillisecond);

// 1,000 local move tweens of engine objects against the same interpolation in a plain loop.
struct MoveScene
{
    // Must stay above Engine, whose initialiser reads it.
    std::shared_ptr<ManualClock> Clock = std::make_shared<ManualClock>();
    Runtime Engine{Clock, AppInfo{}, DeviceInfo{}};
    // Not owned: the transforms belong to objects created by Engine and are used while it lives.
    std::vector<Transform*> Transforms;
    MoveScene()
    {
        for (int i = 0; i < 1'000; ++i)
            Transforms.push_back(&Engine.CreateObject("mover").GetTransform());
    }
};

// Drives a library of its own by hand and never ticks the runtime, so the time is that of the
// tweens and their writes to the transforms, without the rest of a frame.
void MoveTweens(benchmark::State& state)
{
    MoveScene scene;
    TweenLibrary library;
    library.Init(WarmSettings());
    for (std::size_t i = 0; i < scene.Transforms.size(); ++i)
        LocalMove(library, *scene.Transforms[i], Vector3(static_cast<float>(i), 10, 0), 1.0)
            .SetLoops(-1, LoopType::Yoyo);
    library.Step(0, 0);
    for (auto _ : state)
    {
        library.Step(kFrame, kFrame);
        benchmark::DoNotOptimize(scene.Transforms.front()->LocalPosition);
    }
    state.SetItemsProcessed(state.iterations() * 1'000);
}
BENCHMARK(MoveTweens);

// All moves last one second, so a single time and a single ease evaluation serve the thousand of
// them. At time 1.25, u is 0.75 and OutQuad gives 0.9375.
void MovesInAPlainLoop(benchmark::State& state)
{
    MoveScene scene;
    double time = 0;
    for (auto _ : state)
    {
        time += kFrame;
        if (time >= 2.0)
            time -= 2.0;
        const double u = time < 1.0 ? time : 2.0 - time;
        const double e = EvaluateEase(Ease::OutQuad, u, {});
        for (std::size_t i = 0; i < scene.Transforms.size(); ++i)
        {
            const Vector3 end(static_cast<float>(i), 10, 0);
            // Scaling the end point alone is the interpolation from a start at the origin.
            scene.Transforms[i]->LocalPosition = end * static_cast<float>(e);
        }
        benchmark::DoNotOptimize(scene.Transforms.front()->LocalPosition);
    }
    state.SetItemsProcessed(state.iterations() * 1'000);
}
BENCHMARK(MovesInAPlainLoop);

// A whole frame of the runtime with 1,000 world moves running in the runtime's own tween library (what the test
// scenes and the map make), against a frame of the same runtime and objects without tweens.
void RuntimeFrameOfMoveTweens(benchmark::State& state)
{
    MoveScene scene;
    // Argument 0 runs the bare frame and 1 adds the tweens; the difference between the two times
    // is their cost within a frame.
    const bool tweens = state.range(0) != 0;
    if (tweens)
    {
        auto& library = scene.Engine.Extension<RuntimeTweens>().Library();
        for (std::size_t i = 0; i < scene.Transforms.size(); ++i)
            Move(library, *scene.Transforms[i], Vector3(static_cast<float>(i), 0, 10), 1.0)
                .SetLoops(-1, LoopType::Yoyo);
    }
    // A first tick before timing, with the clock not yet moved, keeps first-frame work out of the
    // loop.
    scene.Engine.Tick();
    for (auto _ : state)
    {
        // Advance comes before Tick, so each timed frame has kFrame of time to process.
        scene.Clock->Advance(kFrame);
        scene.Engine.Tick();
        benchmark::DoNotOptimize(scene.Transforms.front()->LocalPosition);
    }
    // The same count for both arguments, so the rates can be compared directly; with argument 0 it
    // stands for the idle objects.
    state.SetItemsProcessed(state.iterations() * 1'000);
}
BENCHMARK(RuntimeFrameOfMoveTweens)->Arg(0)->Arg(1);

} // namespace

BENCHMARK_MAIN();
