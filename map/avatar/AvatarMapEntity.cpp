/*
 * Puts one player's avatar on the map and runs it as a state machine: it follows the device fixes,
 * stands idle, or plays a sequence in which the avatar dissolves and a hero model appears and
 * walks to a target. Start builds the machine and wires the locomotor of the same object to the
 * animated navigation, while Initialize builds the model asynchronously and OnModelReady scales it
 * and hooks it up. The sequence runs Preload, Transform, MoveToMapEvent, End, each state setting
 * the next once its loads or playback report back. The states share the entity's _currentData,
 * where Preload leaves the hero, its animator and its clips, and OnTransitionEnded clears them.
 * Load callbacks check a weak reference to m_life, which OnDestroy resets.
 */
#include "map/avatar/AvatarMapEntity.h"

#include "animation/api/AnimatedNavigation.h"
#include "animation/api/CharacterTransformVisibility.h"
#include "animation/api/IAnimationComponents.h"
#include "animation/api/ICharacterTransformVisibilityFactory.h"
#include "avatar/api/EvtAvatarDataUpdated.h"
#include "avatar/api/IAvatarManager.h"
#include "avatar/mesh/IMeshAssembler.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/State.h"
#include "core/StaticCh.h"
#include "engine/AnimationClip.h"
#include "engine/GameObject.h"
#include "engine/Quaternion.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/tween/Animator.h"
#include "map/avatar/AvatarLocomotor.h"
#include "state/api/IPlayerManager.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <utility>
#include <vector>

namespace Ruvadi::Map::Avatar
{

namespace
{

using Ruvadi::Avatar::IAvatarManager;

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log =
        Core::LogGroup::Create(AvatarMapEntity::kLogGroup, Core::LogLevel::Trace, Core::LogStack::On);
    return s_log;
}

// The states trace their steps to a group of their own, apart from the entity's group, which Start
// also hands to the state machine.
const Core::LogGroup& StateLog()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("Avatar.Entity.State", Core::LogLevel::Trace);
    return s_log;
}

std::string OwnPlayerId()
{
    const auto* players = Core::Singleton<State::IPlayerManager>::Get(); // absent before login: no own id
    return players != nullptr ? players->PlayerId().value_or("") : std::string();
}

// Runs done once every one of count parts has reported.
std::shared_ptr<std::function<void()>> JoinOf(int count, std::function<void()> done)
{
    // The counter is shared because the returned function is not the only holder of the lambda's
    // state: each part keeps a copy of the outer pointer and must count down the same number. With
    // count 2 the first report leaves 1 and does nothing, the second reaches 0 and runs done. A
    // report too many goes to -1 and does not run it again.
    auto left = std::make_shared<int>(count);
    return std::make_shared<std::function<void()>>(
        [left, done = std::move(done)]
        {
            if (--*left == 0 && done)
                done();
        });
}

// The model's dissolve, added when missing; none without the effects library (the model then swaps at once).
Animation::CharacterTransformVisibility* DissolveOf(Engine::GameObject& object)
{
    if (auto* found = object.GetComponent<Animation::CharacterTransformVisibility>())
        return found;
    // Get: none in a boot without the animation library: nothing to hide
    const auto* factory = Core::Singleton<Animation::ICharacterTransformVisibilityFactory>::Get();
    return factory != nullptr ? &factory->GetOrAdd(object) : nullptr;
}

} // namespace

// --- States

class AvatarMapEntity::AvatarState : public Core::State<AvatarStateId>
{
public:
    // The base gives every hook an empty body, so a state overrides just the ones it needs. The
    // states are owned by the machine inside the entity's _currentData, so the reference to the
    // entity stays valid as long as the state does.
    AvatarState(AvatarStateId id, AvatarMapEntity& entity) : State(id), m_entity(entity) {}
    void Enter() override {}
    void Exit() override {}
    void Activate() override {}
    void Deactivate() override {}
    void Update(float /*deltaTime*/) override {}

protected:
    [[nodiscard]] AvatarMapEntity& Entity() const { return m_entity; }
    [[nodiscard]] Engine::Transform& AvatarEntityTransform() const { return m_entity.Owner().GetTransform(); }
    // Null when the object carries no AvatarLocomotor, so each user checks it first; the states
    // then still change, but nothing moves.
    [[nodiscard]] AvatarLocomotor* Motor() const { return m_entity._currentData.motor; }
    [[nodiscard]] AvatarEntityData& AvatarData() const { return m_entity._currentData; }
    [[nodiscard]] const AvatarSettings& AvatarsSettings() const { return m_entity._avatarSettings; }
    [[nodiscard]] float AvatarMapScale() const { return m_entity._avatarMapScale; }
    // A callback of a load that may come after the entity is gone.
    [[nodiscard]] std::weak_ptr<int> Life() const { return m_entity.m_life; }

private:
    AvatarMapEntity& m_entity;
};

// Following starts on Enter and on Activate, and stops on Exit and on Deactivate, so the locomotor
// is halted whichever way the machine leaves this state, and resumes whichever way it comes back.
class AvatarMapEntity::GPSUpdateState final : public AvatarState
{
public:
    explicit GPSUpdateState(AvatarMapEntity& entity) : AvatarState(AvatarStateId::GPSUpdate, entity) {}
    void Enter() override { Follow(); }
    void Exit() override { Stop(); }
    void Activate() override { Follow(); }
    void Deactivate() override { Stop(); }

private:
    void Follow() const
    {
        if (AvatarLocomotor* motor = Motor())
            motor->DoFollowGPS();
    }
    void Stop() const
    {
        if (AvatarLocomotor* motor = Motor())
            motor->DoStopMoving();
    }
};

class AvatarMapEntity::AvatarIdleState final : public AvatarState
{
public:
    explicit AvatarIdleState(AvatarMapEntity& entity) : AvatarState(AvatarStateId::Idle, entity) {}
    void Enter() override
    {
        StateLog().Trace("Entered avatar idle State");
        Stop();
    }
    void Activate() override { Stop(); }

private:
    void Stop() const
    {
        if (AvatarLocomotor* motor = Motor())
            motor->DoStopMoving();
    }
};

// Shared helpers of the transform sequence. They take their input from the entity's data, so a
// helper called in a later state sees what Preload stored there.
class AvatarMapEntity::TransitionState : public AvatarState
{
public:
    using AvatarState::AvatarState;

protected:
    // The clip of the set that matches the model's rig, loaded; the callback gets null when there is none.
    void LoadClip(const Animation::AnimationSet& set, const Engine::GameObject* model,
                  std::function<void(const Engine::AsyncOperationHandle<Engine::AnimationClip>*)> done) const
    {
        // The clip is picked by the rig of the model, so the model has to exist first: a null
        // model, a set without a match and an entry without a clip all end in done(nullptr),
        // called at once and not from a load.
        const auto* entry = model != nullptr ? set.GetMatchingAnimation(Animation::RigTypeHelper::Of(*model)) : nullptr;
        if (entry == nullptr || entry->AnimationClip.empty())
        {
            done(nullptr);
            return;
        }
        auto load = Entity().GetRuntime().Content().LoadAsync<Engine::AnimationClip>(entry->AnimationClip);
        load.OnCompleted(
            [life = Life(), done = std::move(done)](const Engine::AsyncOperationHandle<Engine::AnimationClip>& result)
            {
                // When the entity is gone, done is not called at all, not even with null, since
                // the callers' lambdas use the state and its entity.
                if (life.expired())
                    return;
                if (result.Status() == Engine::AsyncOperationStatus::Succeeded && result.Result() != nullptr)
                    done(&result);
                else
                    done(nullptr);
            });
    }
    // Both directions use the same length and the same pair of curves, and just the transition
    // differs, so the avatar's fade-out and the hero's fade-in are given equal time.
    [[nodiscard]] static Animation::CharacterTransformVisibility::CharacterTransformVisibilitySettings
    DissolveSettings(const AvatarSettings& settings, Animation::CharacterTransformVisibility::VisibilityTransition to)
    {
        Animation::CharacterTransformVisibility::CharacterTransformVisibilitySettings dissolve;
        dissolve.visibilityTransition = to;
        dissolve.transitionLength = settings.transformTime;
        dissolve.transformBecomeVisibleCurve = settings.transformBecomeVisibleCurve;
        dissolve.transformBecomeInvisibleCurve = settings.transformBecomeInvisibleCurve;
        return dissolve;
    }
    // Null before BuildHero has made the hero and again after OnTransitionEnded has dropped it.
    [[nodiscard]] Engine::GameObject* HeroModel() const
    {
        return AvatarData().heroMesh != nullptr ? AvatarData().heroMesh->Mesh() : nullptr;
    }
};

// Loads everything the sequence needs before anything visible changes. The avatar's clip and the
// hero's asset load side by side; when both have reported, LoadHeroClips picks two clips by the
// hero's rig, and when those have reported, LoadDissolves prepares the dissolve of both models and
// sets Transition_Transform. A clip that fails is logged and still counted, so it does not hold up
// this state, whereas a missing hero does.
class AvatarMapEntity::TransitionPreloadState final : public TransitionState
{
public:
    explicit TransitionPreloadState(AvatarMapEntity& entity)
        : TransitionState(AvatarStateId::Transition_Preload, entity)
    {
    }

    void Enter() override
    {
        StateLog().Trace("Entered Transition preload State");
        LookAtTarget();
        // Two reports are awaited, the avatar's clip and the hero's asset. LoadHeroClips cannot
        // start earlier, as it needs the built hero to match clips to its rig.
        auto next = JoinOf(2,
                           [this, life = Life()]
                           {
                               if (!life.expired())
                                   LoadHeroClips();
                           });
        LoadClip(AvatarsSettings().transformAnimSet, Entity().Mesh(),
                 [next](const Engine::AsyncOperationHandle<Engine::AnimationClip>* clip)
                 {
                     if (clip == nullptr)
                         StateLog().Error("Unable to load avatar transform event clip");
                     else
                         clip->Release(); // the avatar's clip is not kept
                     (*next)();
                 });
        auto hero = Entity().GetRuntime().Content().LoadAssetAsync("ent_" + AvatarData().transformCharacterId);
        // The handle is kept in the shared data so that LoadDissolves can release it at the end of
        // the preload; until then the asset the hero was instanced from stays loaded.
        AvatarData().heroAssembler = hero;
        hero.OnCompleted(
            [this, life = Life(), next](const Engine::AsyncOperationHandle<Engine::GameObject>& done)
            {
                if (life.expired())
                    return;
                Engine::GameObject* templateObject = done.Result();
                auto* assembler = templateObject != nullptr
                                      ? templateObject->GetComponent<Ruvadi::Avatar::Mesh::IMeshAssembler>()
                                      : nullptr;
                if (assembler == nullptr)
                {
                    // The sequence cannot go on without a hero; it stays here.
                    StateLog().Error("Avatar Transition Preload received NULL HERO ASSEMBLER");
                    return;
                }
                StateLog().Trace("Loaded hero assembler for transition");
                // The hero is built before the report, because the last report runs LoadHeroClips
                // directly and that reads the hero's model.
                BuildHero(*assembler);
                (*next)();
            });
    }

private:
    void LookAtTarget() const
    {
        Engine::Transform& transform = AvatarEntityTransform();
        const Engine::Vector3 to = AvatarData().transitionTargetPos - transform.Position();
        // Only the horizontal offset counts. A target straight above, below or at the avatar
        // (within 0.00001 units) gives no direction, so the present rotation is kept.
        if (to.x * to.x + to.z * to.z <= 1e-10f)
            return;
        // With x first and z second, yaw 0 faces +z and grows toward +x: an offset of (1, 0, 0)
        // gives 90 degrees, (0, 0, -1) gives 180. The height difference is dropped, so the avatar
        // stays upright.
        const auto yaw = static_cast<float>(std::atan2(to.x, to.z) * 180.0 / std::numbers::pi);
        transform.SetRotation(Engine::Quaternion::Euler(Engine::Vector3(0.0f, yaw, 0.0f)));
    }

    // The hero is made as a child of the avatar's object, at its origin and with the map scale, so
    // it stands in the avatar's place and shares the heading LookAtTarget has set.
    void BuildHero(Ruvadi::Avatar::Mesh::IMeshAssembler& assembler) const
    {
        AvatarEntityData& data = AvatarData();
        data.heroMesh = assembler.CreateInstanceLocalSpace(Ruvadi::Avatar::Mesh::AbstractMeshData(
            Engine::Vector3(), Engine::Quaternion::Identity(), &AvatarEntityTransform()));
        Engine::GameObject* hero = HeroModel();
        if (hero == nullptr)
            return;
        const float s = AvatarMapScale();
        hero->GetTransform().LocalScale = Engine::Vector3(s, s, s);
        hero->GetTransform().LocalPosition = Engine::Vector3();
        // Absent in a boot without the animation library: the hero then does not walk.
        if (const auto* parts = Core::Singleton<Animation::IAnimationComponents>::Get())
            data.heroAnimator = &parts->AddScaledRootMotion(*hero);
        // The hero stays inactive through the remaining loads; TransitionTransformState switches
        // it on when its fade-in begins.
        hero->SetActive(false);
    }

    void LoadHeroClips()
    {
        Engine::GameObject* hero = HeroModel();
        // Each callback below stores its handle before it reports, since the second report runs
        // LoadDissolves at once and may lead on to the states that use the clips. A missing
        // approach clip is noticed again in TransitionMoveToMapEventState, which then does not go
        // on.
        auto next = JoinOf(2,
                           [this, life = Life()]
                           {
                               if (!life.expired())
                                   LoadDissolves();
                           });
        LoadClip(AvatarsSettings().transformAnimSet, hero,
                 [this, next](const Engine::AsyncOperationHandle<Engine::AnimationClip>* clip)
                 {
                     if (clip == nullptr)
                         StateLog().Error("Unable to load hero transform clip");
                     else
                     {
                         StateLog().Trace("Loaded hero transform anim clip");
                         // The handle is copied into the shared data and stays unreleased until
                         // OnTransitionEnded, so the clip remains loaded for the whole sequence.
                         AvatarData().heroTransformClip = *clip;
                     }
                     (*next)();
                 });
        LoadClip(AvatarsSettings().approachEventAnimSet, hero,
                 [this, next](const Engine::AsyncOperationHandle<Engine::AnimationClip>* clip)
                 {
                     if (clip == nullptr)
                         StateLog().Error("Unable to load hero approach event clip");
                     else
                     {
                         StateLog().Trace("Loaded hero approach anim clip");
                         AvatarData().heroApproachEventClip = *clip;
                     }
                     (*next)();
                 });
    }

    void LoadDissolves()
    {
        std::vector<Engine::AsyncOperation> tasks;
        // Either model may be missing, and a model may have no dissolve; both simply add no tasks.
        for (Engine::GameObject* model : {HeroModel(), Entity().Mesh()})
        {
            if (model == nullptr)
                continue;
            if (auto* dissolve = DissolveOf(*model))
                for (auto& task : dissolve->InitializeLoadingTasks())
                    tasks.push_back(task);
        }
        // The extra one is the direct call at the end of this method. It keeps the join open until
        // every task has its callback, even if some finish at once, and lets an empty list go
        // through: 3 tasks give a count of 4, no tasks give 1, and the direct call alone then
        // completes it.
        auto next = JoinOf(static_cast<int>(tasks.size()) + 1,
                           [this, life = Life()]
                           {
                               if (life.expired())
                                   return;
                               // The hero's instance exists by now, so the asset handle is given
                               // back here and cleared, before the next state is entered.
                               if (auto& hero = AvatarData().heroAssembler)
                                   hero->Release();
                               AvatarData().heroAssembler.reset();
                               Entity().SetState(AvatarStateId::Transition_Transform);
                           });
        for (auto& task : tasks)
            task.OnCompleted([next](const Engine::AsyncOperation&) { (*next)(); });
        (*next)();
    }
};

// Crossfades the two models: the avatar fades out while the hero fades in at the same spot. The
// avatar's fade alone decides when the sequence moves on; the hero's is started with no callback.
// Without a dissolve on the avatar the next state is set at once.
class AvatarMapEntity::TransitionTransformState final : public TransitionState
{
public:
    explicit TransitionTransformState(AvatarMapEntity& entity)
        : TransitionState(AvatarStateId::Transition_Transform, entity)
    {
    }

    void Enter() override
    {
        using Transition = Animation::CharacterTransformVisibility::VisibilityTransition;
        StateLog().Trace("Entered Transition Transform State");
        auto settings = DissolveSettings(AvatarsSettings(), Transition::BecomeInvisible);
        Engine::GameObject* avatar = Entity().Mesh();
        if (auto* dissolve = avatar != nullptr ? DissolveOf(*avatar) : nullptr)
            dissolve->DoTransform([this] { Entity().SetState(AvatarStateId::Transition_MoveToMapEvent); }, settings);
        else
            Entity().SetState(AvatarStateId::Transition_MoveToMapEvent);
        if (Engine::GameObject* hero = HeroModel())
        {
            hero->SetActive(true);
            settings.visibilityTransition = Transition::BecomeVisible;
            if (auto* dissolve = DissolveOf(*hero))
            {
                // The hero is forced invisible right after it is switched on, so that its fade-in
                // starts from nothing and not from a fully drawn model.
                dissolve->DoForceInvisible();
                dissolve->DoTransform(nullptr, settings);
            }
        }
    }
};

// Plays the hero's approach clip toward the target and sets Transition_End when it finishes. It
// needs the animator BuildHero added, the approach clip and the animation library; without any one
// of them it returns and the sequence rests here.
class AvatarMapEntity::TransitionMoveToMapEventState final : public TransitionState
{
public:
    explicit TransitionMoveToMapEventState(AvatarMapEntity& entity)
        : TransitionState(AvatarStateId::Transition_MoveToMapEvent, entity)
    {
    }

    void Enter() override
    {
        StateLog().Trace("Entered Transition move State");
        AvatarEntityData& data = AvatarData();
        if (data.heroAnimator == nullptr)
            return;
        Engine::Transform& transform = AvatarEntityTransform();
        // The target takes the avatar's current rotation, which LookAtTarget already turned toward
        // the target position, and one scale taken from x, which suffices only as long as the
        // object is scaled evenly.
        const Core::Geometry::Xform target{data.transitionTargetPos, transform.Rotation(), transform.LossyScale().x};
        // Without its approach clip the hero stays here, as the sequence has nothing to play.
        if (!data.heroApproachEventClip || data.heroApproachEventClip->Result() == nullptr)
            return;
        // Get: none in a boot without the animation library: nothing is played
        const auto* parts = Core::Singleton<Animation::IAnimationComponents>::Get();
        if (parts == nullptr)
            return;
        const auto* clip = data.heroApproachEventClip->Result();
        parts->PlayWithScalingRootMotion(
            data.heroAnimator->Owner(),
            std::shared_ptr<const Engine::AnimationClip>(std::shared_ptr<const void>(), clip), 0.0f, target,
            &Entity().Owner().GetTransform(),
            [this, life = Life()]
            {
                if (!life.expired())
                    Entity().SetState(AvatarStateId::Transition_End);
            });
    }
};

class AvatarMapEntity::TransitionEndState final : public TransitionState
{
public:
    explicit TransitionEndState(AvatarMapEntity& entity) : TransitionState(AvatarStateId::Transition_End, entity) {}

    // Set by each DoTransform before the sequence starts, replacing the callback of the one
    // before.
    void SetTransitionCompletedEvent(std::function<void()> callback) { _onTransitionComplete = std::move(callback); }

    void Enter() override
    {
        StateLog().Trace("Entered Transition end State");
        auto& machine = *AvatarData().stateMachine;
        // The machine is cleared and put in Idle before the callback runs, so a caller that sets a
        // state from its callback is not overruled afterwards. The sequence does not return to
        // following fixes by itself; that takes DoGPSPatrol or a SetState.
        machine.ClearState();
        machine.SetState(AvatarStateId::Idle);
        // A copy is called because the callback may start another DoTransform, which replaces the
        // stored function while it is still running.
        if (auto complete = _onTransitionComplete)
            complete();
    }

private:
    std::function<void()> _onTransitionComplete;
};

// --- The entity

AvatarMapEntity::AvatarMapEntity() = default;

AvatarMapEntity::AvatarMapEntity(float avatarMapScale, AvatarSettings settings)
    : _avatarMapScale(avatarMapScale), _avatarSettings(std::move(settings))
{
}

AvatarMapEntity::~AvatarMapEntity() = default;

// Only the scale and the settings carry over. The clone has no model, state machine or
// subscriptions until it goes through its own Awake, Start and Initialize.
std::shared_ptr<Engine::Component> AvatarMapEntity::Clone() const
{
    return std::make_shared<AvatarMapEntity>(_avatarMapScale, _avatarSettings);
}

void AvatarMapEntity::Awake()
{
    _ch.Move(Core::StaticCh<Ruvadi::Avatar::EvtAvatarDataUpdated>::Subscribe(
        [this](const Ruvadi::Avatar::EvtAvatarDataUpdated& evt)
        {
            // The event is sent for any avatar, so updates for other players, and those that come
            // before Initialize has made an instance, are skipped.
            if (_currentData.avatarMesh == nullptr || evt.InstanceID != _currentData.avatarMesh->PlayerId())
                return;
            if (auto* avatars = Core::Singleton<IAvatarManager>::Get()) // absent: nothing to rebuild with
                static_cast<void>(avatars->UpdateAvatarInstance(evt.InstanceID, evt.Data));
        }));
}

// The order matters: the motor is looked up and the machine stored before the first state is set,
// because entering GPSUpdate reads the motor to start following. The object is moved to the
// scene's origin but keeps its rotation.
void AvatarMapEntity::Start()
{
    Engine::Transform& transform = Owner().GetTransform();
    transform.SetPositionAndRotation(Engine::Vector3(), transform.Rotation());
    _currentData.motor = Owner().GetComponent<AvatarLocomotor>();
    _currentData.stateMachine = std::make_unique<Core::StateMachine<AvatarStateId>>(&Log());
    auto& machine = *_currentData.stateMachine;
    machine.AddState(std::make_unique<GPSUpdateState>(*this));
    machine.AddState(std::make_unique<TransitionPreloadState>(*this));
    machine.AddState(std::make_unique<TransitionTransformState>(*this));
    machine.AddState(std::make_unique<TransitionMoveToMapEventState>(*this));
    auto end = std::make_unique<TransitionEndState>(*this);
    // The raw pointer is taken before ownership moves to the machine. It lets DoTransform set the
    // completion callback, and is valid as long as the machine holds the state.
    m_endState = end.get();
    machine.AddState(std::move(end));
    machine.AddState(std::make_unique<AvatarIdleState>(*this));
    machine.SetState(AvatarStateId::GPSUpdate);

    auto* navigation = Owner().GetComponent<Animation::AnimatedNavigation>();
    if (navigation != nullptr)
    {
        // The model may not be built yet, in which case this target is null; OnModelReady sets it
        // and calls Init again.
        navigation->TargetObject = Mesh();
        navigation->Init();
    }
    if (_currentData.motor != nullptr && navigation != nullptr)
    {
        // The subscriptions live as long as the locomotor's lists; both are on this object.
        m_navigationMoves = _currentData.motor->OnMovementChanged.Subscribe([navigation](const Engine::Vector3& speed)
                                                                            { navigation->OnMovementChanged(speed); });
        m_navigationTurns = _currentData.motor->OnRotationChanged.Subscribe([navigation](const float& yaw)
                                                                            { navigation->OnRotationChanged(yaw); });
    }
}

void AvatarMapEntity::OnDestroy()
{
    // Reset first, so every callback still waiting on a load finds its weak reference expired and
    // returns before it touches the entity.
    m_life.reset();
    _ch.Dispose();
    m_navigationMoves.Dispose();
    m_navigationTurns.Dispose();
    if (_currentData.avatarMesh != nullptr)
        _currentData.avatarMesh->Dispose();
    // A hero is still here when the entity goes away in mid-sequence; otherwise OnTransitionEnded
    // has already destroyed it.
    if (_currentData.heroMesh != nullptr)
        if (Engine::GameObject* hero = _currentData.heroMesh->Mesh())
            hero->GetRuntime().Destroy(*hero);
}

// Null before Initialize, and for as long as the instance has no model to give.
Engine::GameObject* AvatarMapEntity::Mesh() const
{
    return _currentData.avatarMesh != nullptr ? _currentData.avatarMesh->Mesh() : nullptr;
}

// Empty before Start has built the machine, and while the machine has no current state.
std::optional<AvatarStateId> AvatarMapEntity::CurrentState() const
{
    if (_currentData.stateMachine == nullptr || _currentData.stateMachine->CurrentState() == nullptr)
        return std::nullopt;
    return _currentData.stateMachine->CurrentStateId();
}

void AvatarMapEntity::Initialize(const Protos::Gmt::PlayerAvatar& data, std::optional<std::string> playerId,
                                 Engine::Vector3 positionOffset)
{
    // The entity lives under its manager's root, which is kept across scene loads, so it is kept with it.
    auto& avatars = Core::Singleton<IAvatarManager>::Require();
    const std::string id = playerId.value_or(OwnPlayerId());
    Ruvadi::Avatar::AvatarBuildInfo build;
    build.Optimize = true;
    // The controller is looked up at each call and not captured, since the animator is only set in
    // OnModelReady; a call before that gets null.
    build.GetGraph = [this]() -> const Engine::AnimatorController*
    {
        if (_currentData.avatarMeshAnimator == nullptr)
            return nullptr;
        const auto* animator = _currentData.avatarMeshAnimator->Owner().GetComponent<Engine::Animator>();
        return animator != nullptr ? animator->RuntimeAnimatorController().get() : nullptr;
    };
    build.Feature = State::FeatureState::Map;
    _currentData.avatarMesh = avatars.CreateInstance(&Owner().GetTransform(), id, std::move(build));
    // Stays false while the model loads, and for good if the build fails, as only OnModelReady
    // sets it.
    m_modelReady = false;
    avatars.InitInstanceAsync(_currentData.avatarMesh, data, std::nullopt)
        .OnCompleted(
            [this, life = std::weak_ptr<int>(m_life), positionOffset](const Engine::AsyncOperation& done)
            {
                if (life.expired())
                    return;
                if (done.Status() != Engine::AsyncOperationStatus::Succeeded)
                {
                    Log().Error("The avatar model could not be built: {0}", done.Error());
                    return;
                }
                OnModelReady(positionOffset);
            });
}

// Fits the finished model to the map and connects it to the animation. The animation goes on the
// object that holds the Animator, which may be an inactive child; with no Animator found it goes
// on the model's root.
void AvatarMapEntity::OnModelReady(Engine::Vector3 positionOffset)
{
    Engine::GameObject* model = Mesh();
    if (model == nullptr)
        return;
    const float s = _avatarMapScale;
    model->GetTransform().LocalScale = Engine::Vector3(s, s, s);
    model->GetTransform().LocalPosition = positionOffset;
    Engine::GameObject* animated = model;
    if (auto* animator = model->GetComponentInChildren<Engine::Animator>(Engine::IncludeInactive::Yes))
        animated = &animator->Owner();
    // The avatar walks by its locomotor, never by its clips' root motion.
    if (auto* animator = animated->GetComponent<Engine::Animator>())
        animator->ApplyRootMotion = false;
    // Absent in a boot without the animation library: the model then stands in its bind pose.
    if (const auto* parts = Core::Singleton<Animation::IAnimationComponents>::Get())
        _currentData.avatarMeshAnimator = &parts->AddSimpleAnimation(*animated);
    // Repeats the hook-up from Start, which may have run before there was a model to animate.
    if (auto* navigation = Owner().GetComponent<Animation::AnimatedNavigation>(); navigation != nullptr)
    {
        navigation->TargetObject = model;
        navigation->Init();
    }
    m_modelReady = true;
}

// A request before Start has built the machine is ignored, not kept for later; Start then begins
// in GPSUpdate.
void AvatarMapEntity::SetState(AvatarStateId id)
{
    if (_currentData.stateMachine != nullptr)
        _currentData.stateMachine->SetState(id);
}

// Goes by way of Idle, which stops the locomotor, and clears the machine, so that following begins
// afresh even when GPSUpdate was already the current state or states were left pushed.
void AvatarMapEntity::DoGPSPatrol()
{
    if (_currentData.stateMachine == nullptr)
        return;
    auto& machine = *_currentData.stateMachine;
    machine.SetState(AvatarStateId::Idle);
    machine.ClearState();
    machine.SetState(AvatarStateId::GPSUpdate);
}

// Starts the transform sequence; for an id of "abc" Preload loads the asset "ent_abc". The
// callback runs only if the sequence gets as far as Transition_End: a call before Start is dropped
// without it, and a sequence that stops early for want of a hero or approach clip does not reach
// it.
void AvatarMapEntity::DoTransform(Engine::Vector3 targetPosition, std::string newTransformCharacterId,
                                  std::function<void()> onTransformComplete)
{
    if (_currentData.stateMachine == nullptr)
    {
        Log().Warning("A transform before the avatar's set-up is dropped");
        return;
    }
    // All inputs are stored before the states are touched, because entering Preload reads the
    // target and the character id straight away.
    _currentData.onTransformComplete = std::move(onTransformComplete);
    _currentData.transformCharacterId = std::move(newTransformCharacterId);
    _currentData.transitionTargetPos = targetPosition;
    m_endState->SetTransitionCompletedEvent([this] { OnTransitionEnded(); });
    _currentData.stateMachine->PushState(AvatarStateId::Idle);
    _currentData.stateMachine->SetState(AvatarStateId::Transition_Preload);
}

// Undoes what the sequence set up, called from TransitionEndState once the machine is in Idle.
// Handles are released and then reset, so a second pass finds nothing to release, and the animator
// pointer is cleared because it belongs to the destroyed hero.
void AvatarMapEntity::OnTransitionEnded()
{
    for (auto* clip : {&_currentData.heroTransformClip, &_currentData.heroApproachEventClip})
    {
        if (*clip)
            (*clip)->Release();
        clip->reset();
    }
    if (_currentData.heroMesh != nullptr)
        if (Engine::GameObject* hero = _currentData.heroMesh->Mesh())
            hero->GetRuntime().Destroy(*hero);
    _currentData.heroMesh.reset();
    _currentData.heroAnimator = nullptr;
    // The avatar was faded out in TransitionTransformState and is shown again here without a fade.
    // GetComponent is enough, as a model that has no dissolve was not faded.
    if (Engine::GameObject* avatar = Mesh())
        if (auto* dissolve = avatar->GetComponent<Animation::CharacterTransformVisibility>())
            dissolve->DoForceVisible();
    // Called last, when the hero is gone and the avatar visible, and through a copy, since the
    // callback may call DoTransform and replace the stored one.
    if (auto complete = _currentData.onTransformComplete)
        complete();
}

} // namespace Ruvadi::Map::Avatar
