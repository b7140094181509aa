// 600 frames of 200 projectiles in flight and 100 pulsing materials: each projectile is launched once from a pool
// of 200 and relaunched from where it landed (no instantiation per shot), through the runtime's tweens, frame stages
// and the pulse components; against a plain loop computing the same arcs and pulses. Reported per frame, with the
// allocations of a frame.

#include "animation/effects/MaterialAnimators.h"
#include "animation/effects/Projectile.h"
#include "bench/AllocationCounter.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace
{

using Ruvadi::Animation::Effects::MeshFloatPulse;
using Ruvadi::Animation::Effects::PingPong;
using Ruvadi::Animation::Effects::Projectile;
using Ruvadi::Engine::Vector3;

// One benchmark drives pooled projectiles and material pulses through a full runtime, the other
// writes positions and values into two vectors. EffectsScene builds the objects once; after that
// each Frame only moves the manual clock and ticks the runtime. Flights keep themselves going, as
// the impact listener launches the same projectile back the way it came. Both sides share these
// constants, so a changed count or frame time affects them together.
constexpr int kProjectiles = 200;
constexpr int kPulses = 100;
constexpr int kFrames = 600;
constexpr double kFrameSeconds = 1.0 / 30.0;
constexpr float kTravelTime = 1.0f;

Ruvadi::Engine::AppInfo NoFirstScene()
{
    Ruvadi::Engine::AppInfo app;
    app.FirstScene.clear();
    return app;
}

// The scene: two ends per projectile, the pooled projectiles (relaunched at impact towards the other end), and the
// pulsing effects.
struct EffectsScene
{
    // Declared before Runtime because members initialise in this order and the constructor hands
    // Clock to the runtime; swapped, it would pass a pointer not yet built.
    std::shared_ptr<Ruvadi::Engine::ManualClock> Clock = std::make_shared<Ruvadi::Engine::ManualClock>();
    std::unique_ptr<Ruvadi::Engine::Runtime> Runtime;
    std::vector<Ruvadi::Engine::Transform*> Ends;
    // Non-owning, and indexed by the number each impact listener captured, so entries must not be
    // removed or reordered.
    std::vector<Projectile*> Shots;
    int Impacts = 0;

    EffectsScene()
        : Runtime(std::make_unique<Ruvadi::Engine::Runtime>(Clock, NoFirstScene(), Ruvadi::Engine::DeviceInfo{}))
    {
        // Takes the runtime's first tick here, while timing is paused.
        Runtime->Tick();
        for (int i = 0; i < kProjectiles; ++i)
        {
            auto& a = Runtime->CreateObject("A").GetTransform();
            a.LocalPosition = {0.0f, 0.0f, static_cast<float>(i)};
            auto& b = Runtime->CreateObject("B").GetTransform();
            b.LocalPosition = {10.0f, 0.0f, static_cast<float>(i)};
            Ends.push_back(&a);
            Ends.push_back(&b);
            auto& object = Runtime->CreateObject("Shot");
            object.GetTransform().LocalPosition = a.LocalPosition;
            auto& shot = object.AddComponent<Projectile>();
            shot._isPooled = true; // reused, never destroyed
            shot._attachToTarget = false;
            // Must match the 2.0f factor on the sine in BM_PlainLoop, or the arcs differ.
            shot._arcHeight = 2.0f;
            Shots.push_back(&shot);
            const int index = i;
            // Registered before the first launch so no impact is missed. It captures this, so the
            // scene must not move in memory while its runtime lives.
            shot.OnImpact.AddListener(
                [this, index]
                {
                    ++Impacts;
                    Projectile& landed = *Shots[static_cast<std::size_t>(index)];
                    // The ends are read before the relaunch and passed in swapped order: a flight
                    // from A to B is followed by one from B to A. If either is null, the impact
                    // still counts but there is no new launch.
                    Ruvadi::Engine::Transform* from = landed.Target();
                    Ruvadi::Engine::Transform* to = landed.Origin();
                    if (from != nullptr && to != nullptr)
                        landed.MoveProjectile(*from, *to, kTravelTime);
                });
            shot.MoveProjectile(a, b, kTravelTime);
        }
        for (int i = 0; i < kPulses; ++i)
        {
            auto& object = Runtime->CreateObject("Pulse");
            // Kept inactive until renderer, material and pulse are all attached, so the pulse
            // first becomes active on a complete object.
            object.SetActive(false);
            auto material = std::make_shared<Ruvadi::Engine::Material>("Scan");
            material->SetFloat("_ScanLineStrength", 0.0f);
            object.AddComponent<Ruvadi::Engine::MeshRenderer>().SetSharedMaterials({material});
            object.AddComponent<MeshFloatPulse>();
            object.SetActive(true);
        }
    }
    void Frame()
    {
        // The clock moves first so that the tick sees the new time; 600 frames cover 20 simulated
        // seconds.
        Clock->Advance(kFrameSeconds);
        Runtime->Tick();
    }
};

void BM_ProjectilesAndPulses(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        auto scene = std::make_unique<EffectsScene>();
        // Taken after construction, so the count leaves out the building of the scene.
        const std::int64_t allocationsBefore = Ruvadi::Bench::AllocationCount();
        state.ResumeTiming();
        for (int frame = 0; frame < kFrames; ++frame)
            scene->Frame();
        state.PauseTiming();
        // Assigned, not added up, in each iteration: the report shows the last iteration's values.
        state.counters["allocs/frame"] =
            static_cast<double>(Ruvadi::Bench::AllocationCount() - allocationsBefore) / kFrames;
        state.counters["impacts"] = scene->Impacts;
        benchmark::DoNotOptimize(scene->Shots.front()->Owner().GetTransform().Position());
        // Destroyed while paused; left to the end of the loop body, teardown would run with the
        // timer on.
        scene.reset();
        state.ResumeTiming();
    }
    // Seconds of a frame.
    state.counters["frame"] =
        benchmark::Counter(kFrames, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ProjectilesAndPulses)->Unit(benchmark::kMillisecond);

// The same arcs and pulses in a plain loop: positions and values only.
void BM_PlainLoop(benchmark::State& state)
{
    std::vector<Vector3> positions(kProjectiles);
    std::vector<float> values(kPulses);
    for (auto _ : state)
    {
        double now = 0.0;
        for (int frame = 0; frame < kFrames; ++frame)
        {
            now += kFrameSeconds;
            // Progress of the current flight, restarting each second. At now = 1.5, t is 0.5,
            // which puts x at 5 and y at 2 * sin(pi / 2) = 2, the top of the arc.
            const float t = static_cast<float>(std::fmod(now, static_cast<double>(kTravelTime)) / kTravelTime);
            for (int i = 0; i < kProjectiles; ++i)
            {
                const Vector3 start{0.0f, 0.0f, static_cast<float>(i)};
                const Vector3 end{10.0f, 0.0f, static_cast<float>(i)};
                Vector3 position = start + (end - start) * t;
                position.y += 2.0f * std::sin(std::numbers::pi_v<float> * t);
                positions[static_cast<std::size_t>(i)] = position;
            }
            for (float& value : values)
                value = 0.2f + PingPong(static_cast<float>(now), 1.0f);
        }
        // Exposes the buffers so the compiler must keep the stores.
        benchmark::DoNotOptimize(positions.data());
        benchmark::DoNotOptimize(values.data());
    }
    // Seconds of a frame.
    state.counters["frame"] =
        benchmark::Counter(kFrames, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlainLoop)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
