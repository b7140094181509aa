/*
 * Turns one animation event into a projectile shot or a volley. OnEvent finds the target context,
 * makes and places a projectile, picks the source and the aim, adds listeners for the nested
 * actions and starts the flight. For chain targeting or more than one shot it then hands the
 * settings to a new MultiFire object. The listeners outlive OnEvent, so they share one
 * ShotCallbacks and test references and life tokens before they touch a model or the projectile. A
 * pooled projectile is used again, which is why its fields are reset and its listeners removed.
 */
#include "animation/effects/SpawnProjectileAction.h"

#include "animation/effects/MultiFire.h"
#include "animation/events/IAnimEventContextList.h"
#include "animation/events/ProjectileTargetContext.h"
#include "animation/events/PropInfo.h"
#include "animation/events/VFXAttachable.h"
#include "avatar/mesh/IAttachPointProvider.h"
#include "avatar/mesh/IAttachable.h"
#include "boot/services/IPoolingManager.h"
#include "boot/services/PoolObject.h"
#include "core/Guid.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "engine/AnimationEvent.h"
#include "engine/GameObject.h"
#include "engine/RandomSource.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"

#include <limits>
#include <random>

namespace Ruvadi::Animation::Effects
{

namespace
{

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log =
        Core::LogGroup::Create(SpawnProjectileAction::LOG_GROUP, Core::LogLevel::Error);
    return s_log;
}

// An object without a PoolObject is left as it is, so this can be called for pooled and unpooled
// projectiles alike.
void StartPoolObject(Engine::GameObject& object)
{
    if (auto* poolObject = object.GetComponent<Boot::Services::PoolObject>())
        poolObject->Init();
}

// The context list of the event while the model that carries it lives (a list that is no component is taken as
// it is).
class ContextRef
{
public:
    // A list that is a component is tracked by the life token of its owner. A null list fails the
    // cast, stays untracked and comes back from Get as null.
    explicit ContextRef(Events::IAnimEventContextList* list) : m_list(list)
    {
        if (auto* component = dynamic_cast<Engine::Component*>(list))
            m_life = component->Owner().LifeToken(), m_tracked = true;
    }
    [[nodiscard]] Events::IAnimEventContextList* Get() const
    {
        if (m_list == nullptr || !m_tracked)
            return m_list;
        // The token is tested first, because the cast reads the object and must not run once it is
        // gone. The second test covers an object that still exists but whose component is already
        // destroyed.
        if (m_life.expired() || dynamic_cast<Engine::Component*>(m_list)->IsDestroyed())
            return nullptr;
        return m_list;
    }

private:
    Events::IAnimEventContextList* m_list = nullptr;
    std::weak_ptr<const void> m_life;
    bool m_tracked = false;
};

// What the nested actions of one shot need, shared by its three callbacks.
struct ShotCallbacks
{
    std::vector<std::shared_ptr<Events::IAnimEventAction>> OnLaunch;
    std::vector<std::shared_ptr<Events::IAnimEventAction>> OnUpdate;
    std::vector<std::shared_ptr<Events::IAnimEventAction>> OnImpact;
    TransformRef Source;
    ContextRef Context{nullptr};
    std::shared_ptr<const Engine::FiredAnimationEvent> Event;
    Avatar::Mesh::AttachPoint DefaultAttach = Avatar::Mesh::AttachPoint::_Use_Default;
    // Handed to the impact actions as their default attach point, where the launch and update
    // actions get DefaultAttach.
    Avatar::Mesh::AttachPoint AimPoint = Avatar::Mesh::AttachPoint::Prop_Spine3;
    // The ids are known only after AddListener has returned, too late for the listener to capture
    // them by value. Kept here, they are read when the listener fires.
    ProjectileEvent::ListenerId LaunchId = 0;
    ProjectileEvent::ListenerId UpdateId = 0;
    ProjectileEvent::ListenerId ImpactId = 0;
};

// The prop under the source that sits at its attach point (within kPropSnapDistance), the nearest when several do.
Events::PropInfo* FindCarriedProp(Engine::Transform& src)
{
    // The parent of a prop is taken as its attach point, so a prop without a parent is passed
    // over, as are inactive ones. Of two props equally near, the first found stays, since a later
    // one must be strictly nearer.
    Events::PropInfo* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (Events::PropInfo* prop : src.Owner().GetComponentsInChildren<Events::PropInfo>(Engine::IncludeInactive::No))
    {
        Engine::Transform& propTransform = prop->Owner().GetTransform();
        Engine::Transform* attachPoint = propTransform.Parent();
        if (attachPoint == nullptr)
            continue;
        const float distance = Engine::Vector3::Distance(propTransform.Position(), attachPoint->Position());
        if (distance <= SpawnProjectileAction::kPropSnapDistance && distance < bestDistance)
        {
            best = prop;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace

// Asked once per event, and the answer also decides how a volley gets its projectiles. A run
// without a pool manager is quietly unpooled; a manager that does not know the type is worth a
// warning.
bool SpawnProjectileAction::IsPooled() const
{
    auto* pools = Core::Singleton<Boot::Services::IPoolingManager>::Get(); // Get: no pools means not pooled
    if (pools == nullptr)
        return false;
    if (pools->ContainsPoolType(_projectile))
        return true;
    Log().Warning("Projectile {0} is not pooled", _projectile);
    return false;
}

// Takes a pooled object when asked to and otherwise, or when the pool gives none, an instance of
// the template. Both results are null when there is no object or it has no Projectile, so a caller
// can test the projectile alone.
std::pair<Avatar::Mesh::IAttachable*, Projectile*> SpawnProjectileAction::CreateProjectile(bool pooled) const
{
    Engine::GameObject* made = nullptr;
    if (pooled)
    {
        if (auto* pools = Core::Singleton<Boot::Services::IPoolingManager>::Get()) // Get: checked by IsPooled
            if (auto* poolObject = pools->GetPooledObject(_projectile, -1.0f))
            {
                // A tenth of a second more than the flight, so the object is still there on
                // arrival: a travel time of 1 second gives a lifetime of 1.1.
                poolObject->SetLifetime(_travelTime + 0.1f);
                made = &poolObject->Owner();
            }
    }
    if (made == nullptr && _projectileToSpawn != nullptr && !_projectileToSpawn->IsDestroyed())
        made = InstanceOf(*_projectileToSpawn);
    if (made == nullptr)
        return {nullptr, nullptr};
    made->GetTransform().LocalPosition = Engine::Vector3::Zero();

    auto* projectile = made->GetComponent<Projectile>();
    if (projectile == nullptr)
    {
        Log().Error("{0} has no projectile component", made->Name());
        return {nullptr, nullptr};
    }
    // The flight shape is written for each shot, before MoveProjectile is called, so a pooled
    // projectile does not fly with the arc or spread of its last user.
    projectile->_arcHeight = _arcHeight;
    projectile->_arcHorizontal = _arcHorizontal;
    projectile->_targetSpread = _targetSpread;
    projectile->_sourceSpread = _sourceSpread;
    projectile->_arcHeightRandomRange = _arcHeightRandomRange;
    projectile->_arcHorizontalRandomRange = _arcHorizontalRandomRange;
    projectile->_sineFrequency = _sineFrequency;
    projectile->_sineFrequencyRandomRange = _sineFrequencyRandomRange;
    projectile->_reverseDirection = _reverseDirection;
    // Values a pooled copy kept from an earlier shot do not carry over.
    projectile->_AttachProp = false;
    projectile->_propInstance = nullptr;
    projectile->_propAttachpointTransform = {};
    projectile->_isEndOfChain = false;
    projectile->_isLastTargetTheSource = false;
    if (pooled)
        projectile->_isPooled = true;

    return {&Events::VFXAttachable::WithNewId(*made), projectile};
}

MultiFire* SpawnProjectileAction::LastVolley() const
{
    Engine::Transform* volley = m_lastVolley.Get();
    return volley != nullptr ? volley->Owner().GetComponent<MultiFire>() : nullptr;
}

void SpawnProjectileAction::OnEvent(Engine::Transform* src, Events::IAnimEventContextList* ctx,
                                    const Engine::FiredAnimationEvent* e, Avatar::Mesh::AttachPoint defaultAttach) const
{
    // Without a source there is no place to start from, so the event is dropped without a message.
    if (src == nullptr)
        return;
    // What this event decides stays in its locals: the action is shared by every model of its template.
    int shots = _multiFiredInstances;
    float interval = _multiFireInterval;
    // A shot that returns takes two flights, the second starting as the first arrives: a travel
    // time of 0.5 seconds gives 2 shots 0.5 seconds apart, whatever the configured count and
    // interval. Chain targeting keeps the configured values.
    if (_returnToSource && !_isChainTargeting)
    {
        shots = 2;
        interval = _travelTime;
    }

    // Comes before CreateProjectile, so an event without a target context uses up no projectile.
    auto* targetContext = TargetContextOf(*src, ctx, Log());
    if (targetContext == nullptr)
        return;
    const bool pooled = IsPooled();

    // From here on src is the source StartOf chose, for placing, the prop search and the launch
    // actions.
    const Start spawnStart = StartOf(*src);
    src = spawnStart.Source;

    const auto [attachable, projectile] = CreateProjectile(pooled);
    if (projectile == nullptr)
    {
        Log().Warning("'{0}' could not make a projectile for '{1}'", ActionName(), src->Owner().Name());
        return;
    }
    Engine::GameObject& projectileObject = projectile->Owner();
    // Switched off while it is placed and on again afterwards, so whatever runs on activation
    // finds the start pose. It also switches on an instance whose template is kept inactive.
    projectileObject.SetActive(false);
    Engine::Transform* source = &Place(spawnStart, *attachable, projectileObject.GetTransform(), defaultAttach, Log());
    projectileObject.SetActive(true);
    // With an attach point provider the object that was attached is the one started; without one
    // it is the projectile's own.
    StartPoolObject(spawnStart.Provider != nullptr ? attachable->AttachTransform().Owner() : projectileObject);

    Events::PropInfo* propInstance = nullptr;
    TransformRef propAttachPoint;
    bool endOfChain = false;
    // A carried prop moves the start of the flight to its attach point. A single shot or plain
    // volley gives the prop to this projectile, while chain targeting leaves it to the volley set
    // up below. When no prop is near enough, the shot goes on from the source that Place gave.
    if (_AttachProp)
        if (Events::PropInfo* prop = FindCarriedProp(*src))
        {
            propInstance = prop;
            propAttachPoint = TransformRef(prop->Owner().GetTransform().Parent());
            source = prop->Owner().GetTransform().Parent();
            if (!_isChainTargeting)
            {
                projectile->_propInstance = prop;
                projectile->_propAttachpointTransform = propAttachPoint;
                projectile->_AttachProp = true;
                endOfChain = true;
                projectile->_isEndOfChain = true;
            }
        }

    Engine::Transform* aim = targetContext->Target();
    if (aim == nullptr)
    {
        Log().Warning("Skipping '{0}' since target is missing", src->Owner().Name());
        return;
    }
    // An attach point the target does not have leaves the aim on the target's own transform, so
    // the shot still flies.
    if (auto* aimProvider = aim->Owner().GetComponent<Avatar::Mesh::IAttachPointProvider>())
        if (Engine::Transform* point = aimProvider->QueryTransformComponent(_attachPointToAimAt))
            aim = point;

    auto callbacks = std::make_shared<ShotCallbacks>();
    // The lists are copied, so a change to the action's fields while the projectile is in the air
    // does not change what this shot runs.
    callbacks->OnLaunch = ActionsToPerformOnLaunch;
    callbacks->OnUpdate = ActionsToPerformOnUpdate;
    callbacks->OnImpact = ActionsToPerformOnImpact;
    callbacks->Source = TransformRef(src);
    callbacks->Context = ContextRef(ctx);
    callbacks->Event = KeptEvent(e);
    callbacks->DefaultAttach = defaultAttach;
    callbacks->AimPoint = _attachPointToAimAt;
    // The bare context pointer below may be used only while this reference holds; the impact
    // listener tests it before each use.
    const TransformRef targetContextObject(&targetContext->Owner().GetTransform());
    auto* const contextComponent = targetContext;
    // The nested actions run inside the projectile's own events and may end it, so the listeners
    // test this token before they touch the projectile again.
    const std::weak_ptr<const void> projectileLife = projectileObject.LifeToken();
    Projectile* const shot = projectile;

    // Added before MoveProjectile is called, so a launch raised in that call is heard. The
    // listener removes itself after the first launch; otherwise a pooled projectile would run
    // these actions again for its next user.
    callbacks->LaunchId = projectile->OnLaunch.AddListener(
        [callbacks, shot, projectileLife]
        {
            if (Engine::Transform* from = callbacks->Source.Get())
                Events::IAnimEventAction::RunActions(callbacks->OnLaunch, from, callbacks->Context.Get(),
                                                     callbacks->Event.get(), callbacks->DefaultAttach);
            if (!projectileLife.expired())
                shot->OnLaunch.RemoveListener(callbacks->LaunchId);
        });
    // Runs at each update of the flight and does not remove itself; the impact listener takes it
    // off.
    callbacks->UpdateId = projectile->OnUpdate.AddListener(
        [callbacks]
        {
            if (Engine::Transform* from = callbacks->Source.Get())
                Events::IAnimEventAction::RunActions(callbacks->OnUpdate, from, callbacks->Context.Get(),
                                                     callbacks->Event.get(), callbacks->DefaultAttach);
        });
    // Ends the shot for this event: after the impact actions it removes itself and the update
    // listener, even when there was no target left to run the actions on.
    callbacks->ImpactId = projectile->OnImpact.AddListener(
        [callbacks, shot, projectileLife, targetContextObject, contextComponent]
        {
            // The target of the context as it is now; nothing when the context's model is gone.
            Engine::Transform* hit = targetContextObject ? contextComponent->Target() : nullptr;
            if (hit != nullptr)
                Events::IAnimEventAction::RunActions(callbacks->OnImpact, hit, callbacks->Context.Get(),
                                                     callbacks->Event.get(), callbacks->AimPoint);
            if (!projectileLife.expired())
            {
                shot->OnImpact.RemoveListener(callbacks->ImpactId);
                shot->OnUpdate.RemoveListener(callbacks->UpdateId);
            }
        });

    // The projectile is moved to the aim before it flies back to the source. It keeps its
    // rotation, as only the position is to change here.
    if (_reverseDirection)
    {
        Engine::Transform& self = projectileObject.GetTransform();
        self.SetPositionAndRotation(aim->Position(), self.Rotation());
        projectile->MoveProjectile(*aim, *source, _travelTime);
    }
    else
        projectile->MoveProjectile(*source, *aim, _travelTime);

    // Reached after the first projectile has been set moving. shots is the event's local count, so
    // a shot that returns takes this branch even with _multiFiredInstances at 1.
    if (_isChainTargeting || shots > 1)
    {
        // An unpooled first projectile gives way to the volley, which receives the template. A
        // pooled one is not destroyed, as it belongs to its pool. The token comes first because
        // the projectile may already have ended during MoveProjectile.
        if (!pooled && projectileLife.lock() != nullptr && !projectileObject.IsDestroyed())
            GetRuntime().Destroy(projectileObject);
        Engine::GameObject& volleyObject = GetRuntime().CreateObject("MultiFire");
        // Kept inactive until the fields below are filled, so that MultiFire does not start with
        // its defaults. A new field has to be set before the SetActive(true) at the end.
        volleyObject.SetActive(false);
        auto& volley = volleyObject.AddComponent<MultiFire>();
        endOfChain = true;
        volley._isPooled = pooled;
        volley._source = TransformRef(source);
        volley._target = TransformRef(aim);
        volley._isChainTargeting = _isChainTargeting;
        volley._travelTime = _travelTime;
        // The event's own count and interval, not the action's fields: for a shot that returns
        // these are 2 and the travel time.
        volley._multiFiredInstances = shots;
        volley._multiFireInterval = interval;
        volley._arcHeight = _arcHeight;
        volley._arcHorizontal = _arcHorizontal;
        volley._arcHeightRandomRange = _arcHeightRandomRange;
        volley._arcHorizontalRandomRange = _arcHorizontalRandomRange;
        volley._targetSpread = _targetSpread;
        volley._sourceSpread = _sourceSpread;
        volley._sineFrequency = _sineFrequency;
        volley._sineFrequencyRandomRange = _sineFrequencyRandomRange;
        // The volley gets one supply, either the pool type or the template, to match the _isPooled
        // set above.
        if (pooled)
            volley._poolObjectTypeId = _projectile;
        else
            volley.m_projectileTemplate = _projectileToSpawn;
        volley._targetList = _targetList;
        volley._reverseDirection = _reverseDirection;
        volley._returnToSource = _returnToSource;
        volley._lookAtTarget = _lookAtTarget;
        // Decided by the action's flag and not by whether a prop was found, so the volley can get
        // a null prop and an empty attach point.
        if (_AttachProp)
        {
            volley._propAttachpointTransform = propAttachPoint;
            volley._propInstance = propInstance;
            volley._propForwardDirection = _propForwardDirection;
            volley._propUpDirection = _propUpDirection;
            volley._AttachProp = true;
            volley._isEndOfChain = endOfChain;
        }
        m_lastVolley = TransformRef(&volleyObject.GetTransform());
        volleyObject.SetActive(true);
        return;
    }
    // A single shot clears the reference, so LastVolley does not give the volley of an earlier
    // event. An event that returned further up leaves it unchanged.
    m_lastVolley = {};
    StartPoolObject(projectileObject);
}

std::shared_ptr<Engine::Component> SpawnProjectileAction::Clone() const
{
    // Each authored field has to be listed here, or a copy falls back to its default. The nested
    // actions and the templates are shared with the original, and m_lastVolley is left out because
    // it belongs to the original's last event.
    auto copy = std::make_shared<SpawnProjectileAction>();
    CopyTargetedFieldsTo(*copy);
    copy->_targetList = _targetList;
    copy->_reverseDirection = _reverseDirection;
    copy->_isChainTargeting = _isChainTargeting;
    copy->_AttachProp = _AttachProp;
    copy->_returnToSource = _returnToSource;
    copy->_projectileToSpawn = _projectileToSpawn;
    copy->_projectile = _projectile;
    copy->_arcHeight = _arcHeight;
    copy->_arcHorizontal = _arcHorizontal;
    copy->_arcHeightRandomRange = _arcHeightRandomRange;
    copy->_arcHorizontalRandomRange = _arcHorizontalRandomRange;
    copy->_targetSpread = _targetSpread;
    copy->_sourceSpread = _sourceSpread;
    copy->_sineFrequency = _sineFrequency;
    copy->_sineFrequencyRandomRange = _sineFrequencyRandomRange;
    copy->_attachPointToAimAt = _attachPointToAimAt;
    copy->_travelTime = _travelTime;
    copy->ActionsToPerformOnImpact = ActionsToPerformOnImpact;
    copy->ActionsToPerformOnLaunch = ActionsToPerformOnLaunch;
    copy->ActionsToPerformOnUpdate = ActionsToPerformOnUpdate;
    copy->PerformImpactOnTarget = PerformImpactOnTarget;
    copy->_lookAtTarget = _lookAtTarget;
    copy->_propForwardDirection = _propForwardDirection;
    copy->_propUpDirection = _propUpDirection;
    copy->_multiFiredInstances = _multiFiredInstances;
    copy->_multiFireInterval = _multiFireInterval;
    return copy;
}

} // namespace Ruvadi::Animation::Effects
