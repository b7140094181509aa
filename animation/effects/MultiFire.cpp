/*
 * Fires a series of projectiles one interval apart and then destroys its own object. Start sets
 * the round count, and StartFiring picks the form (a chain along the target list, out and back, or
 * plain repeats) and sends the first shot; Update lets Advance count down the wait and fire the
 * rest. Shots go through FireProjectile, which takes a pooled object or clones the template,
 * passes on this component's settings and launches it. The forms share _reverseDirection, which
 * swaps the two ends of a shot.
 */
#include "animation/effects/MultiFire.h"

#include "animation/effects/ProjectileHelpers.h"
#include "animation/events/PropInfo.h"
#include "boot/services/IPoolingManager.h"
#include "boot/services/PoolObject.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/ObjectCloner.h"
#include "engine/Quaternion.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"

namespace Ruvadi::Animation::Effects
{

namespace
{

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create(MultiFire::LOG_GROUP, Core::LogLevel::Error);
    return s_log;
}

} // namespace

void MultiFire::Start()
{
    if (_poolObjectTypeId.empty() && m_projectileTemplate == nullptr)
    {
        Log().Warning("Trying to multifire, but have a null asset. Gameobject {0}", Owner().Name());
        // A count of 0 makes the next Update destroy the object without a shot.
        _roundCount = 0;
        return;
    }
    _roundCount = _multiFiredInstances;
    StartFiring(_multiFireInterval, _targetList, _source.Get(), _target.Get());
}

void MultiFire::StartFiring(float interval, const std::vector<TransformRef>& targetList, Engine::Transform* source,
                            Engine::Transform* target)
{
    _multiFireInterval = interval;
    if (&targetList != &_targetList)
        _targetList = targetList;
    m_running = true;
    m_waiting = false;
    if (_isChainTargeting)
    {
        m_form = Form::Chain;
        // The attach point becomes the last stop, so targets A and B give the shots source to A, A
        // to B and B to attach point. The first is fired here and Advance fires the others.
        if (_returnToSource)
            _targetList.push_back(_propAttachpointTransform);
        if (!_targetList.empty())
            FireProjectile(source, _targetList.front().Get(), false);
        m_chainIndex = 0;
        return;
    }
    m_form = _returnToSource ? Form::OutAndBack : Form::Repeat;
    if (_roundCount < 1)
        return;
    FireProjectile(source, target, false);
    if (m_form == Form::OutAndBack)
    {
        Log().Trace("source={0} & target={1}", source != nullptr ? source->Owner().Name() : std::string("none"),
                    target != nullptr ? target->Owner().Name() : std::string("none"));
        _reverseDirection = !_reverseDirection;
    }
    m_waiting = true;
    m_waitLeft = _multiFireInterval;
}

void MultiFire::Update()
{
    // This check covers chains as well: they never lower the count, but they need it to be at
    // least 1 to keep running.
    if (_roundCount < 1)
    {
        m_running = false;
        GetRuntime().Destroy(Owner());
        return;
    }
    if (m_running)
        Advance();
}

void MultiFire::Advance()
{
    const float dt = GetRuntime().DeltaTime();
    if (m_form == Form::Chain)
    {
        if (m_chainIndex >= _targetList.size())
        {
            m_running = false;
            GetRuntime().Destroy(Owner());
            return;
        }
        if (!m_waiting)
        {
            m_waiting = true;
            m_waitLeft = _multiFireInterval;
        }
        m_waitLeft -= dt;
        if (m_waitLeft > 0.0f)
            return;
        m_waiting = false;
        const std::size_t i = m_chainIndex;
        if (i + 1 < _targetList.size())
        {
            Engine::Transform* from = _targetList[i].Get();
            Engine::Transform* to = _targetList[i + 1].Get();
            // A stop that no longer exists drops both the shot towards it and the shot away from
            // it. The index still moves on, so the chain goes on from the next pair after the
            // usual wait.
            if (from != nullptr && to != nullptr)
                FireProjectile(from, to,
                               _targetList[i + 1].Is(_propAttachpointTransform.Get()) &&
                                   _propAttachpointTransform.Get() != nullptr);
        }
        ++m_chainIndex;
        return;
    }

    m_waitLeft -= dt;
    if (m_waitLeft > 0.0f)
        return;
    // The shot from StartFiring is part of the count: with 3 instances it fires the first, the
    // count drops to 2 and 1 for the next two, and reaching 0 ends the series after one more
    // interval.
    --_roundCount;
    if (_roundCount < 1)
    {
        m_waiting = false;
        return; // the next frame's check destroys the volley
    }
    // Both ends are looked up again each round. If one has gone, FireProjectile returns without a
    // shot, but the round is still used up.
    Engine::Transform* source = _source.Get();
    Engine::Transform* target = _target.Get();
    FireProjectile(source, target, false);
    if (m_form == Form::OutAndBack)
    {
        Log().Trace("source={0} & target={1}", source != nullptr ? source->Owner().Name() : std::string("none"),
                    target != nullptr ? target->Owner().Name() : std::string("none"));
        _reverseDirection = !_reverseDirection;
    }
    // The wait restarts in full and time overshot is dropped, so a frame longer than the interval
    // still fires a single shot.
    m_waitLeft = _multiFireInterval;
}

Projectile* MultiFire::FireProjectile(Engine::Transform* source, Engine::Transform* target, bool isLastTargetTheSource)
{
    if (source == nullptr || target == nullptr)
        return nullptr;
    Engine::GameObject* made = nullptr;
    Boot::Services::PoolObject* poolObject = nullptr;
    if (!_poolObjectTypeId.empty())
        if (auto* pools = Core::Singleton<Boot::Services::IPoolingManager>::Get()) // Get: no pools, the template
            poolObject = pools->GetPooledObject(_poolObjectTypeId, -1.0f);
    if (poolObject != nullptr)
        made = &poolObject->Owner();
    else if (m_projectileTemplate != nullptr)
    {
        // Not pooled: a projectile of its own for every shot (it destroys itself after its impact).
        made = &Engine::ObjectCloner::Clone(GetRuntime(), *m_projectileTemplate, nullptr);
        // Kept inactive until the position and settings below are in place, because enabling it
        // draws random values from those settings.
        made->SetActive(false);
    }
    else
    {
        Log().Error("Projectile {0} is `not pooled for multifire", _poolObjectTypeId);
        return nullptr;
    }
    auto* projectile = made->GetComponent<Projectile>();
    if (projectile == nullptr)
    {
        Log().Error("Projectile {0} has no projectile component", made->Name());
        if (poolObject == nullptr)
            GetRuntime().Destroy(*made);
        return nullptr;
    }

    // Only the launch ends are swapped here; callers pass source and target in the same order for
    // the way out and the way back.
    Engine::Transform& launchPoint = _reverseDirection ? *target : *source;
    Engine::Transform& otherEnd = _reverseDirection ? *source : *target;
    Engine::Transform& self = made->GetTransform();
    self.SetPositionAndRotation(launchPoint.Position(), self.Rotation());

    projectile->_reverseDirection = _reverseDirection;
    projectile->_arcHeight = _arcHeight;
    projectile->_arcHorizontal = _arcHorizontal;
    projectile->_arcHeightRandomRange = _arcHeightRandomRange;
    projectile->_arcHorizontalRandomRange = _arcHorizontalRandomRange;
    projectile->_sineFrequency = _sineFrequency;
    projectile->_sineFrequencyRandomRange = _sineFrequencyRandomRange;
    projectile->_targetSpread = _targetSpread;
    projectile->_sourceSpread = _sourceSpread;
    projectile->_propInstance = _propInstance;
    projectile->_propAttachpointTransform = _propAttachpointTransform;
    projectile->_AttachProp = _AttachProp;
    projectile->_isLastTargetTheSource = isLastTargetTheSource;
    projectile->_isEndOfChain = _isEndOfChain;
    projectile->_isPooled = poolObject != nullptr;
    // An object that is already active gets no new enable, so its random values are drawn
    // directly. Either way this must follow the copying of the ranges above.
    if (made->ActiveSelf())
        projectile->DrawRandomValues();
    else
        made->SetActive(true); // its enable draws the arc and spread values
    if (poolObject != nullptr)
        poolObject->Init();

    const Engine::Quaternion offset =
        ProjectileHelpers::CalculateRotationOffset(_propUpDirection, _propForwardDirection);
    projectile->MoveProjectile(launchPoint, otherEnd, _travelTime);
    // Turns the prop along the line of flight, so on a reversed shot it faces from the target back
    // to the source. The offset accounts for the prop's own up and forward directions.
    if (_lookAtTarget && _propInstance != nullptr && !_propInstance->IsDestroyed())
        _propInstance->Owner().GetTransform().SetRotation(
            Engine::Quaternion::LookRotation(otherEnd.Position() - launchPoint.Position()) * offset);
    ++m_shotsFired;
    return projectile;
}

} // namespace Ruvadi::Animation::Effects
