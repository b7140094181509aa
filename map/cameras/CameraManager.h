#pragma once
// The system "camera_manager" (ICameraManager): builds camera instances from templates and registers their
// per-frame update; remembers the last one loaded, which its shutdown disposes. FallBackCamera makes the
// "[FallbackCamera]" object at boot: a black camera under every other camera, drawing no layer, so the screen is
// never left without a camera. Main thread only.
//
//     CameraManager::Create();     // boot: installs it under ICameraManager
//     FallBackCamera::Create();    // boot, before everything else

#include "core/ISystem.h"
#include "map/api/ICameraManager.h"

#include <memory>

namespace Ruvadi::Engine
{
class Camera;
class Runtime;
} // namespace Ruvadi::Engine

namespace Ruvadi::Map::Cameras
{

class CameraManager final : public ICameraManager, public Core::ISystem
{
public:
    static constexpr const char* kSystemName = "camera_manager";

    // Not a system (tests); the boot's registers itself as "camera_manager".
    CameraManager() = default;
    struct RegisterAsSystem
    {
    };
    explicit CameraManager(RegisterAsSystem);

    // Boot method: constructs the system and installs it under ICameraManager.
    static void Create();

    std::shared_ptr<ICameraInstance> LoadCameraPrefab(const Engine::GameObject& cameraPrefab,
                                                      Engine::Transform* parent) override;
    [[nodiscard]] std::shared_ptr<ICameraInstance> CurrentCameraInstance() const override { return _current; }
    [[nodiscard]] Boot::Services::SceneLUTCommandBufferManager* GetActiveLUTComponent() const override;
    void EnableHighlight(std::span<Engine::SkinnedMeshRenderer* const> skinnedMeshRenderers) override;
    void DisableHighlight(std::span<Engine::SkinnedMeshRenderer* const> skinnedMeshRenderers) override;

    Core::RepeatCall Startup(float deltaTime) override;
    Core::RepeatCall Shutdown(float deltaTime) override;
    void AfterStartup() override {}
    void BeforeShutdown() override {}
    void Dispose() override;

private:
    std::shared_ptr<ICameraInstance> _current;
};

class FallBackCamera
{
public:
    static constexpr const char* kObjectName = "[FallbackCamera]";
    static constexpr float kDepth = -100.0f;

    // Boot method: makes the fallback camera in the runtime the engine services hold.
    static void Create();
    // Makes "[FallbackCamera]" in a runtime (persistent across scene changes) and returns its camera.
    static Engine::Camera& CreateIn(Engine::Runtime& runtime);
};

} // namespace Ruvadi::Map::Cameras
