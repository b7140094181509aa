#pragma once
// The rift rescue's movers: components of a gameplay module that move obstacles on every physics step
// (FixedStepBehaviour: while enabled and active, with the step's length Δ), and the move to the last shot, which runs
// on rendered frames. The target is the object of the active run's target controller, found when a mover starts.
//   - RiftRescueAxisRotation: turns its object about _orbitAxis in its own frame by Δ × _speed degrees.
//   - RiftRescueOrbitTarget: follows the target's moves and circles it about the world axis _orbitAxis.
//   - RiftRescueCreepOrbit: a chase point circles the target at _orbitRadius; the object looks at it and closes in
//     by _lerpSmooth of the way each step.
//   - RiftRescuePendulum: swings its pivot between _fromAngle and _toAngle about the pivot's forward axis as taken
//     when enabled, by the curve at the fixed time (so pendulums of one curve swing in step).
//   - RiftRescueSlide: between two end points by the curve at the fixed time; with a transform to follow, the end
//     points keep their offsets to it, mirrored through its starting position (the original's behaviour, kept).
//   - RiftRescueFollowTarget: keeps its starting offset to the target.
//   - RiftRescueMoveToLastShot: on each hit of its trigger, moves from where it is to the shot's contact point over
//     the curve's last key time, one physics-step length of curve time per rendered frame.
// Curve values are clamped to [0, 1]. Content is outside input: a missing target, pivot, end point, trigger or
// curve keys are logged (group "riftrescue.sceneobjects") and the mover stands still; a target destroyed during play
// leaves the orbits circling its last known position and the follower standing. The controllers'
// SetEnabled(false) stops a mover (IRiftRescueObstacleController). Main thread only.

#include "activities/riftrescue/IRiftRescueObstacleController.h"
#include "activities/riftrescue/RiftRescueCollisionData.h"
#include "activities/riftrescue/RiftRescueEvent.h"
#include "core/LogGroup.h"
#include "engine/AnimationCurve.h"
#include "engine/FixedStepBehaviour.h"
#include "engine/Quaternion.h"
#include "engine/RoutineHost.h"
#include "engine/Vector3.h"

#include <memory>

namespace Ruvadi::Engine
{
class GameObject;
class Transform;
} // namespace Ruvadi::Engine

namespace Ruvadi::Activities::RiftRescue
{

class RiftRescueScene;
class RiftRescueTriggerObject;

// "riftrescue.sceneobjects", from Error.
[[nodiscard]] const Core::LogGroup& SceneObjectsLog();

// A borrowed object and whether it still lives.
class HeldObject
{
public:
    void Hold(Engine::GameObject* object);
    [[nodiscard]] Engine::GameObject* Get() const;

private:
    Engine::GameObject* m_object = nullptr;
    std::weak_ptr<const void> m_life;
};

// The scene of the active run (IRiftRescueManager's active scene), or null outside a run's boot.
[[nodiscard]] RiftRescueScene* ActiveRiftRescueScene();
// The object of the active run's target controller (the active scene's), or null. Without a manager or an active
// scene (a development scene, a test) the first active target controller among the runtime's objects stands in.
[[nodiscard]] Engine::GameObject* FindRiftRescueTarget(const Engine::Runtime& runtime);
// A curve's value at a time, clamped to [0, 1].
[[nodiscard]] float ClampedCurve(const Engine::AnimationCurve& curve, double time);

class RiftRescueAxisRotation final : public Engine::FixedStepBehaviour, public IRiftRescueObstacleController
{
public:
    void SetEnabled(bool controllerEnabled) override { Component::SetEnabled(controllerEnabled); }

    Engine::Vector3 _orbitAxis{0.0f, 0.0f, 1.0f};
    float _speed = 10.0f; // degrees per second

protected:
    void FixedStep(float stepSeconds) override;
};

class RiftRescueOrbitTarget final : public Engine::FixedStepBehaviour, public IRiftRescueObstacleController
{
public:
    void SetEnabled(bool controllerEnabled) override { Component::SetEnabled(controllerEnabled); }

    Engine::Vector3 _orbitAxis{0.0f, 0.0f, 1.0f};
    float _speed = 10.0f;

protected:
    void OnStarted() override;
    void FixedStep(float stepSeconds) override;

private:
    HeldObject _orbitObject;
    Engine::Vector3 _orbitObjectCachedPosition;
    bool m_hasCentre = false;
};

class RiftRescueCreepOrbit final : public Engine::FixedStepBehaviour
{
public:
    float _speed = 1.0f;
    Engine::Vector3 _orbitAxis;
    float _orbitRadius = 0.0f;
    float _lerpSmooth = 0.05f;

    [[nodiscard]] Engine::GameObject* ChasePoint() const { return _targetGo.Get(); }

protected:
    void OnStarted() override;
    void FixedStep(float stepSeconds) override;
    void OnGone() override;

private:
    HeldObject _orbitObject;
    HeldObject _targetGo;
    Engine::Vector3 _orbitObjectCachedPosition;
    bool m_hasCentre = false;
};

class RiftRescuePendulum final : public Engine::FixedStepBehaviour, public IRiftRescueObstacleController
{
public:
    void SetEnabled(bool controllerEnabled) override { Component::SetEnabled(controllerEnabled); }

    Engine::AnimationCurve _pendulumMovementCurve;
    Engine::Transform* _pivot = nullptr;
    float _fromAngle = 0.0f;
    float _toAngle = 0.0f;

protected:
    void OnEnable() override;
    void FixedStep(float stepSeconds) override;

private:
    Engine::Vector3 _axis{0.0f, 0.0f, 1.0f};
    Engine::Quaternion _originalPivotRotation;
    bool m_warned = false;
};

class RiftRescueSlide final : public Engine::FixedStepBehaviour, public IRiftRescueObstacleController
{
public:
    void SetEnabled(bool controllerEnabled) override { Component::SetEnabled(controllerEnabled); }

    Engine::Transform* _transformToFollow = nullptr;
    Engine::AnimationCurve _movementCurve;
    Engine::Transform* _p1 = nullptr;
    Engine::Transform* _p2 = nullptr;

protected:
    void OnStarted() override;
    void FixedStep(float stepSeconds) override;

private:
    Engine::Vector3 _p1TargetVector;
    Engine::Vector3 _p2TargetVector;
    bool _followObject = false;
    bool m_warned = false;
};

class RiftRescueFollowTarget final : public Engine::FixedStepBehaviour
{
protected:
    void OnStarted() override;
    void FixedStep(float stepSeconds) override;

private:
    HeldObject _followObject;
    Engine::Vector3 _offset;
};

class RiftRescueMoveToLastShot final : public Engine::Component, public IRiftRescueObstacleController
{
public:
    explicit RiftRescueMoveToLastShot(RiftRescueTriggerObject* triggerObject = nullptr,
                                      Engine::AnimationCurve movementCurve = {});

    // Sets the enabled flag only: a running move goes on and the trigger stays heard.
    void SetEnabled(bool controllerEnabled) override { Component::SetEnabled(controllerEnabled); }
    [[nodiscard]] bool IsMoving() const { return m_move != Engine::RoutineHost::kRefused; }

    Engine::AnimationCurve _movementCurve;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnTriggerHit(const RiftRescueCollisionData& collisionData);
    void StopMove();

    RiftRescueTriggerObject* _triggerObject;
    std::weak_ptr<const void> m_triggerLife;
    std::uint64_t m_subscription = 0;
    Engine::Vector3 _startPos;
    Engine::Vector3 _targetPos;
    Engine::RoutineId m_move = Engine::RoutineHost::kRefused;
};

} // namespace Ruvadi::Activities::RiftRescue
