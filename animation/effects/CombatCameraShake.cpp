/*
 * Shakes the main camera with fading noise for a limited time. OnEnable joins the camera's shared
 * CameraShakePose, LateUpdate computes new offsets and has the pose apply them, and OnDisable
 * leaves it again. The camera transform is written only by the pose, which lets several shakes
 * overlap.
 */
#include "animation/effects/CombatCameraShake.h"

#include "animation/effects/CameraShakePose.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/PerlinNoise.h"
#include "engine/RandomSource.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Ruvadi::Animation::Effects
{

void CombatCameraShake::Awake()
{
    // An object made inactive wakes when it is activated, after its caller configured it.
    if (std::isnan(randomSeed))
        randomSeed = GetRuntime().Extension<Engine::RandomSource>().Range(0.0f, 1.0f);
}

Engine::Camera* CombatCameraShake::GetCamera()
{
    Engine::Camera* camera = _visibleCamera.Get();
    if (camera == nullptr || !camera->IsActiveAndEnabled())
    {
        _visibleCamera = Engine::Camera::MainShared(GetRuntime());
        camera = _visibleCamera.Get();
    }
    if (camera != nullptr)
    {
        _initialposition = camera->Owner().GetTransform().LocalPosition;
        _initialrotation = camera->Owner().GetTransform().LocalRotation;
    }
    return camera;
}

void CombatCameraShake::OnEnable()
{
    intensityUpdate = intensity;
    // Cleared before registering, because another shake's Apply may read these offsets before this
    // one has taken its first step.
    m_positionOffset = {};
    m_rotationOffset = {};
    Engine::Camera* camera = GetCamera();
    if (camera == nullptr)
        return;
    Engine::GameObject& cameraObject = camera->Owner();
    if (cameraObject.GetComponent<CameraShakePose>() == nullptr)
        cameraObject.AddComponent<CameraShakePose>();
    m_pose = cameraObject.GetComponentShared<CameraShakePose>();
    m_pose.Get()->Register(*this);
}

void CombatCameraShake::OnDisable()
{
    CameraShakePose* pose = m_pose.Get();
    m_pose.Reset();
    if (pose == nullptr)
        return;
    pose->Unregister(*this);
    // The last shake to leave removes the pose, after Unregister has put the camera back.
    if (pose->Empty())
        GetRuntime().Destroy(*pose);
}

void CombatCameraShake::ShakeCamera()
{
    CameraShakePose* pose = m_pose.Get();
    if (pose == nullptr || _visibleCamera.Get() == nullptr)
        return;

    // The exponent shapes the fade: with exponent 2, an intensity of 0.5 shakes at 0.25 of the
    // maximum.
    const float a = std::pow(intensityUpdate, intensityExponent);
    const auto t = static_cast<float>(GetRuntime().GameTime());
    std::array<float, 6> n{};
    // Stretches noise from 0 to 1 over -1 to 1, so 0.75 becomes 0.5. Each axis samples at its own
    // seed offset, which keeps the six from moving in step.
    for (std::size_t k = 0; k < n.size(); ++k)
        n[k] = 2.0f * Engine::PerlinNoise(randomSeed + static_cast<float>(k), t * shakeSpeed) - 1.0f;

    m_positionOffset = {a * maxShakeTranslation.x * n[0], a * maxShakeTranslation.y * n[1],
                        a * maxShakeTranslation.z * n[2]};
    m_rotationOffset = Engine::Quaternion::Euler(
        {a * maxShakeRotation.x * n[3], a * maxShakeRotation.y * n[4], a * maxShakeRotation.z * n[5]});
    intensityUpdate = std::clamp(intensityUpdate - shakeDuration * GetRuntime().DeltaTime(), 0.0f, 1.0f);
    // Must follow the offset updates, since the pose reads them back from this shake.
    pose->Apply();
}

void CombatCameraShake::LateUpdate()
{
    ShakeCamera();
    const double now = GetRuntime().GameTime();
    // A negative time means not set yet. The clock starts at the first LateUpdate: at time 10 with
    // duration 1.5 the object goes at 11.5, whether or not a camera was found. A duration of 0
    // ends it in that same frame.
    if (m_destroyAt < 0.0)
        m_destroyAt = now + static_cast<double>(shakeDuration);
    if (now >= m_destroyAt)
        GetRuntime().Destroy(Owner());
}

} // namespace Ruvadi::Animation::Effects
