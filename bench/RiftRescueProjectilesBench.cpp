// Rift rescue projectiles on fixed steps: 30 in flight among 200 colliders, one step with the collision handlers' work
// and the same sweeps without it, with the heap allocations per step (AllocationCounter): the goal is none.

#include "activities/riftrescue/RiftRescueCollisionHandlers.h"
#include "activities/riftrescue/RiftRescueObject.h"
#include "activities/riftrescue/RiftRescueProjectile.h"
#include "activities/riftrescue/RiftRescueSceneObjects.h"
#include "bench/AllocationCounter.h"
#include "bench/RiftRescueBenchField.h"
#include "engine/Collider.h"
#include "engine/FixedStepPass.h"
#include "engine/GameObject.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace Ruvadi::Activities::RiftRescue
{
namespace
{

constexpr int kSteps = 1000;

using Field = Ruvadi::Bench::RiftRescueField;

// Colliders on a grid of 10 x 20 ahead of the projectiles, spheres and boxes in turn; with handlers each carries a
// RiftRescueObject that lets projectiles pass (so every touch runs its handlers and flights go on) and a health
// that counts the touches.
void BuildColliders(Field& field, bool handlers)
{
    for (int i = 0; i < 200; ++i)
    {
        auto& object = field.World.CreateObject("Obstacle" + std::to_string(i));
        object.GetTransform().LocalPosition = {static_cast<float>(i % 10) - 4.5f, 0.0f,
                                               1.0f + static_cast<float>(i / 10)};
        if (i % 2 == 0)
            object.AddComponent<Engine::SphereCollider>().Radius = 0.2f;
        else
            object.AddComponent<Engine::BoxCollider>().Size = {0.3f, 0.3f, 0.3f};
        if (handlers)
        {
            object.AddComponent<RiftRescueObject>(ProjectileReactionType::None, ObjectType::Obstacle);
            auto& health = object.AddComponent<RiftRescueDestructibleObject>();
            health.SetMaxHealth(1 << 30);
            health.SetCurrentHealth(1 << 30);
        }
    }
}

void ProjectileSweepsStep(benchmark::State& state)
{
    const bool handlers = state.range(0) != 0;
    Field field;
    BuildColliders(field, handlers);
    for (int i = 0; i < 30; ++i)
    {
        auto& object = field.World.CreateObject("Projectile" + std::to_string(i));
        object.AddComponent<Engine::SphereCollider>().Radius = 0.1f;
        if (handlers)
            object.AddComponent<RiftRescueStandardProjectileCollisionHandler>();
        auto& projectile = object.AddComponent<RiftRescueProjectile>();
        projectile._maxTimeAlive = 1e6f;
        projectile.SetSpeed(1.0f); // 0.02 a step: 20 units over the run, through the grid
        const float x = static_cast<float>(i % 10) - 4.5f + 0.05f * static_cast<float>(i / 10);
        projectile.Cast({.WorldSpaceTargetingRay = Engine::Ray{.Origin = {x, 0.0f, 0.0f}, .Direction = {0, 0, 1}},
                         .MaxZDistance = 1e6f,
                         .MinZDistance = -1e6f},
                        [](const RiftRescueShotResult&) {});
    }
    field.Frame(0.0);
    field.Frame(0.02); // every list has grown once
    const auto before = Ruvadi::Bench::AllocationCount();
    for (auto _ : state)
        field.Pass().Run(Engine::FixedStepPass::kStepSeconds);
    state.counters["allocs_per_step"] = benchmark::Counter(
        static_cast<double>(Ruvadi::Bench::AllocationCount() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(ProjectileSweepsStep)->Arg(1)->Arg(0)->Iterations(kSteps)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Ruvadi::Activities::RiftRescue

BENCHMARK_MAIN();
