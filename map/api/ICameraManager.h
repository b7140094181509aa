#pragma once
// The system "camera_manager": builds camera instances from camera templates and remembers the last one loaded.
// Installed under ICameraManager at boot. Loading does not dispose the previous instance: whoever loaded it owns
// it. Main thread only.
//
//     auto& cameras = Core::Singleton<ICameraManager>::Require();
//     std::shared_ptr<ICameraInstance> view = cameras.LoadCameraPrefab(*cameraTemplate, &parent);

#include "map/api/ICameraInstance.h"

#include <memory>
#include <span>

namespace Ruvadi::Engine
{
class GameObject;
class SkinnedMeshRenderer;
class Transform;
} // namespace Ruvadi::Engine

namespace Ruvadi::Map
{

class ICameraManager
{
public:
    virtual ~ICameraManager() = default;
    // A new instance from the template object (its hierarchy holds one camera description and the camera scripts;
    // the template itself is left untouched), under parent (the scene root when null); it becomes the current
    // instance.
    virtual std::shared_ptr<ICameraInstance> LoadCameraPrefab(const Engine::GameObject& cameraPrefab,
                                                              Engine::Transform* parent) = 0;
    // The most recently loaded instance, or null.
    [[nodiscard]] virtual std::shared_ptr<ICameraInstance> CurrentCameraInstance() const = 0;
    // The current instance's GetActiveLUT, or null without one.
    [[nodiscard]] virtual Boot::Services::SceneLUTCommandBufferManager* GetActiveLUTComponent() const = 0;
    // Kept for callers that highlight characters; this client draws no highlight, so both do nothing.
    virtual void EnableHighlight(std::span<Engine::SkinnedMeshRenderer* const> skinnedMeshRenderers) = 0;
    virtual void DisableHighlight(std::span<Engine::SkinnedMeshRenderer* const> skinnedMeshRenderers) = 0;
};

} // namespace Ruvadi::Map
