// The surface capture's per-frame UV update at 64 divisions (65 x 65 = 4,225 points projected through the main
// camera). The goal is under 0.2 ms.

#include "economy/packopening/SurfaceTextureCapturer.h"
#include "engine/AppInfo.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace Ruvadi::Economy::PackOpening
{
namespace
{

void CaptureUVUpdate(benchmark::State& state)
{
    auto clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime world{clock, Engine::AppInfo{}, Engine::DeviceInfo{}};
    world.CreateObject(Engine::Camera::kMainCameraName).AddComponent<Engine::Camera>();
    auto& patch = world.CreateObject("Patch");
    patch.GetTransform().SetPositionAndRotation({0, 0, 3}, Engine::Quaternion::Euler({-90, 0, 0}));
    patch.SetActive(false);
    auto& capturer = patch.AddComponent<SurfaceTextureCapturer>();
    capturer.CopyMaterial = std::make_shared<Engine::Material>(std::string("Copy"));
    capturer.CaptureQuadDivisions = static_cast<int>(state.range(0));
    patch.SetActive(true);
    for (auto _ : state)
        capturer.UpdateUVs();
    state.counters["points"] = static_cast<double>(capturer.RenderMesh()->DeviceUVs().size());
}
BENCHMARK(CaptureUVUpdate)->ArgName("divisions")->Arg(5)->Arg(64)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Ruvadi::Economy::PackOpening

BENCHMARK_MAIN();
