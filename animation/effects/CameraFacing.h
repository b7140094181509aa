#pragma once
// Effect components that turn with the camera, once per frame after the frame's updates (the camera found as
// VfxCamera does; without one they do nothing). Billboard faces the camera, or with _lookAway turns its back to it.
// PointForward points along its own movement (moves of 0.01 units or less per frame change nothing), with the
// camera's position as the up hint, written as local or world rotation. Main thread only.

#include "animation/effects/VfxCamera.h"
#include "engine/Component.h"
#include "engine/Vector3.h"

namespace Ruvadi::Engine
{
class Camera;
} // namespace Ruvadi::Engine

namespace Ruvadi::Animation::Effects
{

class Billboard final : public Engine::Component
{
public:
    bool _lookAway = false;
    void SetCamera(Engine::Camera* camera) { _camera.Set(camera); }

    void Start() override;
    void LateUpdate() override;

protected:
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override;

private:
    VfxCamera _camera;
};

class PointForward final : public Engine::Component
{
public:
    Engine::Vector3 m_lastPosition;
    bool m_localRotation = false;
    void SetCamera(Engine::Camera* camera) { _camera.Set(camera); }

    void Start() override;
    void LateUpdate() override;

protected:
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override;

private:
    VfxCamera _camera;
};

} // namespace Ruvadi::Animation::Effects
