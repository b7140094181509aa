// One frame of the virtual cameras, against the least a frame can cost:
// - 20 camera instances, each of six scripts in a chain of nested dependencies (a look-at behaviour and a
//   keep-in-frame behaviour feed a field-of-view blend, which a shake blend follows, which the output lerp blend
//   eases towards, while a second lerp follows the output), all updated, the winner chosen and copied onto each
//   instance's rendering camera, with their targets moving every frame;
// - one instance with one look-at behaviour.
// The target is under 0.1 ms for the first.

#include "map/api/CameraEvents.h"
#include "map/cameras/CameraBehaviors.h"
#include "map/cameras/CameraBlends.h"
#include "map/cameras/CameraInstance.h"
#include "map/cameras/tests/CameraTestKit.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Bench
{
namespace
{

using Map::Cameras::CameraFOVBlend;
using Map::Cameras::CameraInstance;
using Map::Cameras::CameraLerpBlend;
using Map::Cameras::CameraShakeBlend;
using Map::Cameras::KeepInFrameBehavior;
using Map::Cameras::LookatCameraBehavior;

struct Stage
{
    explicit Stage(int instances, bool chained)
    {
        hero = &world.Tagged("Hero", Engine::Vector3(0.0f, 0.0f, 10.0f));
        world.Tagged("Eye", Engine::Vector3(0.0f, 5.0f, 0.0f));
        world.Tagged("Villain", Engine::Vector3(4.0f, 0.0f, 12.0f));
        for (int i = 0; i < instances; ++i)
        {
            const std::string n = std::to_string(i);
            Engine::GameObject& prefab = world.Template("View" + n);
            auto& look = world.Script<LookatCameraBehavior>(prefab, "Look", 1, {"Look" + n});
            look._followPosition = "Eye";
            look._lookAtTarget = "Hero";
            if (chained)
            {
                auto& frame = world.Script<KeepInFrameBehavior>(prefab, "Frame", 1);
                frame._followPosition = "Eye";
                frame._lookAtTargets = {"Hero", "Villain"};
                auto& fov = world.Script<CameraFOVBlend>(prefab, "Fov", 2, {"Fov" + n});
                fov._followTarget = "Look" + n;
                fov.Dependencies = {&look.Owner(), &frame.Owner()};
                auto& shake = world.Script<CameraShakeBlend>(prefab, "Shake", 3, {"Shake" + n});
                shake._followTarget = "Fov" + n;
                shake._shakeTime = 1e9f;
                shake.Dependencies = {&fov.Owner()};
                auto& output = world.Script<CameraLerpBlend>(prefab, "Output", 10, {"Output" + n});
                output._lerpTarget = "Shake" + n;
                output.Dependencies = {&shake.Owner()};
                auto& trail = world.Script<CameraLerpBlend>(prefab, "Trail", 4);
                trail._lerpTarget = "Output" + n;
                trail.Dependencies = {&output.Owner()};
            }
            cameras.push_back(std::make_unique<CameraInstance>(prefab, nullptr));
        }
    }

    void Frame()
    {
        step += 1.0f;
        hero->GetTransform().LocalPosition = Engine::Vector3(0.01f * step, 0.0f, 10.0f);
        for (auto& camera : cameras)
            camera->Update(1.0f / 60.0f);
    }

    Map::Cameras::Testing::CameraWorld world;
    Engine::GameObject* hero = nullptr;
    std::vector<std::unique_ptr<CameraInstance>> cameras;
    float step = 0.0f;
};

void BM_TwentyInstancesWithNestedDependencies(benchmark::State& state)
{
    Stage stage(20, true);
    for (auto _ : state)
    {
        stage.Frame();
        benchmark::DoNotOptimize(stage.cameras.back()->LastWinner());
    }
}
BENCHMARK(BM_TwentyInstancesWithNestedDependencies)->Unit(benchmark::kMicrosecond);

void BM_OneCamera(benchmark::State& state)
{
    Stage stage(1, false);
    for (auto _ : state)
    {
        stage.Frame();
        benchmark::DoNotOptimize(stage.cameras.back()->LastWinner());
    }
}
BENCHMARK(BM_OneCamera)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Ruvadi::Bench

BENCHMARK_MAIN();
