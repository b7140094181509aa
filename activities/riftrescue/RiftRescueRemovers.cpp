/*
 * Takes spent projectiles and broken obstacles out of play, as a rule by a routine that waits and
 * then lets the object go. The routines run on the host that RoutineHostOf finds or adds on the
 * object itself, and the projectile removers end in ReturnOrDestroy, which picks pool or
 * destruction. Effects are watched through EffectOver, which joins a life token, the playing state
 * and a time limit. The obstacle remover relies on Awake for its effect pool and on Start for its
 * renderers before DoDestroy.
 */
#include "activities/riftrescue/RiftRescueRemovers.h"

#include "activities/riftrescue/IRiftRescueManager.h"
#include "boot/services/IPoolingManager.h"
#include "boot/services/PoolObject.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/ObjectCloner.h"
#include "engine/ObjectTemplate.h"
#include "engine/RendererComponent.h"
#include "engine/Runtime.h"
#include "engine/tween/ParticleSystem.h"

#include <functional>
#include <memory>

namespace Ruvadi::Activities::RiftRescue
{
namespace
{

// The life token is tested first, because the raw pointer may only be followed while the object
// that carries the effect still exists.
bool IsPlaying(const std::weak_ptr<const void>& life, const Engine::ParticleSystem* effect)
{
    return !life.expired() && effect != nullptr && !effect->IsDestroyed() && effect->IsPlaying();
}

// Whether an effect is over: stopped, gone, or played for its own length (a cycle and its particles' lifetime) of
// game time since now. The bound keeps an effect that never stops (a looping one, or one nothing advances) from
// holding its object for good.
std::function<bool()> EffectOver(const Engine::Runtime& runtime, const Engine::ParticleSystem& effect,
                                 std::weak_ptr<const void> life)
{
    // With game time 10, a duration of 2 and a particle lifetime of 1 the bound is 13. It is fixed
    // when the predicate is made, so build the predicate as the effect starts and not earlier.
    const double bound = runtime.GameTime() + effect.Main.Duration + effect.Main.StartLifetime;
    return [&runtime, effect = &effect, life = std::move(life), bound]
    {
        return !IsPlaying(life, effect) || runtime.GameTime() >= bound;
    };
}

} // namespace

Engine::RoutineHost& RoutineHostOf(Engine::GameObject& object)
{
    if (auto* host = object.GetComponent<Engine::RoutineHost>())
        return *host;
    return object.AddComponent<Engine::RoutineHost>();
}

void ReturnOrDestroy(Engine::GameObject& object, Boot::Services::PoolObject* poolEntry)
{
    if (poolEntry != nullptr)
        Core::Singleton<Boot::Services::IPoolingManager>::Require().ReturnPooledObject(*poolEntry);
    else
        object.GetRuntime().Destroy(object);
}

void RiftRescueDestroyAfterTime::DoDestroy()
{
    if (IsRemoving())
        return;
    // The routine is entered twice: the first pass sets waited and asks for the delay, the second
    // does the removal. The id kept in m_removal makes IsRemoving true in between.
    m_removal = RoutineHostOf(Owner()).StartRoutine(
        [this, waited = false]() mutable
        {
            if (!waited)
            {
                waited = true;
                return Engine::RoutineWait::ForSeconds(_destroyAfterTime);
            }
            // Cleared before the object is handed back: a pooled object can be used again, and a
            // stale id would make its next DoDestroy return at once.
            m_removal = Engine::RoutineHost::kRefused;
            // A pooled copy made by cloning carries no link to its own pool entry: it is the object's.
            if (_pooledObject == nullptr)
                _pooledObject = Owner().GetComponent<Boot::Services::PoolObject>();
            ReturnOrDestroy(Owner(), _pooledObject);
            return Engine::RoutineWait::Finish();
        },
        [this] { m_removal = Engine::RoutineHost::kRefused; });
}

std::shared_ptr<Engine::Component> RiftRescueDestroyAfterTime::Clone() const
{
    auto copy = std::make_shared<RiftRescueDestroyAfterTime>();
    // Only the delay is carried over. The pool entry and a running removal belong to the original
    // object, so the copy starts with neither and looks up its own entry when it is removed.
    copy->_destroyAfterTime = _destroyAfterTime;
    return copy;
}

void RiftRescueDestroyAfterVFX::DoDestroy()
{
    const Engine::Object* asset = !_particleId.empty()
                                      ? Core::Singleton<IRiftRescueManager>::Require().GetEnvironmentAsset(_particleId)
                                      : nullptr;
    // The asset map holds loaded objects or object templates; a copy of either plays here.
    Engine::GameObject* made = nullptr;
    if (const auto* objectTemplate = dynamic_cast<const Engine::ObjectTemplate*>(asset))
        made = &objectTemplate->Instantiate(GetRuntime(), &Owner().GetTransform());
    else if (const auto* original = dynamic_cast<const Engine::GameObject*>(asset))
        made = &Engine::ObjectCloner::Clone(GetRuntime(), *original, &Owner().GetTransform());
    if (made == nullptr)
    {
        HandleDestroy();
        return;
    }
    Engine::GameObject& copy = *made;
    // Switched on before the search below, which skips inactive objects.
    copy.SetActive(true);
    const Engine::ParticleSystem* effect =
        copy.GetComponentInChildren<Engine::ParticleSystem>(Engine::IncludeInactive::No);
    if (effect == nullptr)
    {
        // There is no effect to wait for, so the copy is destroyed before the owner goes; a pooled
        // owner would otherwise keep it as a child.
        GetRuntime().Destroy(copy);
        HandleDestroy();
        return;
    }
    // The spent effect goes with the object: a pooled projectile would otherwise gather one copy per miss.
    RoutineHostOf(Owner()).StartRoutine(
        [this, over = EffectOver(GetRuntime(), *effect, copy.LifeToken()), spent = &copy, life = copy.LifeToken()]
        {
            if (!over())
                return Engine::RoutineWait::Until(over);
            // The copy may have been destroyed from elsewhere during the wait; the token tells,
            // and spent is then left alone.
            if (!life.expired())
                GetRuntime().Destroy(*spent);
            HandleDestroy();
            return Engine::RoutineWait::Finish();
        });
}

void RiftRescueDestroyAfterVFX::HandleDestroy()
{
    if (_poolObject == nullptr)
        _poolObject = Owner().GetComponent<Boot::Services::PoolObject>();
    ReturnOrDestroy(Owner(), _poolObject);
}

std::shared_ptr<Engine::Component> RiftRescueDestroyAfterVFX::Clone() const
{
    auto copy = std::make_shared<RiftRescueDestroyAfterVFX>();
    copy->_particleId = _particleId;
    return copy;
}

void RiftRescueObstacleDestroyer::Awake()
{
    if (m_breakEffect == nullptr)
        return;
    auto& pools = Core::Singleton<Boot::Services::IPoolingManager>::Require();
    // Obstacles can share one break effect template, so the pool is made by whichever wakes first
    // and reused by the others.
    if (!pools.ContainsPoolType(*m_breakEffect))
        pools.CreatePoolType(*m_breakEffect, _vfxPoolSize);
}

void RiftRescueObstacleDestroyer::Start()
{
    m_renderers.clear();
    for (const auto* renderer : Owner().GetComponentsInChildren<Engine::RendererComponent>(Engine::IncludeInactive::No))
        m_renderers.push_back(&renderer->Owner());
}

void RiftRescueObstacleDestroyer::DoDestroy()
{
    if (IsRemoving())
        return;
    Boot::Services::PoolObject* effect = nullptr;
    if (m_breakEffect != nullptr)
        effect = Core::Singleton<Boot::Services::IPoolingManager>::Require().GetPooledObject(
            m_breakEffect->PoolTypeId(), -1.0f);
    Engine::ParticleSystem* particles = nullptr;
    std::weak_ptr<const void> effectLife;
    if (effect != nullptr)
    {
        Engine::GameObject& object = effect->Owner();
        object.SetActive(true);
        object.GetTransform().SetPositionAndRotation(Owner().GetTransform().Position(), Engine::Quaternion::Identity());
        effect->Init();
        particles = object.GetComponentInChildren<Engine::ParticleSystem>(Engine::IncludeInactive::No);
        effectLife = object.LifeToken();
    }
    // The obstacle's look goes at once; its object stays until the effect is over.
    for (Engine::GameObject* shown : m_renderers)
        if (shown != &Owner())
            shown->SetActive(false);
    if (particles != nullptr)
        particles->Play();
    // Stays empty when there are no particles, and the routine then goes straight on to switching
    // the obstacle off.
    std::function<bool()> over;
    if (particles != nullptr)
        over = EffectOver(GetRuntime(), *particles, effectLife);
    m_removal = RoutineHostOf(Owner()).StartRoutine(
        [this, effect, over, effectLife, waited = false]() mutable
        {
            if (!waited && over && !over())
            {
                waited = true;
                return Engine::RoutineWait::Until(over);
            }
            // The pool entry sits on the effect's object, so an expired token means there is
            // nothing left to give back.
            if (effect != nullptr && !effectLife.expired())
                Core::Singleton<Boot::Services::IPoolingManager>::Require().ReturnPooledObject(*effect);
            m_removal = Engine::RoutineHost::kRefused;
            Owner().SetActive(false);
            return Engine::RoutineWait::Finish();
        },
        [this] { m_removal = Engine::RoutineHost::kRefused; });
}

} // namespace Ruvadi::Activities::RiftRescue
