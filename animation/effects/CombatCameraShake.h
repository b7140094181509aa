#pragma once
// A short shake of the visible camera: offsets of its local position and rotation read from six channels of smooth
// noise, whose strength falls off quickly. The offsets apply to the camera's pose as it was when the shake started
// (or as its owner last placed it), and that pose comes back when the last shake on the camera ends; shakes at once
// add their offsets. Lives on an object of its own (CameraShakeAction makes one per shake), which it destroys
// shakeDuration seconds after its first shaken frame. Configure while the object is inactive, then activate it.
// Main thread only; shakes once per frame, after the frame's updates.
//
//     auto& object = runtime.CreateObject("CameraShaker");
//     object.SetActive(false);
//     auto& shake = object.AddComponent<CombatCameraShake>();
//     shake.intensity = 0.8f;
//     object.SetActive(true);

#include "engine/Component.h"
#include "engine/Quaternion.h"
#include "engine/Vector3.h"
#include "engine/WeakRef.h"

#include <limits>

namespace Ruvadi::Engine
{
class Camera;
} // namespace Ruvadi::Engine

namespace Ruvadi::Animation::Effects
{

class CameraShakePose;

class CombatCameraShake final : public Engine::Component
{
public:
    // The camera's local pose when the shake was enabled.
    Engine::Vector3 _initialposition;
    Engine::Quaternion _initialrotation;
    float shakeSpeed = 25.0f; // noise units per second
    // Offset into the noise: drawn when the component wakes unless the caller set one first (unset: NaN).
    float randomSeed = std::numeric_limits<float>::quiet_NaN();
    float intensity = 1.0f; // starting intensity
    float intensityExponent = 2.0f;
    Engine::Vector3 maxShakeTranslation{0.5f, 0.5f, 0.5f}; // world units per axis
    Engine::Vector3 maxShakeRotation{2.0f, 2.0f, 2.0f};    // degrees per axis
    float shakeDuration = 1.5f;                            // seconds of life, and the intensity lost per second
    float intensityUpdate = 0.0f;                          // the current intensity, in [0, 1] once the shake runs

    // The set camera while it is active and enabled, otherwise the scene's main camera (which becomes the set one);
    // records its local pose. Null without one.
    Engine::Camera* GetCamera();
    // One step: this frame's offsets from the noise, the intensity's decay, and the camera placed at its base pose
    // plus every running shake's offsets.
    void ShakeCamera();

    // What this shake adds to the camera's base pose now.
    [[nodiscard]] Engine::Vector3 PositionOffset() const { return m_positionOffset; }
    [[nodiscard]] Engine::Quaternion RotationOffset() const { return m_rotationOffset; }

protected:
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    Engine::WeakRef<Engine::Camera> _visibleCamera;
    Engine::WeakRef<CameraShakePose> m_pose; // the camera's base pose while this shake runs on it
    Engine::Vector3 m_positionOffset;
    Engine::Quaternion m_rotationOffset;
    double m_destroyAt = -1.0; // game seconds; set at the first shaken frame
};

} // namespace Ruvadi::Animation::Effects
