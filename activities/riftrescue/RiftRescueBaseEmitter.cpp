#include "activities/riftrescue/RiftRescueBaseEmitter.h"

#include "activities/riftrescue/RiftRescueProjectile.h"
#include "boot/services/IPoolingManager.h"
#include "boot/services/PoolObject.h"
#include "core/LogGroup.h"
#include "engine/GameObject.h"
#include "engine/Quaternion.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"

#include <algorithm>
#include <limits>

namespace Ruvadi::Activities::RiftRescue
{

namespace
{

Core::LogGroup& s_log = Core::LogGroup::Create("riftrescue.emitter", Core::LogLevel::Error);

constexpr std::int32_t kDefaultPoolSize = 3;

} // namespace

std::int32_t RiftRescueBaseEmitter::PoolSizeOf(const RiftRescueProjectileEmitterData& data)
{
    return data.ShotTier.PoolSize < 1 ? kDefaultPoolSize : data.ShotTier.PoolSize;
}

std::int32_t RiftRescueBaseEmitter::VolleysOf(const RiftRescueProjectileEmitterData& data)
{
    const std::int32_t count = data.ShotTier.Emitter->VollyCount;
    return count >= 2 ? count : 1;
}

RiftRescueBaseEmitter::RiftRescueBaseEmitter(RiftRescueProjectileEmitterData data,
                                             RiftRescueProjectile& projectileTemplate, Host host)
    : _data(std::move(data)), m_host(std::move(host)), m_projectileTemplate(Engine::MakeWeakRef(&projectileTemplate)),
      m_poolTemplate(projectileTemplate.PoolObject())
{
    // A template that never flew has not looked up its pool entry yet.
    if (m_poolTemplate == nullptr)
        m_poolTemplate = projectileTemplate.Owner().GetComponent<Boot::Services::PoolObject>();
    m_onShotResult = [this](const RiftRescueShotResult& result)
    {
        OnShotResult(result);
    };
    const std::int32_t poolSize = PoolSizeOf(_data);
    _activeProjectiles.reserve(static_cast<std::size_t>(poolSize));
    _hitObjectCache.reserve(static_cast<std::size_t>(poolSize));
    if (m_host.Pools == nullptr || m_poolTemplate == nullptr)
    {
        s_log.Error("Rift rescue shot {0} has no pool for its projectile", _data.ShotItem.RefRrscShotConfig);
        return;
    }
    if (m_host.Pools->ContainsPoolType(*m_poolTemplate))
        m_host.Pools->ExpandPoolSize(*m_poolTemplate, poolSize);
    else
        m_host.Pools->CreatePoolType(*m_poolTemplate, poolSize);
}

RiftRescueBaseEmitter::~RiftRescueBaseEmitter()
{
    Dispose();
}

void RiftRescueBaseEmitter::Dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    StopShot();
    // Flights still out end now, as misses that nobody hears: none may call back into an emitter that is gone.
    const auto flying = std::move(_activeProjectiles);
    _activeProjectiles.clear();
    for (const auto& projectile : flying)
        if (RiftRescueProjectile* live = projectile.Get(); live != nullptr && live->IsFlying())
            live->DoDestroy(nullptr);
    if (m_host.Pools != nullptr && m_poolTemplate != nullptr && m_projectileTemplate.IsAlive())
        m_host.Pools->DeletePoolType(*m_poolTemplate);
}

void RiftRescueBaseEmitter::StopShot()
{
    if (_shootRoutine == 0)
        return;
    if (Engine::RoutineHost* routines = m_host.Routines.Get())
        routines->StopRoutine(_shootRoutine);
    _shootRoutine = 0;
}

void RiftRescueBaseEmitter::Shoot(const RiftRescueCastTargetingData& castData)
{
    if (m_disposed)
        return;
    Engine::RoutineHost* routines = m_host.Routines.Get();
    if (routines == nullptr)
    {
        s_log.Error("Rift rescue shot {0} has no routine host; not fired", _data.ShotItem.RefRrscShotConfig);
        return;
    }
    // The gameplay logic fires only after the previous shot completed; a shot over a running one replaces it.
    StopShot();
    m_castData = castData;
    _hitObjectCache.clear();
    m_volleys = VolleysOf(_data);
    m_fired = 0;
    m_interval = _data.ShotTier.Emitter->VollyInterval;
    m_timer = std::numeric_limits<float>::max(); // the first volley goes at once
    const Engine::RoutineId id = routines->StartRoutine([this] { return ShootStep(); });
    // A shot whose volleys launch nothing and report at once has completed inside the first step.
    _shootRoutine = routines->IsRunning(id) ? id : 0;
}

Engine::RoutineWait RiftRescueBaseEmitter::ShootStep()
{
    if (m_fired < m_volleys)
    {
        if (m_timer > m_interval)
        {
            ++m_fired;
            m_timer = 0.0f;
            DoShoot(m_castData);
        }
        if (const Engine::RoutineHost* routines = m_host.Routines.Get())
            m_timer += routines->GetRuntime().DeltaTime();
        return Engine::RoutineWait::NextFrame();
    }
    // A projectile destroyed in flight never reports: it counts as reported (a miss).
    std::erase_if(_activeProjectiles, [](const auto& tracked) { return tracked.Get() == nullptr; });
    if (!_activeProjectiles.empty())
        return Engine::RoutineWait::NextFrame();
    _shootRoutine = 0;
    m_onVolleyComplete.Invoke(RiftRescueVolleyResults{.HitObjects = _hitObjectCache});
    return Engine::RoutineWait::Finish();
}

RiftRescueProjectile* RiftRescueBaseEmitter::GetAndWakePooledProjectile(const RiftRescueCastTargetingData& castData)
{
    if (m_host.Pools == nullptr || m_poolTemplate == nullptr)
        return nullptr;
    // A lifetime of -1 keeps the template's own (a projectile's is 0: it stays out until its flight returns it).
    Boot::Services::PoolObject* pooled = m_host.Pools->GetPooledObject(m_poolTemplate->PoolTypeId(), -1.0f);
    if (pooled == nullptr)
        return nullptr;
    Engine::GameObject& object = pooled->Owner();
    object.SetActive(true);
    object.GetTransform().SetPositionAndRotation(castData.WorldSpaceTargetingRay.Origin,
                                                 Engine::Quaternion::Identity());
    pooled->Init();
    auto* projectile = object.GetComponent<RiftRescueProjectile>();
    if (projectile == nullptr)
    {
        s_log.Error("Rift rescue pooled object {0} has no projectile", pooled->PoolTypeId());
        m_host.Pools->ReturnPooledObject(*pooled);
        return nullptr;
    }
    projectile->SetSpeed(_data.ShotTier.Emitter->Speed);
    return projectile;
}

bool RiftRescueBaseEmitter::Launch(const RiftRescueCastTargetingData& ray)
{
    RiftRescueProjectile* projectile = GetAndWakePooledProjectile(ray);
    if (projectile == nullptr)
        return false;
    // Tracked before the flight starts: a flight can end on its first physics step, inside Cast.
    _activeProjectiles.push_back(Engine::MakeWeakRef(projectile));
    projectile->Cast(ray, m_onShotResult);
    return true;
}

void RiftRescueBaseEmitter::OnShotResult(const RiftRescueShotResult& result)
{
    if (m_disposed)
        return;
    const auto found = std::find_if(_activeProjectiles.begin(), _activeProjectiles.end(),
                                    [&result](const auto& tracked) { return tracked.Get() == result.Projectile; });
    if (found == _activeProjectiles.end())
        return; // not of this shot (or reported twice): counted once
    _activeProjectiles.erase(found);
    if (result.HitObject != nullptr)
        _hitObjectCache.push_back(result.HitObject);
}

} // namespace Ruvadi::Activities::RiftRescue
