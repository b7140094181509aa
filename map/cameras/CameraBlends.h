#pragma once
// The blends a camera template can hold: virtual cameras that follow another object and change the view smoothly.
// CameraLerpBlend carries the view from its pose to its target's (the output camera of a state-driven template,
// tagged "OutputCamera"), CameraFOVBlend follows a target and glides the field of view, CameraShakeBlend follows a
// target and shakes with noise. Targets are runtime tags looked up every frame; a missing target keeps the last
// pose. Main thread only.

#include "engine/Quaternion.h"
#include "engine/Vector3.h"
#include "map/api/CameraEvents.h"
#include "map/cameras/CameraScripts.h"

#include <string>

namespace Ruvadi::Map::Cameras
{

// t² / (2(t² − t) + 1): 0 to 1 with zero slope at both ends, 0.5 at 0.5. t is clamped to [0, 1] first.
[[nodiscard]] float EaseInEaseOut(float t);

class CameraLerpBlend final : public AbstractCameraBlend
{
public:
    bool _useUpdatedPositionForLerp = true;
    float _translationLerp = 0.1f;
    float _rotationLerp = 0.1f;
    float _FOVLerp = 0.1f; // authored; the running blend does not read it
    std::string _lerpTarget;

    [[nodiscard]] std::unique_ptr<ICameraScriptInstance> Instantiate(Engine::Transform& parent) const override;

    class Instance final : public AbstractCameraBlendInstance
    {
    public:
        Instance(const CameraLerpBlend& data, Engine::Transform& parent);
        void Update(float deltaTime) override;

        [[nodiscard]] const std::string& LerpTarget() const { return _lerpTarget; }
        // -1 when no timed blend runs.
        [[nodiscard]] float LerpTime() const { return _lerpTime; }
        [[nodiscard]] float TranslationFactor() const { return _currentTranslationLerp; }
        [[nodiscard]] float RotationFactor() const { return _currentRotationLerp; }
        [[nodiscard]] float FOVFactor() const { return _currentFOVLerp; }

    private:
        void OnTargetUpdate(const EvtCameraTargetUpdate& update);

        float _lerpTime = -1.0f;
        BlendType _blendType = BlendType::EaseInEaseOut;
        float _timeElapsed = 0.0f;
        bool _useUpdatedPositionForLerp;
        float _currentTranslationLerp;
        float _currentRotationLerp;
        float _currentFOVLerp = 1.0f;
        std::string _lerpTarget;
        bool _firstUpdate = true;
        Engine::Vector3 _startPos;
        Engine::Quaternion _startRotation;
    };
};

class CameraFOVBlend final : public AbstractCameraBlend
{
public:
    std::string _followTarget;
    float _fieldOfView = 60.0f;

    [[nodiscard]] std::unique_ptr<ICameraScriptInstance> Instantiate(Engine::Transform& parent) const override;

    class Instance final : public AbstractCameraBlendInstance
    {
    public:
        Instance(const CameraFOVBlend& data, Engine::Transform& parent);
        void Update(float deltaTime) override;

    private:
        void OnFOVUpdate(const EvtCameraFOVUpdate& update);

        std::string _followTarget;
        float _lerpTime = -1.0f;
        float _timeElapsed = 0.0f;
        float _currentFOVLerp = 1.0f;
        float _FOVTarget;
        float _startingFOV;
    };
};

class CameraShakeBlend final : public AbstractCameraBlend
{
public:
    std::string _followTarget;
    float _shakeSpeed = 1.0f;
    float _shakeIntensity = 1.0f;
    float _shakeTime = 0.0f;                               // seconds of shaking from creation; 0: none
    Engine::Vector3 maxShakeTranslation{0.5f, 0.5f, 0.5f}; // world units
    Engine::Vector3 maxShakeRotation{2.0f, 2.0f, 2.0f};    // degrees

    [[nodiscard]] std::unique_ptr<ICameraScriptInstance> Instantiate(Engine::Transform& parent) const override;

    class Instance final : public AbstractCameraBlendInstance
    {
    public:
        // The seed is drawn from the runtime's RandomSource.
        Instance(const CameraShakeBlend& data, Engine::Transform& parent);
        void Update(float deltaTime) override;

        [[nodiscard]] float RandomSeed() const { return _randomSeed; }
        [[nodiscard]] bool IsShaking() const { return _shakeTime > 0.0f; }

    private:
        void OnShakeUpdate(const EvtCameraShakeUpdate& update);

        std::string _followTarget;
        Engine::Vector3 m_maxTranslation;
        Engine::Vector3 m_maxRotation;
        float _shakeTime;
        float _timeElapsed = 0.0f;
        float _shakeIntensity;
        float _shakeSpeed;
        float _randomSeed;
    };
};

} // namespace Ruvadi::Map::Cameras
