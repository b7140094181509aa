#include "activities/riftrescue/RiftRescueProjectile.h"

#include "activities/riftrescue/IRiftRescueCollisionHandler.h"
#include "activities/riftrescue/IRiftRescueObjectDestroyer.h"
#include "activities/riftrescue/RiftRescueObject.h"
#include "activities/riftrescue/RiftRescueRemovers.h"
#include "boot/services/PoolObject.h"
#include "engine/Collider.h"
#include "engine/EngineLog.h"
#include "engine/FixedStepPass.h"
#include "engine/GameObject.h"
#include "engine/LayerMask.h"
#include "engine/Runtime.h"

#include <cmath>
#include <string>
#include <utility>

namespace Ruvadi::Activities::RiftRescue
{
namespace
{

// Adds the handlers among the object's components (with a hold on each, so that a handler whose object goes during
// the touch is skipped rather than called), then those of its active children, depth first.
void CollectFrom(const Engine::GameObject& object, std::vector<RiftRescueProjectile::TouchHandler>& into)
{
    for (const auto& component : object.Components())
        if (auto* handler = dynamic_cast<IRiftRescueCollisionHandler*>(component.get()))
            into.push_back({.Keep = component, .Handler = handler, .Priority = handler->Priority()});
    for (const Engine::Transform* child : object.GetTransform().Children())
        if (child->Owner().ActiveInHierarchy())
            CollectFrom(child->Owner(), into);
}

} // namespace

void RiftRescueProjectile::Awake()
{
    // The projectile's own layer, which its sweeps leave out.
    const int layer = Engine::LayerMask::DefineLayer(GetRuntime(), kProjectileLayerName);
    if (layer >= 0)
    {
        Owner().SetLayer(layer);
        _projectileIgnoreLayerMask = Engine::LayerMask::AllBut(layer);
    }
}

void RiftRescueProjectile::Prepare()
{
    if (m_prepared)
        return;
    m_prepared = true;
    Engine::GameObject& object = Owner();
    if (_collider == nullptr)
        _collider = object.GetComponent<Engine::SphereCollider>();
    if (_poolObject == nullptr)
        _poolObject = object.GetComponent<Boot::Services::PoolObject>();
    if (_collisionDestroy == nullptr)
        _collisionDestroy = object.GetComponent<RiftRescueDestroyAfterTime>();
    if (_missedObjectsDestroy == nullptr)
        _missedObjectsDestroy = object.GetComponent<RiftRescueDestroyAfterVFX>();
    m_host = object.GetComponent<Engine::RoutineHost>();
    if (m_host == nullptr)
        m_host = &object.AddComponent<Engine::RoutineHost>();
    for (const auto& component : object.Components())
        if (auto* handler = dynamic_cast<IRiftRescueCollisionHandler*>(component.get()))
            _projectileCollisionHandlers.push_back(
                {.Keep = component, .Handler = handler, .Priority = handler->Priority()});
    m_touchHandlers.reserve(_projectileCollisionHandlers.size() + 8);
    // The pool must not take the projectile back while it flies or waits for its remover: its removers return it.
    if (_poolObject != nullptr && _poolObject->Lifetime() > 0.0f)
    {
        Engine::EngineLog::Write(Engine::LogType::Warning,
                                 "Projectile '" + object.Name() + "' has a pool lifetime of " +
                                     std::to_string(_poolObject->Lifetime()) +
                                     " s, which is ignored: its removers return it to its pool.");
        _poolObject->SetLifetime(0.0f);
    }
}

void RiftRescueProjectile::SetSpeed(float speed)
{
    if (!std::isfinite(speed))
    {
        Engine::EngineLog::Write(Engine::LogType::Warning,
                                 "Projectile '" + Owner().Name() + "': a speed that is not finite is refused.");
        return;
    }
    _speed = speed;
}

void RiftRescueProjectile::Cast(const RiftRescueCastTargetingData& castData,
                                RiftRescueShotResultCallback resultCallback)
{
    if (m_flying)
    {
        Engine::EngineLog::Write(Engine::LogType::Warning, "Can only project a projectile once.");
        return;
    }
    Prepare();
    _resultCallback = std::move(resultCallback);
    m_castData = castData;
    m_flying = true;
    m_keepFlying = true;
    m_startTime = Engine::FixedStepPass::Of(GetRuntime()).FixedTime();
    _movementDirection = castData.WorldSpaceTargetingRay;
    Engine::Transform& transform = Owner().GetTransform();
    transform.SetPositionAndRotation(_movementDirection.Origin, transform.Rotation());
    // The first step runs inside StartRoutine; it may end the flight before the handle is known.
    const Engine::RoutineId id = m_host->StartRoutine([this] { return ProjectStep(); });
    if (!m_flying)
        return;
    if (id == Engine::RoutineHost::kRefused)
    {
        // An inactive projectile cannot fly: it reports a miss so that its shot does not wait for it.
        DoDestroy(nullptr);
        return;
    }
    _projectRoutine = id;
}

Engine::RoutineWait RiftRescueProjectile::ProjectStep()
{
    if (!m_flying)
        return Engine::RoutineWait::Finish();
    if (!m_keepFlying)
    {
        _projectRoutine = Engine::RoutineHost::kRefused;
        DoDestroy(nullptr);
        return Engine::RoutineWait::Finish();
    }
    const auto step = static_cast<float>(Engine::FixedStepPass::Of(GetRuntime()).StepSeconds()) * _speed;
    SweepAndDispatch(step);
    // The direction is read after the touches: a reflection in this step already bends this step's move, and the
    // step whose touch ended the flight still makes it.
    Engine::Transform& transform = Owner().GetTransform();
    const Engine::Vector3 position = transform.Position() + _movementDirection.Direction.Normalized() * step;
    transform.SetPositionAndRotation(position, transform.Rotation());
    _movementDirection.Origin = position;
    const double alive = Engine::FixedStepPass::Of(GetRuntime()).FixedTime() - m_startTime;
    m_keepFlying = alive < static_cast<double>(_maxTimeAlive) && position.z < m_castData.MaxZDistance &&
                   position.z > m_castData.MinZDistance;
    return m_flying ? Engine::RoutineWait::NextFixedStep() : Engine::RoutineWait::Finish();
}

void RiftRescueProjectile::SweepAndDispatch(float distance)
{
    const float radius = _collider != nullptr ? _collider->Radius : 0.0f;
    const Engine::Vector3 back = _movementDirection.Direction.Normalized() * radius;
    Engine::Ray sweep = _movementDirection;
    // The first sweep and at most kMaxBackOffs repeats, each one radius further back, while a sweep starts in
    // overlap. A repeated sweep that touches nothing, or the last one still in overlap, leaves the step untouched.
    for (int attempt = 0; attempt <= kMaxBackOffs; ++attempt)
    {
        const int touches = Engine::Physics::SphereCastNonAlloc(GetRuntime(), sweep, radius, _raycastHits, distance,
                                                                _projectileIgnoreLayerMask);
        if (touches == 0)
            return;
        if (IsValidSphereCast(touches))
        {
            for (int i = 0; i < touches; ++i)
                if (_raycastHits[static_cast<std::size_t>(i)].HitCollider != _collider)
                    DispatchTouch(_raycastHits[static_cast<std::size_t>(i)]);
            return;
        }
        sweep.Origin = sweep.Origin - back;
    }
}

bool RiftRescueProjectile::IsValidSphereCast(int touches) const
{
    for (int i = 0; i < touches; ++i)
    {
        const Engine::SweepHit& hit = _raycastHits[static_cast<std::size_t>(i)];
        if (hit.HitCollider != _collider && hit.Distance <= 0.0f)
            return false;
    }
    return true;
}

void RiftRescueProjectile::DispatchTouch(const Engine::SweepHit& hit)
{
    m_touchHandlers.clear();
    m_touchHandlers.insert(m_touchHandlers.end(), _projectileCollisionHandlers.begin(),
                           _projectileCollisionHandlers.end());
    if (const Engine::Transform* body = hit.BodyTransform())
        CollectFrom(body->Owner(), m_touchHandlers);
    // Ascending priority; an insertion sort keeps the found order among equals and allocates nothing.
    for (std::size_t i = 1; i < m_touchHandlers.size(); ++i)
        for (std::size_t j = i; j > 0 && m_touchHandlers[j - 1].Priority > m_touchHandlers[j].Priority; --j)
            std::swap(m_touchHandlers[j - 1], m_touchHandlers[j]);
    const RiftRescueCollisionData data{.Projectile = this, .Hit = hit};
    for (const TouchHandler& entry : m_touchHandlers)
    {
        if (entry.Keep->IsDestroyed())
            continue;
        if (entry.Handler->IsTrigger())
            entry.Handler->OnProjectileTrigger(data);
        else
            entry.Handler->OnProjectileCollision(data);
    }
    m_touchHandlers.clear();
}

void RiftRescueProjectile::DoDestroy(RiftRescueObject* hitObject)
{
    // One result per flight: a second destroying touch, or a call after the end, changes nothing.
    if (!m_flying)
        return;
    m_flying = false;
    m_keepFlying = false;
    if (_collider != nullptr)
        _collider->SetEnabled(false);
    m_onDestroyed.Invoke(hitObject);
    if (_projectRoutine != Engine::RoutineHost::kRefused)
    {
        m_host->StopRoutine(_projectRoutine);
        _projectRoutine = Engine::RoutineHost::kRefused;
    }
    if (IRiftRescueObjectDestroyer* remover = hitObject != nullptr ? _collisionDestroy : _missedObjectsDestroy)
        remover->DoDestroy();
    ReportResult(hitObject);
}

void RiftRescueProjectile::ReportResult(RiftRescueObject* hitObject)
{
    RiftRescueShotResultCallback callback = std::move(_resultCallback);
    _resultCallback = nullptr;
    if (callback)
        callback(RiftRescueShotResult{.Projectile = this, .HitObject = hitObject});
}

void RiftRescueProjectile::OnDisable()
{
    // Taken away in flight (its scene unloads, its object is switched off): the engine stops the flight's routine,
    // and the flight ends as a miss so that its shot does not wait for it.
    if (!m_flying)
        return;
    m_flying = false;
    m_keepFlying = false;
    _projectRoutine = Engine::RoutineHost::kRefused;
    m_onDestroyed.Invoke(nullptr);
    ReportResult(nullptr);
}

std::shared_ptr<Engine::Component> RiftRescueProjectile::Clone() const
{
    auto copy = std::make_shared<RiftRescueProjectile>();
    copy->_maxTimeAlive = _maxTimeAlive;
    copy->_speed = _speed;
    return copy;
}

} // namespace Ruvadi::Activities::RiftRescue
