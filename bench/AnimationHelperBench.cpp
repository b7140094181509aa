// The cutscene actors' animation helper: 200 helpers, each a model with a cross-fade of two clips, applied once a
// frame with attributes written again unchanged (no evaluation, no rebuild), and with the times moved on every
// frame (one evaluation each). Heap allocations are counted once warm.

#include "bench/AllocationCounter.h"
#include "cinematics/AnimationHelper.h"
#include "engine/AnimationClip.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/tween/Animator.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{

using namespace Ruvadi;

constexpr int kHelpers = 200;

struct Stage
{
    Engine::Runtime Runtime{std::make_shared<Engine::ManualClock>(), Engine::AppInfo{}, Engine::DeviceInfo{}};
    std::shared_ptr<const Engine::AnimationClip> Idle = std::make_shared<Engine::AnimationClip>("Idle", 2.0f);
    std::shared_ptr<const Engine::AnimationClip> Wave = std::make_shared<Engine::AnimationClip>("Wave", 2.0f);
    std::vector<std::unique_ptr<Cinematics::AnimationHelper>> Helpers;

    Stage()
    {
        for (int i = 0; i < kHelpers; ++i)
        {
            auto& animator = Runtime.CreateObject("Model").AddComponent<Engine::Animator>();
            auto helper = std::make_unique<Cinematics::AnimationHelper>(&animator);
            helper->SetPreviousClip(Idle);
            helper->SetClip(Wave);
            helper->SetWeight(0.5f);
            helper->Apply();
            Helpers.push_back(std::move(helper));
        }
    }

    // What an actor's tick writes: the same clips, and the times of frame f.
    void Write(int frame)
    {
        const float t = static_cast<float>(frame) / 30.0f;
        for (auto& helper : Helpers)
        {
            helper->SetPreviousClip(Idle);
            helper->SetClip(Wave);
            helper->SetPreviousTime(t);
            helper->SetTime(t);
            helper->SetWeight(0.5f);
            helper->Apply();
        }
    }
};

void ApplyUnchanged(benchmark::State& state)
{
    Stage stage;
    stage.Write(1);
    const int evaluations = stage.Helpers.front()->Evaluations();
    const std::int64_t before = Bench::AllocationCount();
    for (auto _ : state)
        stage.Write(1);
    state.counters["allocations"] = static_cast<double>(Bench::AllocationCount() - before);
    state.counters["evaluations"] = stage.Helpers.front()->Evaluations() - evaluations;
}
BENCHMARK(ApplyUnchanged)->Unit(benchmark::kMicrosecond);

void ApplyChangedTimes(benchmark::State& state)
{
    Stage stage;
    int frame = 1;
    stage.Write(frame++);
    stage.Write(frame++);
    const std::int64_t before = Bench::AllocationCount();
    const int evaluations = stage.Helpers.front()->Evaluations();
    std::int64_t frames = 0;
    for (auto _ : state)
    {
        stage.Write(frame++);
        ++frames;
    }
    state.counters["allocations/frame"] =
        frames > 0 ? static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(frames) : 0.0;
    state.counters["evaluations/helper/frame"] =
        frames > 0
            ? static_cast<double>(stage.Helpers.front()->Evaluations() - evaluations) / static_cast<double>(frames)
            : 0.0;
}
BENCHMARK(ApplyChangedTimes)->Unit(benchmark::kMicrosecond);

} // namespace
BENCHMARK_MAIN();
