/*
 * Moves virtual cameras over time: towards a tagged target, towards a field of view, or in a shake
 * around a followed pose. Each instance listens for its own event, whose handler resets the
 * elapsed time and takes over the new settings, and Update then advances the time and applies the
 * result. In the lerp and field-of-view blends a _lerpTime of -1 means that no timed blend is
 * running and the last factor stays in force. Poses that are not finite are not copied to the
 * camera.
 */
#include "map/cameras/CameraBlends.h"

#include "core/StaticCh.h"
#include "engine/GameObject.h"
#include "engine/RandomSource.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "map/cameras/CameraTargets.h"
#include "map/cameras/PerlinNoise.h"

#include <algorithm>
#include <memory>

namespace Ruvadi::Map::Cameras
{
namespace
{

float Clamp01(float t)
{
    return std::clamp(t, 0.0f, 1.0f);
}

} // namespace

float EaseInEaseOut(float t)
{
    t = Clamp01(t);
    return t * t / (2.0f * (t * t - t) + 1.0f);
}

// --- Lerp blend

std::unique_ptr<ICameraScriptInstance> CameraLerpBlend::Instantiate(Engine::Transform& parent) const
{
    return std::make_unique<Instance>(*this, parent);
}

// The template's translation and rotation factors apply as they stand until a timed blend or an
// event with time -1 overwrites them.
CameraLerpBlend::Instance::Instance(const CameraLerpBlend& data, Engine::Transform& parent)
    : AbstractCameraBlendInstance(data, parent, static_cast<float>(data.FOV)),
      _useUpdatedPositionForLerp(data._useUpdatedPositionForLerp), _currentTranslationLerp(data._translationLerp),
      _currentRotationLerp(data._rotationLerp), _lerpTarget(data._lerpTarget)
{
    Subscriptions().Move(Core::StaticCh<EvtCameraTargetUpdate>::Subscribe([this](const EvtCameraTargetUpdate& update)
                                                                          { OnTargetUpdate(update); }));
}

void CameraLerpBlend::Instance::OnTargetUpdate(const EvtCameraTargetUpdate& update)
{
    if (!HasTag(update.Tag))
        return;
    _lerpTarget = update.Target;
    // Takes the camera's present pose as the start, so an event that arrives in the middle of a
    // blend continues from there without a jump.
    if (const VirtualCamera* camera = GetCameraState())
    {
        const Engine::Transform& own = camera->Owner().GetTransform();
        _startPos = own.Position();
        _startRotation = own.Rotation();
    }
    _lerpTime = update.BlendOptions.Time;
    _blendType = update.BlendOptions.Blend;
    _timeElapsed = 0.0f;
    // A time of -1 asks for a cut: with all factors at 1 and no timed blend to change them, the
    // next Update puts the camera on the target.
    if (_lerpTime == -1.0f)
    {
        _currentTranslationLerp = 1.0f;
        _currentRotationLerp = 1.0f;
        _currentFOVLerp = 1.0f;
    }
}

void CameraLerpBlend::Instance::Update(float deltaTime)
{
    VirtualCamera* own = GetCameraState();
    const Engine::Transform* target = FindTagged(_lerpTarget);
    if (own == nullptr || target == nullptr)
        return;
    const Engine::Vector3 targetPosition = target->Position();
    const Engine::Quaternion targetRotation = target->Rotation();
    // A target whose pose is not a number would carry the view with it: hold the last pose instead.
    if (!IsFinite(targetPosition) || !IsFinite(targetRotation))
        return;
    // May be null, since a target need not be a camera. The field of view is then left alone.
    const VirtualCamera* targetCamera = target->Owner().GetComponent<VirtualCamera>();
    Engine::Transform& transform = own->Owner().GetTransform();
    // The first update with a usable target starts on that target, so a new camera does not sweep
    // in from wherever it was created. This also replaces a start pose that an earlier event
    // stored.
    if (_firstUpdate)
    {
        _startPos = targetPosition;
        _startRotation = targetRotation;
        transform.SetPositionAndRotation(targetPosition, targetRotation);
        if (targetCamera != nullptr)
            own->FOV = targetCamera->FOV;
        _firstUpdate = false;
    }
    _timeElapsed += deltaTime;
    if (_lerpTime != -1.0f)
    {
        // A time of zero finishes at once and avoids the division. With a time of 2 and 0.5
        // elapsed, t is 0.25, which easing turns into 0.1, a tenth of the way.
        float t = _lerpTime > 0.0f ? Clamp01(_timeElapsed / _lerpTime) : 1.0f;
        if (_blendType != BlendType::Linear)
            t = EaseInEaseOut(t);
        _currentTranslationLerp = t;
        _currentRotationLerp = t;
        if (targetCamera != nullptr)
            _currentFOVLerp = t;
        // Ends the timed part but leaves the factors at 1, so the camera stays on a target that
        // keeps moving.
        if (t >= 1.0f)
            _lerpTime = -1.0f;
    }
    // From the stored start, the factor is a share of the whole way. From the current pose, it is
    // a share of what is left at each update: a factor of 0.5 over a distance of 8 leaves 4, then
    // 2, then 1.
    const Engine::Vector3 fromPosition = _useUpdatedPositionForLerp ? transform.Position() : _startPos;
    const Engine::Quaternion fromRotation = _useUpdatedPositionForLerp ? transform.Rotation() : _startRotation;
    const Engine::Vector3 position = fromPosition + (targetPosition - fromPosition) * Clamp01(_currentTranslationLerp);
    const Engine::Quaternion rotation = Slerp(fromRotation, targetRotation, _currentRotationLerp);
    transform.SetPositionAndRotation(position, rotation);
    // Works from the current field of view and not from a stored start: from 60 towards 40,
    // factors of 0.1 and then 0.2 give 58 and then 54.4.
    if (targetCamera != nullptr)
        own->FOV += (targetCamera->FOV - own->FOV) * Clamp01(_currentFOVLerp);
}

// --- Field-of-view blend

std::unique_ptr<ICameraScriptInstance> CameraFOVBlend::Instantiate(Engine::Transform& parent) const
{
    return std::make_unique<Instance>(*this, parent);
}

// Start and target are both the template's value, so the field of view rests there until an event
// arrives, whatever the factor is.
CameraFOVBlend::Instance::Instance(const CameraFOVBlend& data, Engine::Transform& parent)
    : AbstractCameraBlendInstance(data, parent, static_cast<float>(data.FOV)), _followTarget(data._followTarget),
      _FOVTarget(data._fieldOfView), _startingFOV(data._fieldOfView)
{
    Subscriptions().Move(Core::StaticCh<EvtCameraFOVUpdate>::Subscribe([this](const EvtCameraFOVUpdate& update)
                                                                       { OnFOVUpdate(update); }));
}

void CameraFOVBlend::Instance::OnFOVUpdate(const EvtCameraFOVUpdate& update)
{
    if (!HasTag(update.Tag))
        return;
    _FOVTarget = update.TargetFOV;
    _lerpTime = update.Time;
    _timeElapsed = 0.0f;
    // Starts from the value in use at this moment, so a new event during a blend does not jump
    // back.
    if (const VirtualCamera* camera = GetCameraState())
        _startingFOV = camera->FOV;
    if (_lerpTime == -1.0f)
        _currentFOVLerp = 1.0f;
}

void CameraFOVBlend::Instance::Update(float deltaTime)
{
    VirtualCamera* own = GetCameraState();
    if (own == nullptr)
        return;
    _timeElapsed += deltaTime;
    float r = _currentFOVLerp;
    if (_lerpTime != -1.0f)
    {
        r = _lerpTime > 0.0f ? Clamp01(_timeElapsed / _lerpTime) : 1.0f;
        // Also true for a time of zero, which therefore ends in its first update. The factor is
        // kept at 1, so later updates hold the target value.
        if (_lerpTime <= _timeElapsed)
        {
            _lerpTime = -1.0f;
            r = 1.0f;
        }
    }
    _currentFOVLerp = r;
    // From 60 to 40 over a time of 2, with 0.5 elapsed, r is 0.25 and the result is 55.
    own->FOV = _startingFOV + Clamp01(r) * (_FOVTarget - _startingFOV);
    // Comes after the field of view, which therefore goes on blending even when the follow object
    // is missing.
    if (const Engine::Transform* follow = FindTagged(_followTarget))
        if (IsFinite(follow->Position()) && IsFinite(follow->Rotation()))
            own->Owner().GetTransform().SetPositionAndRotation(follow->Position(), follow->Rotation());
}

// --- Shake blend

std::unique_ptr<ICameraScriptInstance> CameraShakeBlend::Instantiate(Engine::Transform& parent) const
{
    return std::make_unique<Instance>(*this, parent);
}

// The seed is drawn once per instance, so cameras do not normally shake in step. A template with a
// positive _shakeTime shakes without waiting for an event.
CameraShakeBlend::Instance::Instance(const CameraShakeBlend& data, Engine::Transform& parent)
    : AbstractCameraBlendInstance(data, parent, static_cast<float>(data.FOV)), _followTarget(data._followTarget),
      m_maxTranslation(data.maxShakeTranslation), m_maxRotation(data.maxShakeRotation), _shakeTime(data._shakeTime),
      _shakeIntensity(data._shakeIntensity), _shakeSpeed(data._shakeSpeed),
      _randomSeed(static_cast<float>(parent.Owner().GetRuntime().Extension<Engine::RandomSource>().Value()))
{
    Subscriptions().Move(Core::StaticCh<EvtCameraShakeUpdate>::Subscribe([this](const EvtCameraShakeUpdate& update)
                                                                         { OnShakeUpdate(update); }));
}

void CameraShakeBlend::Instance::OnShakeUpdate(const EvtCameraShakeUpdate& update)
{
    if (!HasTag(update.Tag))
        return;
    // A new event replaces the running shake and does not add to it.
    _shakeTime = update.Time;
    _timeElapsed = 0.0f;
    _shakeIntensity = update.Intensity;
    _shakeSpeed = update.ShakeSpeed;
}

void CameraShakeBlend::Instance::Update(float deltaTime)
{
    VirtualCamera* own = GetCameraState();
    const Engine::Transform* follow = FindTagged(_followTarget);
    if (own == nullptr || follow == nullptr || !IsFinite(follow->Position()) || !IsFinite(follow->Rotation()))
        return;
    Engine::Transform& transform = own->Owner().GetTransform();
    // Writes the followed pose afresh before the shake is added. Without this the offsets would
    // pile up from update to update and the camera would drift away.
    transform.SetPositionAndRotation(follow->Position(), follow->Rotation());
    _timeElapsed += deltaTime;
    // Written as a negation so that a time that is not a number also counts as no shake.
    if (!(_shakeTime > 0.0f))
        return;
    // The next update stops at the check above, which leaves the camera exactly on the followed
    // pose.
    if (_shakeTime <= _timeElapsed)
        _shakeTime = -1.0f; // this frame still shakes
    const float time = static_cast<float>(own->GetRuntime().GameTime()) * _shakeSpeed;
    float noise[6];
    // Six separate noise rows, three for position and three for rotation, so the axes move
    // independently. The scaling turns 0.5 into 0 and 1 into 1, which lets the shake go both ways.
    for (int k = 0; k < 6; ++k)
        noise[k] = 2.0f * PerlinNoise(_randomSeed + static_cast<float>(k), time) - 1.0f;
    // Squaring softens weak shakes: an intensity of 0.5 gives a quarter of the maximum and 1 gives
    // all of it. The strength does not fade with time.
    const float s = _shakeIntensity * _shakeIntensity;
    const Engine::Vector3 offset(s * m_maxTranslation.x * noise[0], s * m_maxTranslation.y * noise[1],
                                 s * m_maxTranslation.z * noise[2]);
    const Engine::Quaternion shake = Engine::Quaternion::Euler(Engine::Vector3(
        s * m_maxRotation.x * noise[3], s * m_maxRotation.y * noise[4], s * m_maxRotation.z * noise[5]));
    // The offset is added without being turned by the camera's rotation, so maxShakeTranslation
    // applies along the world axes.
    transform.SetPositionAndRotation(transform.Position() + offset, transform.Rotation() * shake);
}

} // namespace Ruvadi::Map::Cameras
