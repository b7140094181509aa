// The animation component's frame (its layers' checks and its graph's evaluation) against a plain loop over the
// same weights and times, with the allocations of a warm frame; and a long run of cross-fades between three clips,
// whose mixer ports stay bounded.

#include "animation/playback/SimpleAnimationComponent.h"
#include "bench/AllocationCounter.h"
#include "engine/AnimationClip.h"
#include "engine/AnimationCurve.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/tween/Animator.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace Ruvadi::Animation::Playback;
using Ruvadi::Engine::AnimationClip;

constexpr int kComponents = 60;
constexpr int kInstancesPerLayer = 6;
constexpr float kFrame = 1.0f / 30;

// A looping clip keying two joints of a model (the hips' height and the head's turn).
std::shared_ptr<const AnimationClip> MakeClip(int index)
{
    auto clip = std::make_shared<AnimationClip>("Clip" + std::to_string(index), 1.0f + 0.1f * index);
    clip->WrapMode = Ruvadi::Engine::ClipWrapMode::Loop;
    clip->SetCurve("Hips", Ruvadi::Engine::TransformProperty::LocalPositionY,
                   Ruvadi::Engine::AnimationCurve::Linear(0, 0, 1, 0.1f * index));
    clip->SetCurve("Hips/Head", Ruvadi::Engine::TransformProperty::LocalEulerY,
                   Ruvadi::Engine::AnimationCurve::Linear(0, 0, 1, 10.0f * index));
    return clip;
}

struct Scene
{
    std::shared_ptr<Ruvadi::Engine::ManualClock> Clock = std::make_shared<Ruvadi::Engine::ManualClock>();
    Ruvadi::Engine::Runtime Runtime{Clock, Ruvadi::Engine::AppInfo{}, Ruvadi::Engine::DeviceInfo{}};
    std::vector<SimpleAnimationComponent*> Components;

    SimpleAnimationComponent& AddModel(const std::string& name)
    {
        auto& object = Runtime.CreateObject(name);
        auto& hips = Runtime.CreateObject("Hips");
        hips.GetTransform().SetParent(&object.GetTransform());
        Runtime.CreateObject("Head").GetTransform().SetParent(&hips.GetTransform());
        object.AddComponent<Ruvadi::Engine::Animator>();
        return object.AddComponent<SimpleAnimationComponent>();
    }
};

// One graph's evaluation in a measured frame, a call of its own so that callgrind counts the evaluations of the
// measured frames alone (--toggle-collect='*EvaluateMeasured*'; ./scripts/bench divides by the 60 of one frame).
[[gnu::noinline]] void EvaluateMeasured(SimpleAnimationComponent& component)
{
    component.PlayableGraph().Evaluate(kFrame);
}

// 60 components, each with 6 instances on each of its two layers, the one-shot layer at half weight. Argument 1:
// the components' steps and the graphs' evaluations; 0: the components' steps alone (their instances' checks).
void ComponentFrame(benchmark::State& state)
{
    const bool evaluate = state.range(0) != 0;
    Scene scene;
    std::vector<std::shared_ptr<const AnimationClip>> clips;
    for (int i = 0; i < 2 * kInstancesPerLayer; ++i)
        clips.push_back(MakeClip(i));
    for (int c = 0; c < kComponents; ++c)
    {
        auto& component = scene.AddModel("Model" + std::to_string(c));
        for (const auto layer : {SimpleAnimationComponentLayer::Default, SimpleAnimationComponentLayer::Oneshot})
        {
            ClipsToPlay together;
            for (int i = 0; i < kInstancesPerLayer; ++i)
            {
                PlayAnimationData data;
                data.endWeight = 1.0f / kInstancesPerLayer;
                together.emplace(clips[static_cast<std::size_t>(static_cast<int>(layer) * kInstancesPerLayer + i)],
                                 data);
            }
            for (const auto& [clip, played] : component.PlayAnimationClips(together, 0.0f, layer))
                played->Events.OnAnimationEnd = [] {
                };
        }
        component.SetLayerWeight(SimpleAnimationComponentLayer::Oneshot, 0.5f);
        scene.Components.push_back(&component);
    }
    // Warm: every buffer of the components and graphs has its size.
    for (int i = 0; i < 3; ++i)
        for (auto* component : scene.Components)
        {
            component->Update();
            component->PlayableGraph().Evaluate(kFrame);
        }
    const auto before = Ruvadi::Bench::AllocationCount();
    for (auto _ : state)
        for (auto* component : scene.Components)
        {
            component->Update();
            if (evaluate)
                EvaluateMeasured(*component);
        }
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(Ruvadi::Bench::AllocationCount() - before) / static_cast<double>(state.iterations()));
    state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(ComponentFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// The same weights and times in a plain loop: advance each instance, check its end, blend its two sampled values.
void PlainLoopFrame(benchmark::State& state)
{
    struct Instance
    {
        double Previous = 0;
        double Time = 0;
        float Weight = 1.0f / kInstancesPerLayer;
        float Length = 1.0f;
        float Slope = 0.1f;
    };
    std::vector<Instance> instances(static_cast<std::size_t>(kComponents * 2 * kInstancesPerLayer));
    for (std::size_t i = 0; i < instances.size(); ++i)
    {
        instances[i].Length = 1.0f + 0.1f * static_cast<float>(i % 12);
        instances[i].Slope = 0.1f * static_cast<float>(i % 12);
    }
    int ends = 0;
    for (auto _ : state)
    {
        float pose = 0.0f;
        for (auto& instance : instances)
        {
            ends += instance.Previous < instance.Length && instance.Length <= instance.Time ? 1 : 0;
            instance.Previous = instance.Time;
            instance.Time += kFrame;
            const double local = std::fmod(instance.Time, static_cast<double>(instance.Length));
            pose += instance.Weight * instance.Slope * static_cast<float>(local) * 2.0f;
        }
        benchmark::DoNotOptimize(pose);
    }
    benchmark::DoNotOptimize(ends);
    state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(PlainLoopFrame)->Unit(benchmark::kMicrosecond);

// Cross-fades between three clips, one every frame for 10,000 frames: silent instances are reused, so the mixer
// keeps a handful of ports and each frame costs the same.
void AlternatingFades(benchmark::State& state)
{
    Scene scene;
    auto& component = scene.AddModel("Fader");
    const std::vector<std::shared_ptr<const AnimationClip>> clips{MakeClip(1), MakeClip(2), MakeClip(3)};
    scene.Runtime.Tick();
    int next = 0;
    for (auto _ : state)
    {
        component.PlayAnimationClip(clips[static_cast<std::size_t>(next)], nullptr, 0.05f,
                                    SimpleAnimationComponentLayer::Default);
        next = (next + 1) % 3;
        scene.Clock->Advance(kFrame);
        scene.Runtime.Tick();
    }
    state.counters["mixer_ports"] =
        benchmark::Counter(component.GetLayerData(SimpleAnimationComponentLayer::Default).Mixer().InputCount());
    state.counters["graph_nodes"] = benchmark::Counter(component.PlayableGraph().NodeCount());
}
BENCHMARK(AlternatingFades)->Iterations(10'000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
