/*
 * Carries one shot from launch to clean-up through callbacks on the runtime's tween library.
 * MoveProjectile records the end points and starts a tween whose updates run FlightStep and whose
 * completion runs ImpactStep, which may schedule WaitAndCleanup. Awake and OnEnable have to come
 * first: they supply the life token that the callbacks test and the random offsets that the steps
 * add. SpawnEffect serves both launch and impact, and its writes to _isPooled and _glob are read
 * by the code that follows it. End points are held as TransformRef, so an object destroyed in
 * mid-flight reads as null.
 */
#include "animation/effects/Projectile.h"

#include "animation/effects/Glob.h"
#include "animation/events/PropInfo.h"
#include "boot/services/IPoolingManager.h"
#include "boot/services/PoolObject.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "engine/ObjectTemplate.h"
#include "engine/Quaternion.h"
#include "engine/RandomSource.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/tween/RuntimeTweens.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Ruvadi::Animation::Effects
{

namespace
{

const Core::LogGroup& Log()
{
    // A function-local static, so the group is created at the first call and not during static
    // initialisation.
    static const Core::LogGroup& s_log = Core::LogGroup::Create(Projectile::LOG_GROUP, Core::LogLevel::Error);
    return s_log;
}

// A half-width of 0.5 gives a value between -0.5 and 0.5. Zero returns early without taking a
// number from the generator, so an unused range does not shift the values the later draws receive.
float Draw(Engine::RandomSource& random, float halfWidth)
{
    if (halfWidth == 0.0f)
        return 0.0f;
    return random.Range(-halfWidth, halfWidth);
}

// Called after the effect is made active. An effect without a PoolObject, such as a plain template
// instance, is left as it is.
void StartPoolObject(Engine::GameObject& object)
{
    if (auto* poolObject = object.GetComponent<Boot::Services::PoolObject>())
        poolObject->Init();
}

bool Alive(const std::weak_ptr<const void>& life)
{
    return !life.expired();
}

} // namespace

// The pointer is dereferenced here to fetch the life token, so a non-null transform must still be
// alive at this moment; later it may die freely.
TransformRef::TransformRef(Engine::Transform* transform) : m_transform(transform)
{
    if (transform != nullptr)
        m_life = transform->Owner().LifeToken();
}

Engine::Transform* TransformRef::Get() const
{
    if (m_transform == nullptr)
        return nullptr;
    // The token is locked before m_transform is touched, because after the object's memory is gone
    // even asking for its owner would be invalid. The IsDestroyed test then covers an object
    // already marked destroyed whose token has not expired yet.
    const std::shared_ptr<const void> life = m_life.lock();
    if (life == nullptr || m_transform->Owner().IsDestroyed())
        return nullptr;
    return m_transform;
}

ProjectileEvent::ListenerId ProjectileEvent::AddListener(Listener listener)
{
    // Ids count up from 1 and are not reused after a removal, so an old id cannot remove a later
    // listener. The callable sits behind a shared pointer, which lets Invoke's snapshot keep it
    // alive even when a listener removes itself while running.
    const ListenerId id = m_nextId++;
    m_entries.push_back(Entry{id, std::make_shared<Listener>(std::move(listener))});
    return id;
}

bool ProjectileEvent::RemoveListener(ListenerId id)
{
    const auto found = std::find_if(m_entries.begin(), m_entries.end(), [id](const Entry& e) { return e.Id == id; });
    if (found == m_entries.end())
        return false;
    m_entries.erase(found);
    return true;
}

void ProjectileEvent::RemoveAllListeners()
{
    m_entries.clear();
}

std::size_t ProjectileEvent::Count() const
{
    return m_entries.size();
}

void ProjectileEvent::Invoke()
{
    // A copy of the ids: listeners may change the list while it is raised.
    std::vector<Entry> snapshot = m_entries;
    for (const Entry& entry : snapshot)
    {
        // The live list is searched again before each call: if listener A removes B, B is still in
        // the snapshot but is skipped. The cost grows with the square of the list length, which
        // matters for OnUpdate as it is raised at every flight step.
        const bool stillThere =
            std::any_of(m_entries.begin(), m_entries.end(), [&entry](const Entry& e) { return e.Id == entry.Id; });
        // An empty std::function would throw when called, so it is passed over.
        if (stillThere && *entry.Call)
            (*entry.Call)();
    }
}

// World placement is read before the parent changes and written back afterwards; read later, it
// could already be altered by the new parent. Scale is not restored.
void SetParentKeepWorld(Engine::Transform& transform, Engine::Transform* parent)
{
    const Engine::Vector3 position = transform.Position();
    const Engine::Quaternion rotation = transform.Rotation();
    transform.SetParent(parent);
    transform.SetPositionAndRotation(position, rotation);
}

void Projectile::Awake()
{
    // The flight callbacks and the clean-up compare against this token. While it is empty they
    // treat the object as gone and do nothing.
    m_life = Owner().LifeToken();
    // Every active transform under the projectile, itself included, activated again by the first flight step.
    _kids.clear();
    // The root is added without a test of its active state, unlike the children below.
    for (Engine::Transform* kid : std::vector<Engine::Transform*>{&Owner().GetTransform()})
        _kids.emplace_back(kid);
    std::vector<Engine::Transform*> pending(Owner().GetTransform().Children());
    while (!pending.empty())
    {
        Engine::Transform* kid = pending.front();
        pending.erase(pending.begin());
        // Skipping an inactive child also skips its whole subtree, since its children are never
        // queued. Parts switched off at this point therefore stay off when FlightStep activates
        // _kids.
        if (!kid->Owner().ActiveSelf())
            continue;
        _kids.emplace_back(kid);
        pending.insert(pending.end(), kid->Children().begin(), kid->Children().end());
    }
}

void Projectile::OnEnable()
{
    DrawRandomValues();
}

// Runs at each enabling, so a reused object gets a fresh path. Ranges and spreads changed
// afterwards have no effect until the next draw. The order of the draws decides which number of
// the random sequence each field receives.
void Projectile::DrawRandomValues()
{
    auto& random = GetRuntime().Extension<Engine::RandomSource>();
    _randomArc = Draw(random, _arcHeightRandomRange);
    _randomHorizontalArc = Draw(random, _arcHorizontalRandomRange);
    _randomFrequencyRange = Draw(random, _sineFrequencyRandomRange);
    const float targetX = Draw(random, _targetSpread);
    const float targetZ = Draw(random, _targetSpread);
    _targetOffset = {targetX, 0.0f, targetZ};
    const float sourceX = Draw(random, _sourceSpread);
    const float sourceZ = Draw(random, _sourceSpread);
    _sourceOffset = {sourceX, 0.0f, sourceZ};
}

void Projectile::OnDestroy()
{
    KillFlight();
}

// Dropping the handle as well as killing the tween makes a second call harmless, so both a
// relaunch and OnDestroy can use it whether or not a flight is running.
void Projectile::KillFlight()
{
    if (m_flight.IsActive())
        m_flight.Kill();
    m_flight = {};
    m_flying = false;
}

void Projectile::MoveProjectile(Engine::Transform& origin, Engine::Transform& target, float travelTime)
{
    // The old tween must go first, or two flights would move the same object and the earlier one
    // could trigger the impact of the new launch.
    KillFlight();
    _projectileFinished = false;
    if (_AttachProp && _propInstance != nullptr && !_propInstance->IsDestroyed())
        AttachProp(*_propInstance);

    _travelTime = travelTime;
    m_origin = TransformRef(&origin);
    m_target = TransformRef(&target);
    Engine::Transform& self = Owner().GetTransform();
    SetParentKeepWorld(self, nullptr);

    _initialOriginPos = origin.Position();
    _initialTargetPos = target.Position();
    // The projectile's own distance from the source at launch. FlightStep fades it out, so a
    // projectile that starts beside the source does not jump onto it.
    _initialLocalPos = self.Position() - _initialOriginPos;
    if (_lookAtTarget)
        self.SetRotation(Engine::Quaternion::LookRotation(_initialTargetPos - self.Position()));

    // The flight and its completion reach the projectile only while its object lives.
    const std::weak_ptr<const void> life = m_life;
    auto& tweens = GetRuntime().Extension<Engine::RuntimeTweens>().Library();
    m_flying = true;
    // A negative travel time is raised to zero. Both callbacks test the captured token before
    // using the captured this, which may dangle by then.
    m_flight = tweens
                   .ValueTo(0.0f, 1.0f, std::max(0.0f, travelTime),
                            [this, life](float t)
                            {
                                if (Alive(life) && !Owner().IsDestroyed())
                                    FlightStep(t);
                            })
                   .OnComplete(
                       [this, life]
                       {
                           if (Alive(life) && !Owner().IsDestroyed())
                               ImpactStep();
                       });

    OnLaunch.Invoke();
    // A listener may have destroyed the projectile. The local copy of the token is tested first
    // because members can no longer be read in that case.
    if (!Alive(life) || Owner().IsDestroyed())
        return;

    // A lifetime of zero or less suppresses the launch effect; the impact effect has no such
    // condition.
    if (_projectileLifeTime > 0.0f && !OnLaunchVFX.empty())
    {
        // Read again through the handle, not the origin parameter, because a listener of OnLaunch
        // may have destroyed the source.
        Engine::Transform* launchFrom = m_origin.Get();
        if (launchFrom == nullptr)
            return;
        if (Engine::GameObject* effect =
                SpawnEffect(LaunchVfx.get(), OnLaunchVFX, _projectileLifeTime, m_target.Get(), *launchFrom))
        {
            _childLaunchVfx = TransformRef(&effect->GetTransform());
            effect->SetActive(true);
            StartPoolObject(*effect);
        }
    }
}

void Projectile::FlightStep(float t)
{
    // Nothing is activated at t = 0. From the first later step on, every step switches the
    // collected objects on again, so one of them deactivated in flight comes back.
    if (t > 0.0f)
    {
        for (const TransformRef& kid : _kids)
            if (Engine::Transform* live = kid.Get())
                live->Owner().SetActive(true);
    }
    const float c = std::clamp(t, 0.0f, 1.0f);
    Engine::Transform* target = m_target.Get();
    Engine::Transform* origin = m_origin.Get();

    // A target destroyed in flight holds its last known place.
    _spreadTargetPosition = (target != nullptr ? target->Position() : _initialTargetPos) + _targetOffset;
    _spreadInitialTargetPosition = _initialTargetPos + _targetOffset;
    _spreadInitialSourcePosition = _initialOriginPos + _sourceOffset;

    // With a frequency of 1 the sine is 0 at t = 0, 1 at t = 0.5 and 0 again at t = 1: a single
    // arc. A frequency of 2 peaks at t = 0.25 and dips to -1 at t = 0.75. Only a whole-number sum
    // of frequency and random part brings the offset back to zero at the end.
    const float s = std::sin((_sineFrequency + _randomFrequencyRange) * std::numbers::pi_v<float> * t);
    _verticalPostion = (_arcHeight + _randomArc) * s;
    _horizontalPostion = (_arcHorizontal + _randomHorizontalArc) * s;

    // Following the source uses its bare position, without the source spread; the spread applies
    // only to a fixed start. A followed source that is gone falls back to its position at launch.
    const Engine::Vector3 start = _motionFollowsStart && origin != nullptr ? origin->Position()
                                  : _motionFollowsStart                    ? _initialOriginPos
                                                                           : _spreadInitialSourcePosition;
    const Engine::Vector3 end = _motionFollowsEnd ? _spreadTargetPosition : _spreadInitialTargetPosition;
    // Example along X with no spread or arc: source at 0, projectile launched from 1, target at
    // 10. At c = 0 the result is 1, at c = 0.5 it is 5 + 0.5 = 5.5, and at c = 1 it is 10.
    Engine::Vector3 position = start + (end - start) * c + _initialLocalPos * (1.0f - c);
    position.x += _horizontalPostion;
    position.y += _verticalPostion;
    Engine::Transform& self = Owner().GetTransform();
    self.SetPositionAndRotation(position, self.Rotation());

    OnUpdate.Invoke();
}

void Projectile::ImpactStep()
{
    if (_projectileFinished)
        return;
    m_flying = false;
    m_flight = {};
    Engine::Transform* target = m_target.Get();
    Engine::Transform& self = Owner().GetTransform();
    if (_attachToTarget && target != nullptr)
        SetParentKeepWorld(self, target);

    Engine::Transform* attachPoint = _propAttachpointTransform.Get();
    if (attachPoint != nullptr && _propInstance != nullptr && !_propInstance->IsDestroyed() && _AttachProp)
    {
        // Within a chain the prop is unparented where it is, so it stops following this
        // projectile; only the last shot hands it back.
        if (_isEndOfChain)
            ReturnPropToAttachPoint(*_propInstance, *attachPoint);
        else
            SetParentKeepWorld(_propInstance->Owner().GetTransform(), nullptr);
    }

    if (!OnImpactVFX.empty() && !_isLastTargetTheSource && target != nullptr)
    {
        if (Engine::GameObject* effect =
                SpawnEffect(ImpactVfx.get(), OnImpactVFX, _projectileLifeTime, target, *target))
        {
            Engine::Transform& effectTransform = effect->GetTransform();
            _childImpactVfx = TransformRef(&effectTransform);
            // SpawnEffect places the effect on the target itself; adding the offset moves it to
            // the spread point. With the target at x = 10 and an offset of 0.3, it appears at
            // 10.3.
            effectTransform.SetPositionAndRotation(effectTransform.Position() + _targetOffset,
                                                   effectTransform.Rotation());
            if (_glob != nullptr)
                _glob->SetTarget(*target);
            effect->SetActive(true);
            StartPoolObject(*effect);
        }
    }

    // Tested after the impact effect is spawned, because SpawnEffect can set this flag.
    if (!_isPooled)
        WaitAndCleanup();

    // Set before the listeners run: one of them may launch again, and MoveProjectile clears the
    // flag. Setting it afterwards would mark the new flight finished and its impact would be
    // ignored.
    _projectileFinished = true;
    OnImpact.Invoke();
}

void Projectile::WaitAndCleanup()
{
    // On the runtime's own tween library, which outlives the projectile: the clean-up finds it gone or not.
    const std::weak_ptr<const void> life = m_life;
    // Captured by value, so the clean-up follows the setting at impact, while _isPooled is read
    // anew when the delay ends.
    const bool attachToTarget = _attachToTarget;
    auto& tweens = GetRuntime().Extension<Engine::RuntimeTweens>().Library();
    tweens.DelayedCall(std::max(0.0f, _projectileLifeTime),
                       [this, life, attachToTarget]
                       {
                           if (!Alive(life) || Owner().IsDestroyed())
                               return;
                           if (attachToTarget)
                               SetParentKeepWorld(Owner().GetTransform(), nullptr);
                           if (!_isPooled)
                               GetRuntime().Destroy(Owner());
                       });
}

void Projectile::AttachProp(Events::PropInfo& prop)
{
    Engine::Transform& propTransform = prop.Owner().GetTransform();
    propTransform.SetParent(&Owner().GetTransform());
    propTransform.LocalPosition = Engine::Vector3::Zero();
}

void Projectile::ReturnPropToAttachPoint(Events::PropInfo& prop, Engine::Transform& attachPoint)
{
    Engine::Transform& propTransform = prop.Owner().GetTransform();
    propTransform.SetParent(&attachPoint);
    propTransform.LocalPosition = Engine::Vector3::Zero();
    propTransform.SetRotation(attachPoint.Rotation());
}

Engine::GameObject* Projectile::SpawnEffect(const Engine::ObjectTemplate* effectTemplate, const std::string& assetGUID,
                                            float lifeTime, Engine::Transform* target, Engine::Transform& parent)
{
    Engine::GameObject* effect = nullptr;
    bool pooled = false;
    if (!assetGUID.empty())
    {
        if (auto* pools = Core::Singleton<Boot::Services::IPoolingManager>::Get()) // Get: no pools, the template
        {
            if (auto* poolObject = pools->GetPooledObject(assetGUID, lifeTime))
            {
                effect = &poolObject->Owner();
                pooled = true;
                _isPooled = true;
            }
        }
    }
    if (effect == nullptr && effectTemplate != nullptr)
        effect = &effectTemplate->Instantiate(GetRuntime());
    if (effect == nullptr)
        return nullptr;

    // Kept inactive while it is placed and turned; the caller activates it once its own
    // adjustments are done.
    effect->SetActive(false);
    Engine::Transform& transform = effect->GetTransform();
    transform.SetPositionAndRotation(parent.Position(), parent.Rotation());
    if (_lookAtTarget && target != nullptr)
        transform.SetRotation(Engine::Quaternion::LookRotation(target->Position() - transform.Position()));
    _glob = effect->GetComponent<Glob>();
    // The timed destruction applies only when neither the effect nor the projectile is pooled and
    // no Glob is present. The callback captures the runtime and the effect's own token instead of
    // this, so it still works after the projectile is gone.
    if (_glob == nullptr && !_isPooled && !pooled)
    {
        Log().Warning("Destroying particle {0} in {1} seconds", effect->Name(), lifeTime);
        const std::weak_ptr<const void> effectLife = effect->LifeToken();
        Engine::Runtime& runtime = GetRuntime();
        runtime.Extension<Engine::RuntimeTweens>().Library().DelayedCall(std::max(0.0f, lifeTime),
                                                                         [effect, effectLife, &runtime]
                                                                         {
                                                                             if (!effectLife.expired() &&
                                                                                 !effect->IsDestroyed())
                                                                                 runtime.Destroy(*effect);
                                                                         });
    }
    return effect;
}

// Copies settings only. Run-time state such as handles, _kids, the prop and the life token stays
// at its defaults, since it belongs to this object; the copy's own Awake and OnEnable fill in
// theirs. A new authored field has to be added here, or copies silently get its default.
std::shared_ptr<Engine::Component> Projectile::Clone() const
{
    auto copy = std::make_shared<Projectile>();
    copy->_reverseDirection = _reverseDirection;
    copy->_attachToTarget = _attachToTarget;
    copy->_travelTime = _travelTime;
    copy->_arcHeight = _arcHeight;
    copy->_arcHorizontal = _arcHorizontal;
    copy->_targetSpread = _targetSpread;
    copy->_sourceSpread = _sourceSpread;
    copy->_arcHeightRandomRange = _arcHeightRandomRange;
    copy->_arcHorizontalRandomRange = _arcHorizontalRandomRange;
    copy->_sineFrequency = _sineFrequency;
    copy->_sineFrequencyRandomRange = _sineFrequencyRandomRange;
    copy->_projectileLifeTime = _projectileLifeTime;
    copy->_moveOnAwake = _moveOnAwake;
    copy->_motionFollowsStart = _motionFollowsStart;
    copy->_motionFollowsEnd = _motionFollowsEnd;
    copy->_lookAtTarget = _lookAtTarget;
    copy->_isPooled = _isPooled;
    copy->_AttachProp = _AttachProp;
    copy->_isEndOfChain = _isEndOfChain;
    copy->_isLastTargetTheSource = _isLastTargetTheSource;
    // The copied lists share the same callables, so state captured in a listener is common to both
    // projectiles. Adding or removing a listener afterwards affects only one list.
    copy->OnLaunch = OnLaunch;
    copy->OnUpdate = OnUpdate;
    copy->OnImpact = OnImpact;
    copy->LaunchVfx = LaunchVfx;
    copy->OnLaunchVFX = OnLaunchVFX;
    copy->ImpactVfx = ImpactVfx;
    copy->OnImpactVFX = OnImpactVFX;
    return copy;
}

} // namespace Ruvadi::Animation::Effects
