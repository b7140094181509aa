/*
 * Moves the rift rescue's scene objects: spinning, circling, swinging, sliding, following the
 * target or gliding to the last shot. Most movers take their references once at the start and then
 * set a new pose in each FixedStep; the move to a shot runs as a routine started by a hit. Objects
 * a mover does not own are kept in HeldObject, which yields null once they are gone, so a mover
 * checks it each time. Curves go through ClampedCurve, which keeps the result between the two ends
 * of the movement.
 */
#include "activities/riftrescue/RiftRescueMovers.h"

#include "activities/riftrescue/IRiftRescueManager.h"
#include "activities/riftrescue/RiftRescueRemovers.h"
#include "activities/riftrescue/RiftRescueScene.h"
#include "activities/riftrescue/RiftRescueSceneObjects.h"
#include "activities/riftrescue/RiftRescueTargetController.h"
#include "core/Singleton.h"
#include "engine/AxisRotation.h"
#include "engine/FixedStepPass.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Ruvadi::Activities::RiftRescue
{
namespace
{

// Turns the transform's position and rotation about a world point and axis.
void RotateAround(Engine::Transform& transform, Engine::Vector3 point, Engine::Quaternion turn)
{
    // The offset from the point is turned and added back: about (1,0,0), half a turn round the y
    // axis takes (3,0,0) to (-1,0,0). The turn stands left of the rotation because the axis is a
    // world axis.
    transform.SetPositionAndRotation(point + turn * (transform.Position() - point), turn * transform.Rotation());
}

void SetPosition(Engine::Transform& transform, Engine::Vector3 position)
{
    transform.SetPositionAndRotation(position, transform.Rotation());
}

// Takes hold of the run's target and its position as the centre to circle; false (logged) without a target.
bool HoldCentre(const Engine::Component& mover, HeldObject& target, Engine::Vector3& centre)
{
    target.Hold(FindRiftRescueTarget(mover.GetRuntime()));
    if (Engine::GameObject* found = target.Get())
    {
        centre = found->GetTransform().Position();
        return true;
    }
    SceneObjectsLog().Warning("'{0}' circles no target: none is there when it starts", mover.Owner().Name());
    return false;
}

// Moves `moved` by the target's move since the centre was taken and takes the new centre; a gone target leaves the
// centre where it was last seen.
void FollowCentre(const HeldObject& target, Engine::Vector3& centre, Engine::Transform& moved)
{
    if (Engine::GameObject* found = target.Get())
    {
        const Engine::Vector3 now = found->GetTransform().Position();
        // Carries the object along before it is turned: if the target goes from x 0 to x 2, an
        // object at x 5 goes to x 7 and keeps its distance.
        SetPosition(moved, moved.Position() + (now - centre));
        centre = now;
    }
}

} // namespace

const Core::LogGroup& SceneObjectsLog()
{
    static const Core::LogGroup& log = Core::LogGroup::Create("riftrescue.sceneobjects", Core::LogLevel::Error);
    return log;
}

void HeldObject::Hold(Engine::GameObject* object)
{
    m_object = object;
    // The weak token tells later whether the object still exists without keeping it alive.
    m_life = object != nullptr ? object->LifeToken() : std::weak_ptr<const void>();
}

Engine::GameObject* HeldObject::Get() const
{
    // The order matters: the token is tested before the pointer is followed, since the memory may
    // be gone. An object marked destroyed but still in memory counts as gone too.
    return m_object != nullptr && !m_life.expired() && !m_object->IsDestroyed() ? m_object : nullptr;
}

RiftRescueScene* ActiveRiftRescueScene()
{
    return Core::Singleton<IRiftRescueManager>::Require().GetActiveRiftRescueScene();
}

Engine::GameObject* FindRiftRescueTarget(const Engine::Runtime& runtime)
{
    // An active scene decides alone: if it has no controller or target the answer is null, and the
    // search below is not tried.
    if (const RiftRescueScene* scene = ActiveRiftRescueScene())
    {
        const RiftRescueTargetController* controller = scene->TargetController();
        return controller != nullptr ? controller->Target() : nullptr;
    }
    // Without a scene, the first active object whose controller has a target wins; a controller
    // without one is passed over.
    for (const Engine::GameObject* object : runtime.AllObjects())
        if (object->ActiveInHierarchy())
            if (const auto* controller = object->GetComponent<RiftRescueTargetController>())
                if (Engine::GameObject* target = controller->Target())
                    return target;
    return nullptr;
}

float ClampedCurve(const Engine::AnimationCurve& curve, double time)
{
    // A curve that overshoots to 1.2 gives 1, so callers can blend with the result without passing
    // their end points.
    return std::clamp(curve.Evaluate(static_cast<float>(time)), 0.0f, 1.0f);
}

void RiftRescueAxisRotation::FixedStep(float stepSeconds)
{
    Engine::Transform& transform = Owner().GetTransform();
    // The turn stands on the right, so the axis is the object's own and tilts with it. Normalizing
    // keeps rounding errors from building up over many steps.
    transform.LocalRotation =
        (transform.LocalRotation * Engine::AngleAxis(stepSeconds * _speed, _orbitAxis)).Normalized();
}

void RiftRescueOrbitTarget::OnStarted()
{
    // Looked up once: a target that appears later is not picked up, and the object stays still.
    m_hasCentre = HoldCentre(*this, _orbitObject, _orbitObjectCachedPosition);
}

void RiftRescueOrbitTarget::FixedStep(float stepSeconds)
{
    if (!m_hasCentre)
        return;
    Engine::Transform& transform = Owner().GetTransform();
    // The centre must be brought up to date first, or the turn would go round the place where the
    // target was.
    FollowCentre(_orbitObject, _orbitObjectCachedPosition, transform);
    RotateAround(transform, _orbitObjectCachedPosition, Engine::AngleAxis(stepSeconds * _speed, _orbitAxis));
}

void RiftRescueCreepOrbit::OnStarted()
{
    m_hasCentre = HoldCentre(*this, _orbitObject, _orbitObjectCachedPosition);
    // A separate helper object does the exact circling and the creep trails after it, which
    // smooths the creep's path.
    Engine::GameObject& chase = GetRuntime().CreateObject(Owner().Name() + " target", Owner().GetScene());
    // Starting at the creep's own place gives the orbit its first direction.
    SetPosition(chase.GetTransform(), Owner().GetTransform().Position());
    _targetGo.Hold(&chase);
}

void RiftRescueCreepOrbit::FixedStep(float stepSeconds)
{
    Engine::GameObject* chase = _targetGo.Get();
    if (chase == nullptr || !m_hasCentre)
        return;
    Engine::Transform& point = chase->GetTransform();
    FollowCentre(_orbitObject, _orbitObjectCachedPosition, point);
    const Engine::Vector3 centre = _orbitObjectCachedPosition;
    RotateAround(point, centre, Engine::AngleAxis(stepSeconds * _speed, _orbitAxis));
    const Engine::Vector3 out = point.Position() - centre;
    const float distance = out.Magnitude();
    // Puts the point back on the circle: with a radius of 2, a point 4 away is drawn in to 2. A
    // point on the centre has no direction, so it stays there and nothing is divided by zero.
    SetPosition(point, distance < 1e-5f ? centre : centre + out / distance * _orbitRadius);
    Engine::Transform& transform = Owner().GetTransform();
    // Taken once, before the creep moves, for both the turn and the step.
    const Engine::Vector3 towards = point.Position() - transform.Position();
    // A zero vector gives no direction to look in, so the creep keeps its rotation.
    if (towards.SqrMagnitude() > 0.0f)
        transform.SetRotation(Engine::Quaternion::LookRotation(towards, transform.Rotation() * Engine::Vector3::Up()));
    const float c = std::clamp(_lerpSmooth, 0.0f, 1.0f);
    // Covers a fixed share of the remaining way per step: with 0.1 and a resting point 10 away, 9
    // remain, then 8.1. At 0 the creep stays put, at 1 it lands on the point.
    SetPosition(transform, transform.Position() + towards * c);
}

void RiftRescueCreepOrbit::OnGone()
{
    // The helper is an object of its own and would stay behind; the check covers one that has
    // already gone.
    if (Engine::GameObject* chase = _targetGo.Get())
        GetRuntime().Destroy(*chase);
}

void RiftRescuePendulum::OnEnable()
{
    if (_pivot == nullptr)
        return;
    _axis = _pivot->Rotation() * Engine::Vector3::Forward();
    // The rest pose: each swing is applied to it afresh, so angles do not add up from step to
    // step.
    _originalPivotRotation = _pivot->Rotation();
}

void RiftRescuePendulum::FixedStep(float /*stepSeconds*/)
{
    if (_pivot == nullptr || _pendulumMovementCurve.Keys().empty())
    {
        if (!m_warned)
            SceneObjectsLog().Warning("pendulum '{0}' has no pivot or no curve keys; it stands still", Owner().Name());
        // Set on the first failed step, so the warning is not repeated at every step.
        m_warned = true;
        return;
    }
    const float a = ClampedCurve(_pendulumMovementCurve, FixedTime());
    // From -30 to 30, a curve value of 0.75 gives 15. The angle depends on the fixed time alone,
    // not on the previous step.
    const float angle = _fromAngle + (_toAngle - _fromAngle) * a;
    _pivot->SetRotation(Engine::AngleAxis(angle, _axis) * _originalPivotRotation);
}

void RiftRescueSlide::OnStarted()
{
    if (_transformToFollow == nullptr || _p1 == nullptr || _p2 == nullptr)
        return;
    _followObject = true;
    _p1TargetVector = _transformToFollow->Position() - _p1->Position();
    _p2TargetVector = _transformToFollow->Position() - _p2->Position();
}

void RiftRescueSlide::FixedStep(float /*stepSeconds*/)
{
    // The object to follow is optional and so not tested here; the end points and the curve are
    // required.
    if (_p1 == nullptr || _p2 == nullptr || _movementCurve.Keys().empty())
    {
        if (!m_warned)
            SceneObjectsLog().Warning("slide '{0}' lacks an end point or curve keys; it stands still", Owner().Name());
        m_warned = true;
        return;
    }
    if (_followObject && _transformToFollow != nullptr)
    {
        const Engine::Vector3 followed = _transformToFollow->Position();
        SetPosition(*_p1, followed + _p1TargetVector);
        SetPosition(*_p2, followed + _p2TargetVector);
    }
    const float a = ClampedCurve(_movementCurve, FixedTime());
    const Engine::Vector3 p1 = _p1->Position();
    // Both ends are read anew each step, so they may move during the slide. Between x 2 and x 6 a
    // value of 0.25 gives x 3.
    SetPosition(Owner().GetTransform(), p1 + (_p2->Position() - p1) * a);
}

void RiftRescueFollowTarget::OnStarted()
{
    _followObject.Hold(FindRiftRescueTarget(GetRuntime()));
    // Points from this object to the target, hence the subtraction in FixedStep: own x 3 and
    // target x 5 give 2, and a target at x 9 puts the object at x 7.
    if (Engine::GameObject* target = _followObject.Get())
        _offset = target->GetTransform().Position() - Owner().GetTransform().Position();
}

void RiftRescueFollowTarget::FixedStep(float /*stepSeconds*/)
{
    // Once the target is gone the object stays where it last was.
    if (Engine::GameObject* target = _followObject.Get())
        SetPosition(Owner().GetTransform(), target->GetTransform().Position() - _offset);
}

RiftRescueMoveToLastShot::RiftRescueMoveToLastShot(RiftRescueTriggerObject* triggerObject,
                                                   Engine::AnimationCurve movementCurve)
    : _movementCurve(std::move(movementCurve)), _triggerObject(triggerObject)
{
}

void RiftRescueMoveToLastShot::Awake()
{
    if (_triggerObject == nullptr)
        return;
    // Lets OnDestroy find out whether the trigger is still there before touching it.
    m_triggerLife = _triggerObject->Owner().LifeToken();
    m_subscription =
        _triggerObject->ObjectHit().Add([this](const RiftRescueCollisionData& data) { OnTriggerHit(data); });
}

void RiftRescueMoveToLastShot::OnDestroy()
{
    // The handler captures this, so a trigger that outlives the mover must drop it; one already
    // gone must not be touched.
    if (_triggerObject != nullptr && !m_triggerLife.expired() && !_triggerObject->IsDestroyed())
        _triggerObject->ObjectHit().Remove(m_subscription);
    StopMove();
}

void RiftRescueMoveToLastShot::StopMove()
{
    // kRefused doubles as the mark for "no move running".
    if (m_move == Engine::RoutineHost::kRefused)
        return;
    if (auto* host = Owner().GetComponent<Engine::RoutineHost>())
        host->StopRoutine(m_move);
    m_move = Engine::RoutineHost::kRefused;
}

void RiftRescueMoveToLastShot::OnTriggerHit(const RiftRescueCollisionData& collisionData)
{
    // The start and end points are members shared with the routine, so the old move must end
    // before they change. The new one starts from wherever the old one got to.
    StopMove();
    if (_movementCurve.Keys().empty())
    {
        SceneObjectsLog().Warning("'{0}' has no movement curve keys; it does not move to the shot", Owner().Name());
        return;
    }
    _startPos = Owner().GetTransform().Position();
    _targetPos = collisionData.Hit.Point;
    // The time of the last key is the length of the move.
    const float duration = _movementCurve.Keys().back().Time;
    const auto step = static_cast<float>(Engine::FixedStepPass::Of(GetRuntime()).StepSeconds());
    m_move = RoutineHostOf(Owner()).StartRoutine(
        [this, duration, step, t = 0.0f]() mutable
        {
            if (t < duration)
            {
                SetPosition(Owner().GetTransform(),
                            _startPos + (_targetPos - _startPos) * ClampedCurve(_movementCurve, t));
                t += step;
                return Engine::RoutineWait::NextFrame();
            }
            m_move = Engine::RoutineHost::kRefused;
            return Engine::RoutineWait::Finish();
        },
        [this] { m_move = Engine::RoutineHost::kRefused; });
    // A routine that ends while StartRoutine is still running clears m_move first, and the
    // assignment then stores its stale id; this clears it again.
    if (m_move != Engine::RoutineHost::kRefused && !Owner().GetComponent<Engine::RoutineHost>()->IsRunning(m_move))
        m_move = Engine::RoutineHost::kRefused;
}

} // namespace Ruvadi::Activities::RiftRescue
