#pragma once
// One loaded camera template: a rendering camera driven every frame by the virtual camera of highest priority among
// the template's camera scripts. The feature that loaded it owns it and disposes it when its view closes; a second
// Dispose does nothing. Main thread only.
//
//     auto zoom = cameras.LoadCameraPrefab(zoomTemplate, &self.GetTransform());
//     zoom->SetBackupCamera(mapCamera);
//     zoom->SetCameraRendering(false, false);  // hidden; its scripts keep moving

namespace Ruvadi::Engine
{
class Camera;
}

namespace Ruvadi::Boot::Services
{
class SceneLUTCommandBufferManager;
}

namespace Ruvadi::Map
{

class ICameraInstance
{
public:
    virtual ~ICameraInstance() = default;
    // Turns the rendering camera on or off; with toggleUpdating the scripts' per-frame update follows it.
    virtual void SetCameraRendering(bool shouldRender, bool toggleUpdating) = 0;
    // The rendering camera while it renders, else null.
    [[nodiscard]] virtual Engine::Camera* GetActiveCamera() const = 0;
    // The rendering camera whether or not it renders (null once disposed).
    [[nodiscard]] virtual Engine::Camera* GetRenderingCamera() const = 0;
    // A stand-by camera the owner names (the map's camera for the map's zoom camera); null for none.
    virtual void SetBackupCamera(Engine::Camera* camera) = 0;
    [[nodiscard]] virtual Engine::Camera* GetBackupCamera() const = 0;
    // The post-processing component of the backup camera when one is set, else of the active camera; null when
    // that camera has none or there is no such camera.
    [[nodiscard]] virtual Boot::Services::SceneLUTCommandBufferManager* GetActiveLUT() const = 0;
    virtual void Dispose() = 0;
};

} // namespace Ruvadi::Map
