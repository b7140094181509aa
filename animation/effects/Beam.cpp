/*
 * Drives beams whose line runs between two projectiles, from being enabled to going back to a pool
 * or being destroyed. Awake takes the owner's life token, OnEnable finds the ends and starts the
 * timers, and BeamUpdate checks the ends each frame and stretches the line. The derived beams
 * override the engine callbacks and reach the shared steps through BeamUpdate, BeamDestroy and
 * Beam::OnDisable, adding a flame or a joint chain on top. Delayed calls hold a weak copy of the
 * life token and test it before touching the beam, because a call can come due after the beam has
 * gone.
 */
#include "animation/effects/Beam.h"

#include "boot/services/IPoolingManager.h"
#include "boot/services/PoolObject.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "engine/Material.h"
#include "engine/Quaternion.h"
#include "engine/Runtime.h"
#include "engine/Shader.h"
#include "engine/Transform.h"
#include "engine/tween/Animator.h"
#include "engine/tween/ParticleSystem.h"
#include "engine/tween/RuntimeTweens.h"
#include "engine/tween/TweenLibrary.h"

#include <algorithm>

namespace Ruvadi::Animation::Effects
{
namespace
{

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("vfx.beam", Core::LogLevel::Info);
    return s_log;
}

Engine::TweenLibrary& Tweens(Engine::Component& component)
{
    return component.GetRuntime().Extension<Engine::RuntimeTweens>().Library();
}

// The handle is emptied even when its routine has already ended, so callers can assign a new
// routine or call this again without checking first.
void Kill(Engine::SequenceHandle& routine)
{
    if (routine.IsActive())
        routine.Kill();
    routine = {};
}

// The object jumps to the parent's origin. Where it must stay in place on screen, the code uses
// SetParentKeepWorld instead.
void PlaceUnder(Engine::Transform& transform, Engine::Transform* parent)
{
    transform.SetParent(parent);
    transform.LocalPosition = Engine::Vector3::Zero();
}

void TurnTowards(Engine::Transform& transform, Engine::Vector3 point)
{
    const Engine::Vector3 direction = point - transform.Position();
    // A point closer than about 1e-6 units (1e-12 squared) gives no usable direction, so the old
    // rotation stays.
    if (direction.SqrMagnitude() > 1e-12f)
        transform.SetRotation(Engine::Quaternion::LookRotation(direction));
}

// Every active transform under root, root included, parents before their children.
std::vector<Engine::Transform*> ActiveHierarchy(Engine::Transform& root)
{
    std::vector<Engine::Transform*> found;
    std::vector<Engine::Transform*> pending{&root};
    while (!pending.empty())
    {
        Engine::Transform* next = pending.back();
        pending.pop_back();
        // Skipping here also leaves out everything below an inactive object, since its children
        // are never pushed.
        if (!next->Owner().ActiveSelf())
            continue;
        found.push_back(next);
        const auto& children = next->Children();
        // The stack hands back the last entry first, so the children go in reversed to come out in
        // their own order: a root with children A (holding A1) and B gives root, A, A1, B.
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
    return found;
}

Engine::Transform& RootOf(Engine::Transform& transform)
{
    Engine::Transform* root = &transform;
    while (root->Parent() != nullptr)
        root = root->Parent();
    return *root;
}

} // namespace

void Beam::Awake()
{
    // Has to be set before OnEnable copies it into the first delayed call: an empty weak_ptr
    // counts as expired, and such a call would return without doing anything.
    m_life = Owner().LifeToken();
}

void Beam::Start()
{
    BeamStart();
}

// Remembers the first line material and its authored tiling, which StretchCompensation adds the
// length to. The derived beams replace Start without calling this, so their material stays null
// and StretchCompensation leaves at once. When either tiling property is absent, the start values
// keep what they had.
void Beam::BeamStart()
{
    _lineMaterial = nullptr;
    if (auto* line = Owner().GetComponent<Engine::LineRenderer>(); line != nullptr && !line->Materials.empty())
        _lineMaterial = line->Materials.front();
    if (_lineMaterial != nullptr && _lineMaterial->HasProperty(kCoreTile) && _lineMaterial->HasProperty(kHaloTile))
    {
        _coreTileStart = _lineMaterial->GetFloat(kCoreTile);
        _haloTileStart = _lineMaterial->GetFloat(kHaloTile);
    }
}

// An end that was set and is still alive is kept; only a missing one is looked up by its child
// name. This runs at each enable, so an end lost in between can be found again.
void Beam::ResolveEnds()
{
    for (auto [end, name] : {std::pair{&Head, kHeadName}, std::pair{&Tail, kTailName}})
        if (!end->IsAlive())
            if (Engine::Transform* child = Owner().GetTransform().Find(name))
                *end = Engine::MakeWeakRef(child->Owner().GetComponent<Projectile>());
}

void Beam::OnEnable()
{
    ResolveEnds();
    // The pool component is looked up on the topmost object, not on the beam's own, and is kept
    // while it lives, even if the beam is moved under another parent later.
    if (!_poolObject.IsAlive())
        _poolObject =
            Engine::MakeWeakRef(RootOf(Owner().GetTransform()).Owner().GetComponent<Boot::Services::PoolObject>());
    Projectile* head = Head.Get();
    Projectile* tail = Tail.Get();
    // With a LifeTime of 0 or less no timer starts: the ends get no lifetime from here, and the
    // beam stays until something else ends it.
    if (LifeTime > 0.0f)
    {
        const std::weak_ptr<const void> life = m_life;
        CleanUpAfterLifetime(LifeTime);
        if (head != nullptr)
            head->SetLifeTime(LifeTime);
        if (tail != nullptr)
            tail->SetLifeTime(LifeTime);
        // _isPooled must be set before the beam is enabled, or this call is scheduled and destroys
        // a beam meant for reuse. Its handle is not kept, so OnDisable does not cancel it; the
        // checks inside cover a beam that is already gone.
        if (!_isPooled)
            Tweens(*this).DelayedCall(LifeTime,
                                      [this, life]
                                      {
                                          if (!life.expired() && !Owner().IsDestroyed())
                                              GetRuntime().Destroy(Owner());
                                      });
    }
    if (_isPooled)
    {
        if (head != nullptr)
            head->_isPooled = true;
        if (tail != nullptr)
            tail->_isPooled = true;
    }
}

void Beam::CleanUpAfterLifetime(float lifetime)
{
    const std::weak_ptr<const void> life = m_life;
    Kill(m_cleanUp);
    m_cleanUp = Tweens(*this).DelayedCall(lifetime,
                                          [this, life]
                                          {
                                              if (life.expired() || IsDestroyed())
                                                  return;
                                              // Cleared before the clean-up runs, not after it. If
                                              // the clean-up leads to OnDisable, Kill then finds
                                              // no running routine, and if it leads to a new
                                              // start, the new handle is not wiped.
                                              m_cleanUp = {};
                                              CleanupHeadTail(Head.Get(), Tail.Get(), Owner().GetTransform());
                                          });
}

void Beam::OnDisable()
{
    Kill(m_cleanUp);
    RemoveEventListeners();
}

void Beam::Update()
{
    BeamUpdate();
}

// Can destroy the owner, so an override that goes on working after this call must check for that
// first, as Flamethrower::Update does.
void Beam::BeamUpdate()
{
    Projectile* head = Head.Get();
    Projectile* tail = Tail.Get();
    // A pooled beam may run without a tail and just skips the stretching; a beam that is not
    // pooled needs both ends. A missing head ends either kind.
    if (head == nullptr || (tail == nullptr && !_isPooled))
    {
        GetRuntime().Destroy(Owner());
        return;
    }
    if (tail != nullptr)
        StretchCompensation(*head, *tail, _compensationAdjustment);
}

void Beam::OnDestroy()
{
    BeamDestroy();
}

void Beam::BeamDestroy()
{
    Kill(m_cleanUp);
    // The listeners are dropped without being removed from their events, because the ends that own
    // those events are destroyed next.
    m_listeners.clear();
    // The ends are destroyed by name rather than left to go with the beam's children: they may
    // hang elsewhere by now, as when Tethervault::Start puts the tail under the source.
    for (Projectile* end : {Head.Get(), Tail.Get()})
        if (end != nullptr && !end->Owner().IsDestroyed())
            GetRuntime().Destroy(end->Owner());
    if (Engine::GameObject* endObject = EndObject())
        GetRuntime().Destroy(*endObject);
}

void Beam::MoveBeamHead(Engine::Transform& origin, Engine::Transform& target, float travelTime,
                        Engine::GameObject* endGO)
{
    if (Projectile* head = Head.Get())
        head->MoveProjectile(origin, target, travelTime);
    // Head and tail share the one aim object and the last call decides. Moving the tail with null
    // after moving the head with an object makes the beam forget that object, and it is then no
    // longer destroyed with the beam.
    SetEnd(endGO);
}

void Beam::MoveBeamTail(Engine::Transform& origin, Engine::Transform& target, float travelTime,
                        Engine::GameObject* endGO)
{
    if (Projectile* tail = Tail.Get())
        tail->MoveProjectile(origin, target, travelTime);
    SetEnd(endGO);
}

void Beam::SetEnd(Engine::GameObject* endGO)
{
    _endGO = endGO != nullptr ? TransformRef(&endGO->GetTransform()) : TransformRef();
}

Engine::GameObject* Beam::EndObject() const
{
    Engine::Transform* end = _endGO.Get();
    return end != nullptr ? &end->Owner() : nullptr;
}

// The ends come home first, so that a beam handed to its pool takes them along. Afterwards a
// pooled beam is returned, while for one that is not pooled this only writes a log line; its
// destruction is scheduled in OnEnable.
void Beam::CleanupHeadTail(Projectile* head, Projectile* tail, Engine::Transform& parent)
{
    for (Projectile* end : {head, tail})
        if (end != nullptr && !end->Owner().IsDestroyed())
            PlaceUnder(end->Owner().GetTransform(), &parent);
    if (Engine::GameObject* endObject = EndObject())
        GetRuntime().Destroy(*endObject);
    // Forgotten at once, so a later clean-up or BeamDestroy does not destroy the same object
    // again.
    _endGO = {};
    Boot::Services::PoolObject* poolObject = _poolObject.Get();
    if (_isPooled && poolObject != nullptr)
    {
        RemoveEventListeners();
        if (auto* pools = Core::Singleton<Boot::Services::IPoolingManager>::Get()) // Get: a run without pools
            pools->ReturnPooledObject(*poolObject);
        return;
    }
    Log().Info("_poolObject found is: {0}", poolObject != nullptr ? poolObject->Owner().Name() : std::string());
}

// Works on the start values, not on the current tiling, so the length does not pile up from frame
// to frame. With ends 4 apart, an adjustment of 0.5 and start tilings of 1 and 0, the length is 2
// and the tilings become 3 and 2.
void Beam::StretchCompensation(const Projectile& head, const Projectile& tail, float adjustment)
{
    if (_lineMaterial == nullptr || !_lineMaterial->HasProperty(kCoreTile) || !_lineMaterial->HasProperty(kHaloTile))
        return;
    _beamLength =
        Engine::Vector3::Distance(head.Owner().GetTransform().Position(), tail.Owner().GetTransform().Position()) *
        adjustment;
    _lineMaterial->SetFloat(kCoreTile, _beamLength + _coreTileStart);
    _lineMaterial->SetFloat(kHaloTile, _beamLength + _haloTileStart);
}

void Beam::TrackListener(ProjectileEvent& event, ProjectileEvent::ListenerId id)
{
    m_listeners.emplace_back(&event, id);
}

void Beam::RemoveEventListeners()
{
    // The events belong to the ends; an end destroyed before the beam took its lists with it.
    const auto listeners = std::move(m_listeners);
    // A moved-from vector is valid but its content is not specified, so it is emptied explicitly.
    m_listeners.clear();
    // The stored event pointer may be stale. It is only compared with the addresses of the living
    // ends' events and is followed only after a match.
    for (const auto& [event, id] : listeners)
        for (Projectile* end : {Head.Get(), Tail.Get()})
            if (end != nullptr && (event == &end->OnLaunch || event == &end->OnUpdate || event == &end->OnImpact))
                event->RemoveListener(id);
}

// Copies settings only. The ends, pool object, material, timers and listeners stay out, because
// they belong to one beam; the copy finds its own in OnEnable and BeamStart. A new setting has to
// be added here to reach the copies of all beam kinds.
void Beam::CopyBeamTo(Beam& copy) const
{
    copy._isPooled = _isPooled;
    copy.LifeTime = LifeTime;
    copy._coreTileStart = _coreTileStart;
    copy._haloTileStart = _haloTileStart;
    copy._matteTileStart = _matteTileStart;
    copy._compensationAdjustment = _compensationAdjustment;
    copy._beamLength = _beamLength;
}

std::shared_ptr<Engine::Component> Beam::Clone() const
{
    auto copy = std::make_shared<Beam>();
    CopyBeamTo(*copy);
    return copy;
}

// The flamethrower.

void Flamethrower::Start()
{
    // Read before Update begins to overwrite the multiplier. It is the fixed base of the scaling,
    // for the glow as well as the core.
    if (Engine::ParticleSystem* core = _core.Get())
        _initialPSSpeed = core->Main.StartSpeedMultiplier;
    const std::weak_ptr<const void> life = Life();
    Kill(m_shutOff);
    // The flame stops at its own time or at the end of the beam's life, whichever is earlier: a
    // LifeTime of 3 with a shut-off time of 1 gives 1 second, a LifeTime of 0.5 gives 0.5.
    // Negative values count as 0.
    m_shutOff = Tweens(*this).DelayedCall(std::max(0.0f, std::min(LifeTime, _flamethrowerShutOffTime)),
                                          [this, life]
                                          {
                                              if (life.expired() || IsDestroyed())
                                                  return;
                                              m_shutOff = {};
                                              FlamethrowerShutOff();
                                          });
}

void Flamethrower::FlamethrowerShutOff()
{
    for (Engine::ParticleSystem* system : {_core.Get(), _glow.Get()})
        if (system != nullptr)
            system->Stop();
    // Keeps the world pose, so the flame does not jump when its parent changes.
    if (Engine::Transform* flame = _flameThrower.Get())
        SetParentKeepWorld(*flame, &Owner().GetTransform());
}

void Flamethrower::Update()
{
    BeamUpdate();
    // BeamUpdate may just have destroyed the beam, and nothing below should run then.
    if (IsDestroyed() || Owner().IsDestroyed())
        return;
    Engine::Transform* flame = _flameThrower.Get();
    Projectile* head = Head.Get();
    Projectile* tail = Tail.Get();
    if (flame == nullptr || head == nullptr)
        return;
    TurnTowards(*flame, head->Owner().GetTransform().Position());
    if (tail == nullptr)
        return;
    const float distance =
        Engine::Vector3::Distance(head->Owner().GetTransform().Position(), tail->Owner().GetTransform().Position());
    // With ends 5 apart, a base speed of 2 and an adjustment of 0.5, both emitters get 5; when the
    // ends meet, they get 0.
    for (Engine::ParticleSystem* system : {_core.Get(), _glow.Get()})
        if (system != nullptr)
            system->Main.StartSpeedMultiplier = distance * _initialPSSpeed * _speedAdjust;
}

void Flamethrower::OnDisable()
{
    // The beam's own timer is handled by the base call, so each class kills only the routines it
    // started.
    Kill(m_shutOff);
    Beam::OnDisable();
}

std::shared_ptr<Engine::Component> Flamethrower::Clone() const
{
    auto copy = std::make_shared<Flamethrower>();
    CopyBeamTo(*copy);
    copy->_flamethrowerShutOffTime = _flamethrowerShutOffTime;
    copy->_speedAdjust = _speedAdjust;
    return copy;
}

// The tether.

void Tethervault::Start()
{
    // Needs a head that has already been launched: without a target, everything after the clip
    // set-up is skipped and no joints are collected. The steps build on each other: the chain
    // joints are listed first, then the character's, then both are paired by name.
    if (webClip != nullptr)
        if (auto* animator = Owner().GetComponentInChildren<Engine::Animator>(Engine::IncludeInactive::No))
        {
            animator->SetOverrideClip(std::string(defaultClipName), webClip);
            animator->Play(kWebState);
            m_webAnimator = Engine::MakeWeakRef(animator);
        }
    Projectile* head = Head.Get();
    if (head == nullptr || head->Target() == nullptr)
        return;
    m_characterJointList.clear();
    m_source = TransformRef(head->Origin());
    m_travelTime = head->_travelTime;

    Engine::Transform* source = m_source.Get();
    Projectile* tail = Tail.Get();
    if (tail != nullptr && source != nullptr)
        PlaceUnder(tail->Owner().GetTransform(), source);
    if (Engine::Transform* vaulter = m_tetherVaulter.Get())
    {
        if (tail != nullptr)
            PlaceUnder(*vaulter, &tail->Owner().GetTransform());
        // Nearly invisible until LateUpdate stretches it along its forward axis.
        vaulter->LocalScale = Engine::Vector3(0.01f, 0.01f, 0.01f);
        // A list that is already filled is kept. The walk starts at the vaulter itself, so the
        // vaulter is the first entry and ReleaseJoints moves it too.
        if (m_tethervaultJointList.empty())
            for (Engine::Transform* joint : ActiveHierarchy(*vaulter))
                m_tethervaultJointList.emplace_back(joint);
    }

    if (attachWebHeadToJoints)
    {
        Engine::Transform& hitRoot = RootOf(*head->Target());
        // The search starts at the top of the hit object's hierarchy, since the target may be any
        // transform inside the character.
        if (auto* animator = hitRoot.Owner().GetComponentInChildren<Engine::Animator>(Engine::IncludeInactive::No))
            for (Engine::Transform* joint : ActiveHierarchy(animator->Owner().GetTransform()))
                m_characterJointList.emplace_back(joint);
        m_matchedBoneList.clear();
        for (const TransformRef& character : m_characterJointList)
        {
            Engine::Transform* characterJoint = character.Get();
            if (characterJoint == nullptr)
                continue;
            // Names need not be unique: each equal pair is recorded, and when one chain joint
            // matches several character joints, the last pair decides where MatchJoints leaves it.
            for (const TransformRef& chain : m_tethervaultJointList)
                if (Engine::Transform* chainJoint = chain.Get();
                    chainJoint != nullptr && chainJoint->Owner().Name() == characterJoint->Owner().Name())
                    m_matchedBoneList.emplace_back(chain, character);
            // The web target is swapped for the character's transform of the same name.
            if (Engine::Transform* webTarget = m_webTarget.Get();
                webTarget != nullptr && webTarget->Owner().Name() == characterJoint->Owner().Name())
                m_webTarget = character;
        }
        // The pairs are ready now, but the joints move only when the head arrives.
        AttachWebJointsOnImpact();
        CleanUp(LifeTime);
    }
    else if (EndObject() != nullptr)
        CleanUp(LifeTime);
}

void Tethervault::AttachWebJointsOnImpact()
{
    const std::weak_ptr<const void> life = Life();
    Kill(m_impact);
    // The travel time was copied from the head in Start, so a later launch does not shift this
    // moment.
    m_impact = Tweens(*this).DelayedCall(std::max(0.0f, m_travelTime),
                                         [this, life]
                                         {
                                             if (life.expired() || IsDestroyed())
                                                 return;
                                             m_impact = {};
                                             MatchJoints(m_matchedBoneList);
                                         });
}

void Tethervault::MatchJoints(const std::vector<std::pair<TransformRef, TransformRef>>& pairs)
{
    for (const auto& [chain, character] : pairs)
    {
        Engine::Transform* chainJoint = chain.Get();
        Engine::Transform* characterJoint = character.Get();
        if (chainJoint != nullptr && characterJoint != nullptr)
            PlaceUnder(*chainJoint, characterJoint);
    }
}

void Tethervault::CleanUp(float lifetime)
{
    const std::weak_ptr<const void> life = Life();
    Kill(m_release);
    // A LifeTime of 2 releases the joints after 1.9 seconds, ahead of the beam's own clean-up at
    // 2, so they are off the character before the beam is returned or destroyed. The delay counts
    // from this call, the beam's from OnEnable.
    m_release = Tweens(*this).DelayedCall(std::max(0.0f, lifetime * 0.95f),
                                          [this, life]
                                          {
                                              if (life.expired() || IsDestroyed())
                                                  return;
                                              m_release = {};
                                              ReleaseJoints(true);
                                          });
}

// Each joint goes directly under the tether, so the nesting the chain had before is not rebuilt.
// The timed release keeps the world poses; OnDestroy passes false, as the joints are about to
// vanish anyway.
void Tethervault::ReleaseJoints(bool keepWorld)
{
    for (const TransformRef& chain : m_tethervaultJointList)
        if (Engine::Transform* joint = chain.Get())
        {
            if (keepWorld)
                SetParentKeepWorld(*joint, &Owner().GetTransform());
            else
                PlaceUnder(*joint, &Owner().GetTransform());
        }
}

void Tethervault::LateUpdate()
{
    Projectile* head = Head.Get();
    Engine::Transform* vaulter = m_tetherVaulter.Get();
    if (head == nullptr || vaulter == nullptr)
        return;
    const Engine::Vector3 headPosition = head->Owner().GetTransform().Position();
    TurnTowards(*vaulter, headPosition);
    Projectile* tail = Tail.Get();
    const float distance =
        tail != nullptr ? Engine::Vector3::Distance(headPosition, tail->Owner().GetTransform().Position()) : 0.0f;
    // Only the forward axis carries the length: ends 6 apart with an adjustment of 1 give (0.01,
    // 0.01, 6). Without a tail the length is 0.
    vaulter->LocalScale = Engine::Vector3(0.01f, 0.01f, distance * _compensationAdjustment);
}

void Tethervault::OnDisable()
{
    Kill(m_impact);
    Kill(m_release);
    Beam::OnDisable();
}

void Tethervault::OnDestroy()
{
    Kill(m_impact);
    Kill(m_release);
    // Must come before the tether is gone: joints still pinned to the character's bones would
    // otherwise stay behind in its skeleton.
    ReleaseJoints(false);
    BeamDestroy();
    if (Engine::Animator* animator = m_webAnimator.Get())
        animator->SetOverrideClip(std::string(defaultClipName), nullptr);
}

// The joint lists, pairs and travel time are left out, because Start works them out for the copy's
// own target.
std::shared_ptr<Engine::Component> Tethervault::Clone() const
{
    auto copy = std::make_shared<Tethervault>();
    CopyBeamTo(*copy);
    copy->webClip = webClip;
    copy->targetAttachPoints = targetAttachPoints;
    copy->attachWebHeadToJoints = attachWebHeadToJoints;
    return copy;
}

// The line between transforms.

void LineRendererBetweenTransforms::Awake()
{
    _lineRenderer = Engine::MakeWeakRef(Owner().GetComponent<Engine::LineRenderer>());
}

void LineRendererBetweenTransforms::Update()
{
    Engine::LineRenderer* line = _lineRenderer.Get();
    if (line == nullptr)
        return;
    // Counts the points written, not the entries read, so a vanished transform leaves no gap: A, a
    // gone one, C fill points 0 and 1. Points beyond the last one written keep their old
    // positions.
    int index = 0;
    for (const TransformRef& point : positionsToConnect)
    {
        Engine::Transform* transform = point.Get();
        if (transform == nullptr)
            continue;
        // Entries beyond the line's authored point count are ignored.
        if (index >= line->PositionCount())
            break;
        line->SetPosition(index++, transform->Position());
    }
}

std::shared_ptr<Engine::Component> LineRendererBetweenTransforms::Clone() const
{
    auto copy = std::make_shared<LineRendererBetweenTransforms>();
    copy->positionsToConnect = positionsToConnect;
    return copy;
}

// Null until OnEnable has found a pool component, and again once that component is gone.
Boot::Services::PoolObject* Beam::PoolObject() const
{
    return _poolObject.Get();
}

} // namespace Ruvadi::Animation::Effects
