// The motion helpers of the cutscene actions. The braking distance and the speed change are the sums of step loops
// that take v / (a·dt) steps, some 5.4 million for a 360°/s turn braking at 0.002°/s²; the client computes them in
// closed form. Both are run over the same grid (speeds to 360, accelerations down to 0.002, dt 1/30), the loop as
// the oracle the tests keep. The spline action's brake simulation is timed on a 50-keyframe path of 500 units at a
// top speed of 0.5, with the path's measurement it needs first.

#include "cinematics/MotionHelper.h"
#include "cinematics/SimpleSplineAction.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace
{

using namespace Ruvadi;
using namespace Ruvadi::Cinematics;

constexpr float kTick = 1.0f / 30.0f;

const std::vector<float>& Speeds()
{
    static const std::vector<float> speeds{1.0f, 10.0f, 45.0f, 90.0f, 180.0f, 360.0f};
    return speeds;
}
const std::vector<float>& Accelerations()
{
    static const std::vector<float> accelerations{0.002f, 0.02f, 0.5f, 2.0f, 90.0f};
    return accelerations;
}

double LoopBrakeDistance(double v, double a, double dt)
{
    double sum = 0.0;
    const double step = a * dt;
    for (v -= step; v > 0.0; v -= step)
        sum += v * dt;
    return sum;
}

double LoopSpeedChange(double u, double w, double a, double dt)
{
    double sum = 0.0;
    const double step = a * dt;
    for (double v = u; v != w;)
    {
        v = v < w ? std::min(v + step, w) : std::max(v - step, w);
        sum += v * dt;
    }
    return sum;
}

void SetGridItems(benchmark::State& state)
{
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(Speeds().size() * Accelerations().size()));
}

void BrakeDistanceClosedForm(benchmark::State& state)
{
    for (auto _ : state)
        for (const float v : Speeds())
            for (const float a : Accelerations())
                benchmark::DoNotOptimize(MotionHelper::CalcBrakeDistance(v, a, kTick));
    SetGridItems(state);
}
BENCHMARK(BrakeDistanceClosedForm);

void BrakeDistanceStepLoop(benchmark::State& state)
{
    for (auto _ : state)
        for (const float v : Speeds())
            for (const float a : Accelerations())
                benchmark::DoNotOptimize(LoopBrakeDistance(v, a, kTick));
    SetGridItems(state);
}
BENCHMARK(BrakeDistanceStepLoop)->Unit(benchmark::kMillisecond);

// The grid's corner alone: a 360°/s turn braking at 0.002°/s², 5.4 million steps for the loop.
void BrakeDistanceCornerClosedForm(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(MotionHelper::CalcBrakeDistance(360.0f, 0.002f, kTick));
}
BENCHMARK(BrakeDistanceCornerClosedForm);

void BrakeDistanceCornerStepLoop(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(LoopBrakeDistance(360.0, 0.002f, kTick));
}
BENCHMARK(BrakeDistanceCornerStepLoop)->Unit(benchmark::kMillisecond);

// From each speed to a tenth of it, as a cruise slows for the end of a path.
void SpeedChangeClosedForm(benchmark::State& state)
{
    for (auto _ : state)
        for (const float v : Speeds())
            for (const float a : Accelerations())
                benchmark::DoNotOptimize(MotionHelper::CalcSpeedChange(v, v * 0.1f, a, kTick));
    SetGridItems(state);
}
BENCHMARK(SpeedChangeClosedForm);

void SpeedChangeStepLoop(benchmark::State& state)
{
    for (auto _ : state)
        for (const float v : Speeds())
            for (const float a : Accelerations())
                benchmark::DoNotOptimize(LoopSpeedChange(v, v * 0.1f, a, kTick));
    SetGridItems(state);
}
BENCHMARK(SpeedChangeStepLoop)->Unit(benchmark::kMillisecond);

// 50 keyframes along a gentle S over 500 units; braking from 0.5 to rest at 0.5 a second squared.
void SplineBrakeSimulation(benchmark::State& state)
{
    Engine::Runtime runtime{std::make_shared<Engine::ManualClock>(), Engine::AppInfo{}, Engine::DeviceInfo{}};
    auto& walk = runtime.CreateObject("Walk").AddComponent<SimpleSplineAction>();
    for (int i = 0; i < 50; ++i)
    {
        const float x = 500.0f * static_cast<float>(i) / 49.0f;
        walk._kf.emplace_back()._pos = {x, 0.0f, 3.0f * std::sin(x / 40.0f)};
    }
    walk._mode = SimpleSplineAction::MoveMode::EaseInOut;
    walk._maxSpeed = 0.5f;
    walk._accelDecel = 0.5f;
    std::vector<SimpleSplineAction::Keyframe> keyframes = walk._kf;
    for (auto _ : state)
    {
        const float total = SimpleSplineAction::UpdateDistances(keyframes, false, {}, {});
        benchmark::DoNotOptimize(walk.CalcBrakeFrame(0.0f, total));
    }
    state.counters["brake_frame"] =
        walk.CalcBrakeFrame(0.0f, SimpleSplineAction::UpdateDistances(keyframes, false, {}, {}));
}
BENCHMARK(SplineBrakeSimulation)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
