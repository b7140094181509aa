#pragma once
// The description of a template's rendering camera. Its Instance makes the rendering camera (with its
// post-processing component) under the camera instance's root, copies a winning virtual camera onto it, switches
// it on and off, and keeps the owner's stand-by camera. Main thread only.

#include "boot/services/CBParams.h"
#include "engine/Component.h"
#include "engine/ObjectRef.h"

namespace Ruvadi::Engine
{
class Camera;
class Transform;
} // namespace Ruvadi::Engine

namespace Ruvadi::Map::Cameras
{

class VirtualCamera;

class ICameraComponentInstance
{
public:
    virtual ~ICameraComponentInstance() = default;
    virtual void Dispose() = 0;
    virtual void SetPropertiesForCamera(const VirtualCamera& instance) = 0;
    virtual void SetCameraRendering(bool shouldRender) = 0;
    [[nodiscard]] virtual Engine::Camera* GetActiveCamera() const = 0;
    [[nodiscard]] virtual Engine::Camera* GetBackupCamera() const = 0;
    virtual void SetBackupCamera(Engine::Camera* camera) = 0;
};

class CameraComponentData final : public Engine::Component
{
public:
    bool _foregroundOnly = true;
    int _depth = 0;
    int _clearFlags = 1; // the engine's clear modes: 1 sky box, 2 solid colour, 3 depth only, 4 nothing
    bool _overrideCBParams = false;
    Boot::Services::CBParams _cbParams;

    class Instance final : public ICameraComponentInstance
    {
    public:
        // The rendering camera's object, named after root with "_MainCam", under root.
        Instance(const CameraComponentData& data, Engine::Transform& root);
        ~Instance() override;
        Instance(const Instance&) = delete;
        Instance& operator=(const Instance&) = delete;

        void Dispose() override;
        void SetPropertiesForCamera(const VirtualCamera& instance) override;
        void SetCameraRendering(bool shouldRender) override;
        // The rendering camera while enabled, else null.
        [[nodiscard]] Engine::Camera* GetActiveCamera() const override;
        [[nodiscard]] Engine::Camera* GetBackupCamera() const override;
        void SetBackupCamera(Engine::Camera* camera) override;
        // Enabled or not; null once disposed.
        [[nodiscard]] Engine::Camera* RenderingCamera() const;

    private:
        Engine::ObjectRef m_object;
        Engine::Camera* _camera = nullptr;
        Engine::ObjectRef m_backUpObject;
        Engine::Camera* _backUpCamera = nullptr;
    };
};

} // namespace Ruvadi::Map::Cameras
