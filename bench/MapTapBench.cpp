// A tap on the map, against the same geometry done by hand:
// - one tap ray cast from the map's top view camera through a screen point over N entity colliders (spheres 12 m
//   across spread over the game area, a few under the tap), filling up to 5 hits in registration order, as the map
//   input casts it;
// - N plain ray-sphere tests of the same ray against the same centres and radius.
// The engine's query walks every object and collider of the runtime; the plain tests show what the shapes alone
// cost.

#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Physics.h"
#include "engine/Quaternion.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Bench
{
namespace
{

constexpr float kRadiusM = 6.0f;

// Entity n of count on a spiral over the 500 m game area; every 50th sits under the tap at the origin.
Engine::Vector3 SpotOf(int n)
{
    if (n % 50 == 0)
        return {0.0f, static_cast<float>(n) * 0.01f, 0.0f};
    const float turn = static_cast<float>(n) * 2.39996f; // the golden angle keeps neighbours apart
    const float reach = 20.0f + 480.0f * std::sqrt(static_cast<float>(n) / 2000.0f);
    return {reach * std::cos(turn), 0.0f, reach * std::sin(turn)};
}

struct TapScene
{
    explicit TapScene(int count)
        : Runtime(std::make_shared<Engine::ManualClock>(), Engine::AppInfo{}, Engine::DeviceInfo{})
    {
        auto& eye = Runtime.CreateObject("MapCamera");
        eye.GetTransform().LocalPosition = {0, 1000, 0};
        eye.GetTransform().LocalRotation = Engine::Quaternion::Euler({90, 0, 0});
        Camera = &eye.AddComponent<Engine::Camera>();
        Camera->Orthographic = true;
        Camera->OrthographicSize = static_cast<float>(Camera->PixelHeight()) * 0.5f;
        Camera->FarClipPlane = 2000.0f;
        for (int n = 0; n < count; ++n)
        {
            auto& object = Runtime.CreateObject("spawn-" + std::to_string(n));
            object.GetTransform().LocalPosition = SpotOf(n);
            object.AddComponent<Engine::SphereCollider>().Radius = kRadiusM;
            Centres.push_back(SpotOf(n));
        }
        const Engine::Vector3 screen = Camera->WorldToScreenPoint({0, 0, 0});
        Ray = Camera->ScreenPointToRay({screen.x, screen.y});
    }

    Engine::Runtime Runtime;
    Engine::Camera* Camera = nullptr;
    Engine::Ray Ray;
    std::vector<Engine::Vector3> Centres;
};

void TapRayOverColliders(benchmark::State& state)
{
    TapScene scene(static_cast<int>(state.range(0)));
    std::array<Engine::RaycastHit, 5> hits{};
    int found = 0;
    for (auto _ : state)
    {
        found = Engine::Physics::RaycastNonAlloc(scene.Runtime, scene.Ray, hits);
        benchmark::DoNotOptimize(found);
        benchmark::DoNotOptimize(hits);
    }
    if (found == 0)
        state.SkipWithError("the tap ray met no collider");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(TapRayOverColliders)->Arg(500)->Arg(2000);

void PlainRaySphereTests(benchmark::State& state)
{
    TapScene scene(static_cast<int>(state.range(0)));
    const Engine::Vector3 origin = scene.Ray.Origin;
    const Engine::Vector3 direction = scene.Ray.Direction.Normalized();
    int found = 0;
    for (auto _ : state)
    {
        found = 0;
        for (const Engine::Vector3& centre : scene.Centres)
        {
            const Engine::Vector3 toCentre = origin - centre;
            const float b = Engine::Vector3::Dot(toCentre, direction);
            const float c = Engine::Vector3::Dot(toCentre, toCentre) - kRadiusM * kRadiusM;
            found += (c > 0.0f && b <= 0.0f && b * b - c >= 0.0f) ? 1 : 0;
        }
        benchmark::DoNotOptimize(found);
    }
    if (found == 0)
        state.SkipWithError("the ray met no sphere");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(PlainRaySphereTests)->Arg(500)->Arg(2000);

} // namespace
} // namespace Ruvadi::Bench

BENCHMARK_MAIN();
