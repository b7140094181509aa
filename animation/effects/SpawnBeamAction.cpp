/*
 * Turns one animation event into a flying beam. OnEvent finds the target context, makes a beam
 * from the pool or the template, places it, works out the two ends, hooks the nested actions to
 * the head's and tail's events, starts the head and schedules the tail. Everything that runs after
 * OnEvent has returned reaches its objects through weak references or life tokens, because the
 * models and the beam can go at any time in between. Since the action is shared, the state of an
 * event lives in locals and in the BeamEventCalls its listeners share.
 */
#include "animation/effects/SpawnBeamAction.h"

#include "animation/effects/Beam.h"
#include "animation/events/IAnimEventContextList.h"
#include "animation/events/ProjectileTargetContext.h"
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
#include "engine/Quaternion.h"
#include "engine/RandomSource.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/WeakRef.h"
#include "engine/tween/RuntimeTweens.h"
#include "engine/tween/TweenLibrary.h"

#include <random>

namespace Ruvadi::Animation::Effects
{
namespace
{

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create(SpawnBeamAction::LOG_GROUP, Core::LogLevel::Error);
    return s_log;
}

// What the nested actions of one event need, shared by the four listeners of its beam.
struct BeamEventCalls
{
    TransformRef Source;
    // A bare pointer that does not keep the list alive; go through LiveContext, which tests the
    // life token first.
    Events::IAnimEventContextList* Context = nullptr;
    std::weak_ptr<const void> ContextLife; // of the model that carries the list, when it is a component
    bool ContextTracked = false;
    Engine::WeakRef<Events::ProjectileTargetContext> TargetContext;
    std::shared_ptr<const Engine::FiredAnimationEvent> Event;
    Avatar::Mesh::AttachPoint DefaultAttach = Avatar::Mesh::AttachPoint::_Use_Default;

    // Gives null once the tracked model is gone, and nested actions then run without a context
    // list. An untracked list is returned unchecked, so its owner has to keep it alive until the
    // beam's last event.
    [[nodiscard]] Events::IAnimEventContextList* LiveContext() const
    {
        if (!ContextTracked)
            return Context;
        return ContextLife.expired() ? nullptr : Context;
    }
    // The target of the context as it is now; none once the context's model is gone.
    [[nodiscard]] Engine::Transform* LiveTarget() const
    {
        const Events::ProjectileTargetContext* context = TargetContext.Get();
        return context != nullptr ? context->Target() : nullptr;
    }
};

} // namespace

// Empty when the template is missing or destroyed or carries no PoolObject; CreateBeam takes an
// empty type as a reason not to ask the pools.
std::string SpawnBeamAction::PoolTypeId() const
{
    if (_beamToSpawn == nullptr || _beamToSpawn->IsDestroyed())
        return {};
    const auto* poolObject = _beamToSpawn->GetComponent<Boot::Services::PoolObject>();
    return poolObject != nullptr ? poolObject->PoolTypeId() : std::string();
}

// Tries the pool first when _isPooled is set and falls back to a template instance when there is
// no pool manager, no pool type or no pooled object. A caller tests the beam alone, since the two
// results are either both set or both null.
std::pair<Avatar::Mesh::IAttachable*, Beam*> SpawnBeamAction::CreateBeam() const
{
    Engine::GameObject* made = nullptr;
    Beam* beam = nullptr;
    if (_isPooled)
    {
        auto* pools = Core::Singleton<Boot::Services::IPoolingManager>::Get(); // Get: a run without pools
        const std::string poolType = PoolTypeId();
        if (pools != nullptr && !poolType.empty())
            if (auto* poolObject = pools->GetPooledObject(poolType, -1.0f))
            {
                made = &poolObject->Owner();
                beam = made->GetComponent<Beam>();
                // Set before Init and activation, so that both find this event's lifetime and not
                // one left from an earlier use. With the default times it is 1 + 1 + 1 = 3
                // seconds, counted to cover the head, the wait and the tail.
                if (beam != nullptr)
                    beam->LifeTime = _headTravelTime + _tailTravelTime + _delayBeforeTailTravel;
                poolObject->Init();
                made->SetActive(true);
            }
        if (made == nullptr)
            Log().Warning("Beam {0} is not pooled", poolType);
    }
    if (made == nullptr && _beamToSpawn != nullptr && !_beamToSpawn->IsDestroyed())
    {
        made = InstanceOf(*_beamToSpawn);
        // A template held out of the scene is inactive; its beams fly.
        if (made != nullptr)
            made->SetActive(true);
        beam = made != nullptr ? made->GetComponent<Beam>() : nullptr;
    }
    if (made == nullptr)
        return {nullptr, nullptr};
    // Reached by pooled objects and template instances alike: without a Beam there is nothing
    // OnEvent could move.
    if (beam == nullptr)
    {
        Log().Error("{0} has no beam component", made->Name());
        return {nullptr, nullptr};
    }
    return {&Events::VFXAttachable::WithNewId(*made), beam};
}

Beam* SpawnBeamAction::LastBeam() const
{
    Engine::Transform* beam = m_lastBeam.Get();
    return beam != nullptr ? beam->Owner().GetComponent<Beam>() : nullptr;
}

void SpawnBeamAction::OnEvent(Engine::Transform* src, Events::IAnimEventContextList* ctx,
                              const Engine::FiredAnimationEvent* e, Avatar::Mesh::AttachPoint defaultAttach) const
{
    if (src == nullptr)
        return;
    // Cleared before the first step that can fail, so LastBeam gives null after an event that made
    // no beam instead of the beam of an earlier one.
    m_lastBeam = {};
    // Asked for before a beam is made, so an event without a target context takes nothing from the
    // pool.
    auto* targetContext = TargetContextOf(*src, ctx, Log());
    if (targetContext == nullptr)
        return;

    // StartOf may choose another source than the transform that raised the event. From here on src
    // is that source, for the log messages as well as for the launch actions.
    const Start spawnStart = StartOf(*src);
    src = spawnStart.Source;

    const auto [attachable, beam] = CreateBeam();
    if (beam == nullptr)
    {
        Log().Warning("'{0}' could not make a beam for '{1}'", ActionName(), src->Owner().Name());
        return;
    }
    m_lastBeam = TransformRef(&beam->Owner().GetTransform());

    Engine::Transform* start = &Place(spawnStart, *attachable, beam->Owner().GetTransform(), defaultAttach, Log());

    Engine::Transform* end = targetContext->Target();
    if (end == nullptr)
    {
        Log().Warning("Skipping '{0}' since target transform is missing", src->Owner().Name());
        return;
    }
    // A target with attach points is aimed at through the chosen one, and a null answer ends the
    // event below. A target without a provider is aimed at by its own transform.
    if (auto* aimProvider = end->Owner().GetComponent<Avatar::Mesh::IAttachPointProvider>())
        end = aimProvider->QueryTransformComponent(_attachPointToAimAt);
    if (end == nullptr)
    {
        Log().Warning("Skipping '{0}' since target transform is missing", src->Owner().Name());
        return;
    }

    // The world aim object is this event's own, held by its beam and destroyed with it.
    Engine::GameObject* worldSpaceGO = nullptr;
    // Replaces the target as the far end, though a missing target has already ended the event
    // above. The object begins at the beam's start and the offset below moves it: start (1, 2, 0)
    // with offset (0, 0, 5) aims at (1, 2, 5).
    if (_worldSpaceAim)
    {
        worldSpaceGO = &GetRuntime().CreateObject("BeamWorldSpaceAim");
        worldSpaceGO->GetTransform().SetPositionAndRotation(start->Position(), Engine::Quaternion::Identity());
        end = &worldSpaceGO->GetTransform();
    }

    Projectile* head = beam->Head.Get();
    Projectile* tail = beam->Tail.Get();
    // Shared by the listeners, so it lives as long as the last of them and not just until OnEvent
    // returns.
    auto calls = std::make_shared<BeamEventCalls>();
    calls->Source = TransformRef(src);
    calls->Context = ctx;
    // A context list that is a component dies with its model, so the model's life token is taken
    // along; any other list has no token to watch.
    if (auto* component = dynamic_cast<Engine::Component*>(ctx))
    {
        calls->ContextLife = component->Owner().LifeToken();
        calls->ContextTracked = true;
    }
    calls->TargetContext = Engine::MakeWeakRef(targetContext);
    // The listeners fire after the caller's event pointer may have ended, so they hold a kept
    // event.
    calls->Event = KeptEvent(e);
    calls->DefaultAttach = defaultAttach;
    // Makes a listener with its own copy of the action list, so a later change to the action's
    // fields does not reach a beam in flight. The source is resolved when the listener fires, and
    // nothing runs if it is gone.
    const auto atSource = [calls](const std::vector<std::shared_ptr<Events::IAnimEventAction>>& actions)
    {
        return [calls, actions]
        {
            if (Engine::Transform* from = calls->Source.Get())
                Events::IAnimEventAction::RunActions(actions, from, calls->LiveContext(), calls->Event.get(),
                                                     calls->DefaultAttach);
        };
    };
    // Runs the actions at the context's target at the time of impact, which can differ from the
    // end the beam flew to: with a world aim they still run on the target, not on the aim object.
    const auto atTarget = [calls](const std::vector<std::shared_ptr<Events::IAnimEventAction>>& actions)
    {
        return [calls, actions]
        {
            if (Engine::Transform* hit = calls->LiveTarget())
                Events::IAnimEventAction::RunActions(actions, hit, calls->LiveContext(), calls->Event.get(),
                                                     calls->DefaultAttach);
        };
    };
    // Hooked up before MoveBeamHead is called, so a launch raised from within that call is heard.
    // Either end may be missing, and its actions then do not run.
    if (head != nullptr)
    {
        beam->TrackListener(head->OnLaunch, head->OnLaunch.AddListener(atSource(ActionsToPerformOnHeadLaunch)));
        beam->TrackListener(head->OnImpact, head->OnImpact.AddListener(atTarget(ActionsToPerformOnHeadImpact)));
    }
    if (tail != nullptr)
    {
        beam->TrackListener(tail->OnLaunch, tail->OnLaunch.AddListener(atSource(ActionsToPerformOnTailLaunch)));
        beam->TrackListener(tail->OnImpact, tail->OnImpact.AddListener(atTarget(ActionsToPerformOnTailImpact)));
    }

    auto* flamethrower = dynamic_cast<Flamethrower*>(beam);
    end->SetPositionAndRotation(end->Position() + _targetPositionOffset, end->Rotation());

    Engine::Transform* flame = flamethrower != nullptr ? flamethrower->_flameThrower.Get() : nullptr;
    // Reversed, the beam flies from the target's end to the start. The flame goes under the end
    // the head leaves from, and the tail is put there at once because it stays put until its delay
    // is over.
    if (_reverseDirection)
    {
        if (flame != nullptr)
        {
            flame->SetParent(end);
            flame->LocalPosition = Engine::Vector3::Zero();
        }
        if (tail != nullptr)
        {
            Engine::Transform& tailTransform = tail->Owner().GetTransform();
            tailTransform.SetPositionAndRotation(end->Position(), tailTransform.Rotation());
        }
        beam->MoveBeamHead(*end, *start, _headTravelTime, worldSpaceGO);
    }
    else
    {
        if (flame != nullptr)
        {
            flame->SetParent(start);
            flame->LocalPosition = Engine::Vector3::Zero();
        }
        beam->MoveBeamHead(*start, *end, _headTravelTime, worldSpaceGO);
    }

    // The tail waits on the unscaled clock; the beam, its tail or an end may be gone when it is over.
    const TransformRef beamRef(&beam->Owner().GetTransform());
    const TransformRef startRef(start);
    const TransformRef endRef(end);
    const TransformRef worldRef(worldSpaceGO != nullptr ? &worldSpaceGO->GetTransform() : nullptr);
    // Copied into locals so that the delayed call captures no pointer to the action, which may be
    // changed or destroyed before the call runs.
    const bool reversed = _reverseDirection;
    const float tailTravelTime = _tailTravelTime;
    // The delay counts from this event, not from the head's arrival, and a negative one becomes 0.
    // With the default times the head lands after 1 second, when the tail leaves, and the tail
    // lands after 2.
    GetRuntime().Extension<Engine::RuntimeTweens>().Library().DelayedCall(
        std::max(0.0f, _delayBeforeTailTravel),
        [beamRef, startRef, endRef, worldRef, reversed, tailTravelTime]
        {
            Engine::Transform* beamTransform = beamRef.Get();
            Beam* live = beamTransform != nullptr ? beamTransform->Owner().GetComponent<Beam>() : nullptr;
            Engine::Transform* from = startRef.Get();
            Engine::Transform* to = endRef.Get();
            // The beam, its tail and both ends are required. The world aim object is not: it is
            // absent without _worldSpaceAim, and null is then passed on.
            if (live == nullptr || live->IsDestroyed() || live->Tail.Get() == nullptr || from == nullptr ||
                to == nullptr)
                return;
            Engine::Transform* world = worldRef.Get();
            Engine::GameObject* worldObject = world != nullptr ? &world->Owner() : nullptr;
            // Uses the direction captured at the event, so the tail follows the same way as its
            // head.
            if (reversed)
                live->MoveBeamTail(*to, *from, tailTravelTime, worldObject);
            else
                live->MoveBeamTail(*from, *to, tailTravelTime, worldObject);
        },
        Engine::TimeSource::Unscaled);
}

std::shared_ptr<Engine::Component> SpawnBeamAction::Clone() const
{
    // A field added to the action must be added here too, or copies fall back to its default. The
    // template pointer and the nested actions are shared with the original, while m_lastBeam is
    // left out, so a copy reports no beam until it has made one.
    auto copy = std::make_shared<SpawnBeamAction>();
    CopyTargetedFieldsTo(*copy);
    copy->_isPooled = _isPooled;
    copy->_reverseDirection = _reverseDirection;
    copy->_beamToSpawn = _beamToSpawn;
    copy->_attachPointToAimAt = _attachPointToAimAt;
    copy->_targetPositionOffset = _targetPositionOffset;
    copy->_worldSpaceAim = _worldSpaceAim;
    copy->_headTravelTime = _headTravelTime;
    copy->_tailTravelTime = _tailTravelTime;
    copy->_delayBeforeTailTravel = _delayBeforeTailTravel;
    copy->ActionsToPerformOnHeadImpact = ActionsToPerformOnHeadImpact;
    copy->ActionsToPerformOnHeadLaunch = ActionsToPerformOnHeadLaunch;
    copy->ActionsToPerformOnTailImpact = ActionsToPerformOnTailImpact;
    copy->ActionsToPerformOnTailLaunch = ActionsToPerformOnTailLaunch;
    return copy;
}

} // namespace Ruvadi::Animation::Effects
