// The presentation scripts and the object finder: one frame of 1,000 curve-driven transforms against evaluating
// the same nine curves 1,000 times (the script's own cost is the difference), and a finder refresh with one GUI pass
// over 10,000 objects against sorting the same entries alone.

#include "boot/presentation/AnimatedTransform.h"
#include "core/TypeRegistry.h"
#include "engine/LoadedObjects.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "samples/devpanels/EngineTypes.h"
#include "samples/devpanels/FindObjectsDbgWindow.h"
#include "samples/devpanels/ObjectDetailsAsset.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace Ruvadi;

// Both curve benchmarks step by this amount, so they sample the curves at the same spacing.
constexpr double kFrameSeconds = 1.0 / 30;

// Hands the clock back through the parameter because the runtime reads time from it: the caller
// has to advance that same clock for a Tick to see time pass.
std::unique_ptr<Engine::Runtime> MakeRuntime(std::shared_ptr<Engine::ManualClock>& clock)
{
    clock = std::make_shared<Engine::ManualClock>();
    return std::make_unique<Engine::Runtime>(clock, Engine::AppInfo{}, Engine::DeviceInfo{});
}

// 10,000 scene objects whose names are not in creation order, so the sort has work to do.
std::unique_ptr<Engine::Runtime> MakeTenThousandObjects(std::shared_ptr<Engine::ManualClock>& clock)
{
    auto runtime = MakeRuntime(clock);
    for (int i = 0; i < 10000; ++i)
    {
        std::string name = "Object";
        // 7,919 shares no factor with 10,000, so every number from 0 to 9,999 comes up once: first
        // 0, then 7,919, then 5,838. The largest product is about 79 million and fits an int.
        name += std::to_string((i * 7919) % 10000);
        runtime->CreateObject(name);
    }
    return runtime;
}

// Rises from 0 to the given height at time 0.5 and is back at 0 at time 1, so it repeats without a
// jump.
Engine::AnimationCurve Wave(float height)
{
    return Engine::AnimationCurve({{0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, height, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}});
}

// Sets three of the nine curves and leaves the rest at their defaults. Both benchmarks fill their
// script here, so the baseline evaluates the very curves the objects use.
void SetCurves(Boot::Presentation::AnimatedTransform& script)
{
    script.TranslateYCurve = Wave(1.0f);
    script.RotateYCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 360.0f);
    script.ScaleXCurve = Wave(2.0f);
}

void AnimatedTransformFrame(benchmark::State& state)
{
    std::shared_ptr<Engine::ManualClock> clock;
    auto runtime = MakeRuntime(clock);
    for (int i = 0; i < 1000; ++i)
        SetCurves(runtime->CreateObject("Animated").AddComponent<Boot::Presentation::AnimatedTransform>());
    // One frame runs before timing, so work done only in an object's first frame stays out of the
    // result.
    clock->Advance(kFrameSeconds);
    runtime->Tick();
    for (auto _ : state)
    {
        // The clock moves first; without it each Tick would see the same time.
        clock->Advance(kFrameSeconds);
        runtime->Tick();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(AnimatedTransformFrame)->Unit(benchmark::kMicrosecond);

void NineCurvesAlone(benchmark::State& state)
{
    // Only holds the curves: it is attached to no object and no runtime ticks it.
    Boot::Presentation::AnimatedTransform curves;
    SetCurves(curves);
    const std::array<const Engine::AnimationCurve*, 9> all{
        &curves.TranslateXCurve, &curves.TranslateYCurve, &curves.TranslateZCurve,
        &curves.RotateXCurve,    &curves.RotateYCurve,    &curves.RotateZCurve,
        &curves.ScaleXCurve,     &curves.ScaleYCurve,     &curves.ScaleZCurve};
    float t = 0.0f;
    for (auto _ : state)
    {
        // The curves span 0 to 1, so time wraps there and the samples stay in the part where the
        // values change.
        t = std::fmod(t + static_cast<float>(kFrameSeconds), 1.0f);
        // This makes 9,000 evaluations, yet 1,000 items are reported, one per transform, to match
        // the items of AnimatedTransformFrame.
        for (int i = 0; i < 1000; ++i)
            for (const auto* curve : all)
                benchmark::DoNotOptimize(curve->Evaluate(t));
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(NineCurvesAlone)->Unit(benchmark::kMicrosecond);

void FinderRefreshAndPass(benchmark::State& state)
{
    std::shared_ptr<Engine::ManualClock> clock;
    auto runtime = MakeTenThousandObjects(clock);
    Core::TypeRegistry types;
    // The engine types are registered before the finder is used, since it is told what to find by
    // type name and not by a C++ type.
    App::EngineTypes::Register(types);
    App::FindObjectsDbgWindow finder(*runtime, types);
    finder.m_findType = "Ruvadi.Engine.GameObject";
    for (auto _ : state)
    {
        // A refresh is followed by a complete GUI pass. BeginPass comes before Draw, so the
        // elements belong to a pass that has been opened.
        finder.Refresh();
        runtime->Gui().BeginPass();
        finder.Draw();
        benchmark::DoNotOptimize(runtime->Gui().Elements().size());
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(FinderRefreshAndPass)->Unit(benchmark::kMillisecond);

void SortEntriesAlone(benchmark::State& state)
{
    std::shared_ptr<Engine::ManualClock> clock;
    auto runtime = MakeTenThousandObjects(clock);
    std::vector<App::ObjectDetailsAsset> entries;
    for (const auto& entry : Engine::LoadedObjects::All(*runtime))
        if (entry.Part == nullptr && entry.SceneObject != nullptr)
            entries.push_back({entry, Engine::LoadedObjects::RuntimeMemorySize(entry),
                               App::FindObjectsDbgWindow::GetObjectName(entry)});
    for (auto _ : state)
    {
        // Sorting the original would leave every later iteration with sorted input. The copy is
        // part of the measured time.
        auto copy = entries;
        std::sort(copy.begin(), copy.end(), &App::ObjectDetailsAsset::Before);
        benchmark::DoNotOptimize(copy.data());
    }
    // Uses the real number of entries, which follows from the filter above and is not fixed at
    // 10,000.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(entries.size()));
}
BENCHMARK(SortEntriesAlone)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
