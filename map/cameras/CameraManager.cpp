/*
 * Turns camera templates into registered instances and remembers the latest, to which the LUT
 * query and disposal are forwarded. Shutdown runs Dispose and, like the empty Startup, reports
 * done after one call. The fallback camera is built separately and touches none of the manager's
 * state.
 */
#include "map/cameras/CameraManager.h"

#include "core/Singleton.h"
#include "core/SystemHelper.h"
#include "engine/Camera.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "map/cameras/CameraInstance.h"

namespace Ruvadi::Map::Cameras
{

CameraManager::CameraManager(RegisterAsSystem)
{
    Core::SystemHelper::Register(*this, kSystemName);
}

void CameraManager::Create()
{
    Core::Singleton<ICameraManager>::Set(std::make_shared<CameraManager>(RegisterAsSystem{}));
}

std::shared_ptr<ICameraInstance> CameraManager::LoadCameraPrefab(const Engine::GameObject& cameraPrefab,
                                                                 Engine::Transform* parent)
{
    auto instance = std::make_shared<CameraInstance>(cameraPrefab, parent);
    // Registration follows construction because CameraInstance can hand out shared pointers to
    // itself only once a shared_ptr owns it.
    instance->Register();
    // Caller and manager share ownership; a later load replaces only the manager's share and does
    // not dispose the earlier instance.
    _current = instance;
    return instance;
}

Boot::Services::SceneLUTCommandBufferManager* CameraManager::GetActiveLUTComponent() const
{
    // Null before the first load and again after Dispose.
    return _current != nullptr ? _current->GetActiveLUT() : nullptr;
}

void CameraManager::EnableHighlight(std::span<Engine::SkinnedMeshRenderer* const> /*skinnedMeshRenderers*/) {}

void CameraManager::DisableHighlight(std::span<Engine::SkinnedMeshRenderer* const> /*skinnedMeshRenderers*/) {}

Core::RepeatCall CameraManager::Startup(float /*deltaTime*/)
{
    return Core::RepeatCall::Done;
}

Core::RepeatCall CameraManager::Shutdown(float /*deltaTime*/)
{
    Dispose();
    return Core::RepeatCall::Done;
}

void CameraManager::Dispose()
{
    // Callers may still hold the instance, so dropping the pointer alone might not end it. A
    // repeated Dispose finds null and does nothing.
    if (_current != nullptr)
        _current->Dispose();
    _current.reset();
}

void FallBackCamera::Create()
{
    CreateIn(Core::Singleton<Engine::Runtime>::Require());
}

Engine::Camera& FallBackCamera::CreateIn(Engine::Runtime& runtime)
{
    Engine::GameObject& object = runtime.CreateObject(kObjectName);
    runtime.DontDestroyOnLoad(object);
    auto& camera = object.AddComponent<Engine::Camera>();
    camera.ClearFlags = Engine::CameraClearFlags::SolidColor;
    camera.BackgroundColor = Engine::Color{0.0f, 0.0f, 0.0f, 1.0f};
    camera.CullingMask = 0;
    camera.Depth = kDepth;
    return camera;
}

} // namespace Ruvadi::Map::Cameras
