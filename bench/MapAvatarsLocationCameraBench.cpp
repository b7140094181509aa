// The location camera's frame, beside the avatars' cases of this program (MapAvatarsBench.cpp, with its bare tween
// frame and the program's main): a move of the avatar's point (the camera placed from the zoom, the yaw and the
// point, and its pose published), and a one-finger turn (two ground rays). The target is under 50 µs.

#include "core/StaticCh.h"
#include "engine/AppInfo.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "map/api/EvtMapAvatarPosition.h"
#include "map/avatar/LocationCamera.h"
#include "map/entities/MapInputState.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace Ruvadi::Bench
{
namespace
{

Engine::AppInfo NoFirstScene()
{
    Engine::AppInfo app;
    app.FirstScene.clear();
    return app;
}

struct Stage
{
    Stage()
    {
        Core::StaticCh<Map::Entities::MapInputState>::Set(
            Map::Entities::MapInputState(Map::Entities::InputState::ENABLED));
        auto& object = runtime.CreateObject("map camera");
        object.SetActive(false);
        object.AddComponent<Engine::Camera>().FarClipPlane = 2500.0f;
        view = &object.AddComponent<Map::Avatar::LocationCamera>();
        view->_locationOffset0 = {0.0f, 0.0f, -150.0f};
        view->_locationOffset1 = {0.0f, 0.0f, -600.0f};
        object.SetActive(true);
    }
    ~Stage() { Core::StaticCh<Map::Entities::MapInputState>::Clear(); }

    std::shared_ptr<Engine::ManualClock> clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime runtime{clock, NoFirstScene(), Engine::DeviceInfo{}};
    Map::Avatar::LocationCamera* view = nullptr;
};

void LocationCameraFollowsAMove(benchmark::State& state)
{
    Stage stage;
    float x = 0.0f;
    for (auto _ : state)
    {
        x += 0.5f;
        Core::StaticCh<Map::EvtMapAvatarPosition>::Send(Map::EvtMapAvatarPosition{{x, 0.25f * x}});
        benchmark::DoNotOptimize(stage.view->Owner().GetTransform().LocalPosition);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(LocationCameraFollowsAMove);

void LocationCameraTurnsWithAFinger(benchmark::State& state)
{
    Stage stage;
    float step = 1.0f;
    for (auto _ : state)
    {
        step = -step; // back and forth across the same ground
        stage.view->RotateCamera({400.0f, 500.0f}, {400.0f + 40.0f * step, 520.0f});
        benchmark::DoNotOptimize(stage.view->AngleY());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(LocationCameraTurnsWithAFinger);

} // namespace
} // namespace Ruvadi::Bench
