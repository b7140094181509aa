/*
 * Builds an animated character from an id: it loads the model template, creates an instance below
 * the actor's own object, preloads the clips and then runs a state machine that plays them.
 * Loading is a chain of callbacks, StartLoading to OnLocations to OnTemplateLoaded to
 * SetUpInstance to LoadAnimations to OnAnimsLoaded, and the callbacks hold the actor weakly and
 * test whether it is still alive. Entering a state writes the wanted animation state into the
 * model's criteria status, and PlayMostRelevantAnimation picks the clip that matches it. The
 * clip's end notification then drives the next switch. All of this shares one ActorInstanceData,
 * whose absence means the actor is disposed.
 */
#include "animation/actor/BasicAnimatedActor.h"

#include "animation/actor/BAA_AnimCriteria.h"
#include "animation/events/AnimationCriteriaStatus.h"
#include "animation/events/AnimationPrioritySetList.h"
#include "animation/playback/AnimationClipData.h"
#include "animation/playback/PlayAnimationData.h"
#include "animation/playback/RigTypeHelper.h"
#include "animation/playback/SimpleAnimationComponent.h"
#include "avatar/api/AvatarMeshData.h"
#include "avatar/mesh/IMeshAssembler.h"
#include "core/EnumText.h"
#include "core/MiscHelper.h"
#include "engine/AssetTable.h"
#include "engine/AsyncOperationHandle.h"
#include "engine/GameObject.h"
#include "engine/ObjectRef.h"
#include "engine/RandomSource.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/WeakRef.h"

#include <algorithm>
#include <utility>

namespace Ruvadi::Animation::Actor
{

using Playback::AnimationClipData;
using Playback::PlayAnimationData;

// Everything that lives from Instantiate to disposal. The actor owns it through one pointer, and a
// null pointer is the mark of a disposed actor, so the public getters test it before they read.
struct BasicAnimatedActor::ActorInstanceData
{
    // The two load states move separately; IsReady wants both at LOADED.
    LoadState _actorModelLoadState = LoadState::NOT_LOADED;
    LoadState _actorAnimLoadState = LoadState::NOT_LOADED;
    bool isActive = false;
    std::unique_ptr<Core::StateMachine<AnimState>> animStateMachine;
    std::vector<AnimState> stateOrder; // ids as added, for tools and tests
    std::shared_ptr<const BAA_IdleFidgetConfig> idleFidgetConfig;
    std::string actorID;
    State::FeatureState featureAnimsToLoad = State::FeatureState::None;
    Engine::Transform* actorParent = nullptr; // the actor's own object, which the model goes below
    // An extra set from the caller, or null; LoadAnimations adds it to the sets the model brings
    // along.
    std::shared_ptr<const AnimationPrioritySet> dynamicAnimSet;
    ReadyCallback onActorReadyCallback;
    std::string avatarPreset;
    std::string address;

    Engine::AsyncOperationHandle<std::vector<Engine::KeyLocation>> locations;
    Engine::AsyncOperationHandle<Engine::GameObject> templateLoad;
    // True only after a successful template load; it decides whether disposal gives the load back.
    bool templateHeld = false;
    Avatar::Mesh::IMeshAssembler* actorMeshAssembler = nullptr; // on the loaded template
    std::shared_ptr<Avatar::Mesh::IMeshInstance> actorInstance;
    Engine::ObjectRef instanceRoot;
    // These components sit on the model instance, not on the actor's object, so they are held
    // weakly and looked up again at each use: the model can go away before the actor does.
    Engine::WeakRef<Events::AnimationPrioritySetList> actorAnimList;
    Engine::WeakRef<Playback::RigTypeHelper> rigTypeHelper;
    Engine::WeakRef<Events::AnimationCriteriaStatus> animCriteriaStatus;
    Engine::WeakRef<Playback::SimpleAnimationComponent> actorAnimator;
    // What should happen at the end of the current clip. SetAnimState writes it for the state
    // about to be entered; the idle and fidget states replace it with their own choice.
    OnAnimationEndBehavior currAnimEndBehavior = OnAnimationEndBehavior::None;
    // Shared ownership of the playing clip's data, so that Exit and disposal can still reach it to
    // take its end notification off. Null when nothing was played.
    std::shared_ptr<AnimationClipData> curAnimationData;
};

// The states do nothing per frame: the actor moves between them from its clips' end notifications.
class BasicAnimatedActor::BaseState : public Core::State<AnimState>
{
public:
    BaseState(AnimState id, BasicAnimatedActor& actor) : State(id), m_actor(&actor) {}

    // Common entry for all states: show the model, wipe the criteria left by the previous state,
    // let the derived state ask and play, then report. The wipe comes first because EnterState
    // writes the new criteria into the same status.
    void Enter() override
    {
        ActorInstanceData& data = Data();
        if (Engine::GameObject* root = data.instanceRoot.Get())
            root->SetActive(true);
        if (auto* status = data.animCriteriaStatus.Get())
            status->ClearAllStates();
        AnimState chosen = EnterState();
        // The listener gets both the machine's state and the animation state drawn for it, for
        // example Idle together with Idle2. The data is tested again because playing may have led
        // to disposal.
        if (m_actor->m_onStateEntered && m_actor->_actorInstanceData != nullptr)
            m_actor->m_onStateEntered(Id, chosen);
    }
    void Exit() override
    {
        ActorInstanceData& data = Data();
        if (auto* status = data.animCriteriaStatus.Get())
            status->ClearAllStates();
        // The clip this state started no longer speaks for the actor: its end must not switch the next state.
        if (auto clip = std::exchange(data.curAnimationData, nullptr))
            clip->Events.OnAnimationEnd = nullptr;
    }
    void Activate() override {}
    void Deactivate() override {}
    void Update(float /*deltaTime*/) override {}

protected:
    // The state's own entry after the common steps; answers the animation state it asked the status for.
    virtual AnimState EnterState() = 0;

    // Dereferences without a test, so it may be used only while the actor still has its data; Play
    // therefore tests the pointer itself once the clip has started.
    ActorInstanceData& Data() const { return *m_actor->_actorInstanceData; }
    Engine::RandomSource& Random() const { return m_actor->GetRuntime().Extension<Engine::RandomSource>(); }
    // Hands the wanted state over to the status, which PlayMostRelevantAnimation reads next. Ask
    // must come before Play, or the choice would be made on the status that Enter has just
    // cleared.
    void Ask(std::unique_ptr<BAA_AnimCriteriaState> state) const
    {
        if (auto* status = Data().animCriteriaStatus.Get())
            status->SetState(std::move(state));
    }
    // Plays what the status asks for and remembers it as the current clip. A failed choice stores
    // null, so Exit then finds no notification to remove.
    void Play(OnAnimationEndBehavior end, float fadeTime) const
    {
        AnimationClipData* played = m_actor->PlayMostRelevantAnimation(end, fadeTime, nullptr);
        if (m_actor->_actorInstanceData == nullptr)
            return; // disposed by a listener meanwhile
        // The raw pointer is turned back into shared ownership, which keeps the clip's data alive
        // until Exit or disposal lets go of it.
        Data().curAnimationData = played != nullptr ? played->shared_from_this() : nullptr;
    }

    BasicAnimatedActor* m_actor;
};

// The resting state entered once the animations are loaded. It starts no clip, but the common
// entry still makes the model visible and clears the status.
class BasicAnimatedActor::NoneState final : public BaseState
{
public:
    explicit NoneState(BasicAnimatedActor& actor) : BaseState(AnimState::None, actor) {}

protected:
    AnimState EnterState() override { return AnimState::None; }
};

// Stands for all the states in the configuration's idle list: each entry draws one of them by
// weight, so the machine's state is Idle while the clip may be that of Idle1 or Idle2.
class BasicAnimatedActor::IdleState final : public BaseState
{
public:
    explicit IdleState(BasicAnimatedActor& actor) : BaseState(AnimState::Idle, actor) {}

protected:
    AnimState EnterState() override
    {
        const BAA_IdleFidgetConfig& config = *Data().idleFidgetConfig;
        auto state = config.SelectIdleEnum(Random());
        // Read before the object is moved into the status, since the pointer is empty after that.
        const AnimState chosen = state->State();
        Ask(std::move(state));
        // Whether a fidget follows is drawn now, at the start of the idle clip, and not when the
        // clip ends. With a chance of 0.1, about one idle clip in ten leads on to a fidget.
        const OnAnimationEndBehavior end = config.ChooseAnimEndBehavior(Random());
        // Stored before Play, because the data may be gone when Play returns.
        Data().currAnimEndBehavior = end;
        // An idle clip that leads to a fidget fades in over the configured time, the others over
        // FADE_TIME.
        Play(end, end == OnAnimationEndBehavior::SwitchToFidget ? config.TransitionSecsBetweenAnims() : FADE_TIME);
        return chosen;
    }
};

// Stands for the states in the fidget list. It draws one by weight and returns to Idle when the
// clip ends, so two fidgets do not follow each other through the end notifications.
class BasicAnimatedActor::FidgetState final : public BaseState
{
public:
    explicit FidgetState(BasicAnimatedActor& actor) : BaseState(AnimState::Fidget, actor) {}

protected:
    AnimState EnterState() override
    {
        const BAA_IdleFidgetConfig& config = *Data().idleFidgetConfig;
        auto state = config.SelectFidgetEnum(Random());
        const AnimState chosen = state->State();
        Ask(std::move(state));
        Data().currAnimEndBehavior = OnAnimationEndBehavior::SwitchToIdle;
        Play(OnAnimationEndBehavior::SwitchToIdle, config.TransitionSecsBetweenAnims());
        return chosen;
    }
};

// A state found in neither weighted list. It is its own animation state, so nothing is drawn: the
// machine's id goes straight into the status.
class BasicAnimatedActor::OneOffState final : public BaseState
{
public:
    OneOffState(AnimState id, BasicAnimatedActor& actor) : BaseState(id, actor) {}

protected:
    AnimState EnterState() override
    {
        Ask(std::make_unique<BAA_AnimCriteriaState>(Id));
        // Uses the end behavior that SetAnimState stored just before the switch; with None the
        // actor stays in this state until someone sets another.
        Play(Data().currAnimEndBehavior, FADE_TIME);
        return Id;
    }
};

// Creates the actor's object and starts loading; the model and clips may arrive later, and
// onActorReady tells the caller when both are there. Returns null without a configuration, or when
// the actor was already destroyed before this call ends.
BasicAnimatedActor* BasicAnimatedActor::Instantiate(Engine::Runtime& runtime, const std::string& actorId,
                                                    Engine::Transform* parent, Engine::Vector3 localScale,
                                                    std::shared_ptr<const BAA_IdleFidgetConfig> idleFidgetConfig,
                                                    ReadyCallback onActorReady, std::string avatarPreset,
                                                    std::shared_ptr<const AnimationPrioritySet> animationPrioritySet,
                                                    std::optional<int> layerOverride,
                                                    State::FeatureState featureAnimsToLoad)
{
    // Only the object's name gets the placeholder: an empty id gives "BAA_INVALID_ACTOR_ID", while
    // the stored actor id stays empty.
    const std::string name = std::string("BAA_") + (actorId.empty() ? std::string("INVALID_ACTOR_ID") : actorId);
    auto& object = runtime.CreateObject(name, parent != nullptr ? parent->Owner().GetScene() : nullptr);
    auto& transform = object.GetTransform();
    transform.SetParent(parent);
    transform.LocalPosition = Engine::Vector3{};
    transform.LocalRotation = Engine::Quaternion::Identity();
    transform.LocalScale = localScale;
    auto& actor = object.AddComponent<BasicAnimatedActor>();

    // Only a warning: loading goes on with the value as given.
    if (featureAnimsToLoad == State::FeatureState::None)
        Log.Warning(std::string("Actor for ") + name +
                    " has set \"FeatureAnimsToLoad\" to none. This is PROBABLY A MISTAKE");
    if (idleFidgetConfig == nullptr)
    {
        // Every state plays from the config: without one the actor could never idle, so nothing of it stays.
        Log.Error(std::string("BAA idle fidget config for ") + name +
                  " is null.Make sure entity's idle fidget config is set before Instantiating BAA.");
        runtime.Destroy(object);
        return nullptr;
    }

    auto data = std::make_unique<ActorInstanceData>();
    data->idleFidgetConfig = std::move(idleFidgetConfig);
    data->actorID = actorId;
    data->featureAnimsToLoad = featureAnimsToLoad;
    data->dynamicAnimSet = std::move(animationPrioritySet);
    data->onActorReadyCallback = std::move(onActorReady);
    data->avatarPreset = std::move(avatarPreset);
    data->actorParent = &transform;
    data->isActive = true;
    // The data must be attached before the next two calls. BuildStateMachine reads the
    // configuration from it to sort the states, and StartLoading takes the actor id from it.
    actor._actorInstanceData = std::move(data);
    actor.BuildStateMachine();
    actor.StartLoading(layerOverride);
    // A load that completes and fails within StartLoading has already disposed the actor, and the
    // caller must not get a pointer to it.
    return actor.IsDestroyed() ? nullptr : &actor;
}

// The short form: no avatar preset and no extra animation set, otherwise the same path.
BasicAnimatedActor* BasicAnimatedActor::Instantiate(Engine::Runtime& runtime, const std::string& actorId,
                                                    Engine::Transform* parent, Engine::Vector3 localScale,
                                                    std::shared_ptr<const BAA_IdleFidgetConfig> idleFidgetConfig,
                                                    ReadyCallback onActorReady, std::optional<int> layerOverride,
                                                    State::FeatureState featureAnimsToLoad)
{
    return Instantiate(runtime, actorId, parent, localScale, std::move(idleFidgetConfig), std::move(onActorReady), {},
                       nullptr, layerOverride, featureAnimsToLoad);
}

// Defaulted here, where ActorInstanceData is a complete type, which the owning pointer needs in
// order to delete it.
BasicAnimatedActor::~BasicAnimatedActor() = default;

// Registers one state object for each id the actor can switch to. The enum values are walked from
// 0 to the last one named in the loop, so a value added after that one is registered only if the
// bound moves too.
void BasicAnimatedActor::BuildStateMachine()
{
    ActorInstanceData& data = *_actorInstanceData;
    // Only SetState switches the actor's states and nothing pops back to an exited one: each state is kept on the
    // stack once, or an actor idling and fidgeting for an hour would keep thousands of exited entries.
    data.animStateMachine = std::make_unique<Core::StateMachine<AnimState>>(&Log, Core::StackPolicy::EachStateOnce);
    bool idleAdded = false;
    bool fidgetAdded = false;
    for (std::int32_t value = 0; value <= static_cast<std::int32_t>(AnimState::CrimeAbduction_Civilian_Fidget); ++value)
    {
        // Several enum values can convert to the same id. With Idle1 and Idle2 in the idle list
        // both become Idle: the first adds the IdleState, the second is skipped.
        const AnimState converted = StateConversion(static_cast<AnimState>(value));
        std::unique_ptr<Core::State<AnimState>> state;
        if (converted == AnimState::None)
            state = std::make_unique<NoneState>(*this);
        else if (converted == AnimState::Idle)
        {
            if (std::exchange(idleAdded, true))
                continue;
            state = std::make_unique<IdleState>(*this);
        }
        else if (converted == AnimState::Fidget)
        {
            if (std::exchange(fidgetAdded, true))
                continue;
            state = std::make_unique<FidgetState>(*this);
        }
        else
            state = std::make_unique<OneOffState>(converted, *this);
        if (std::find(data.stateOrder.begin(), data.stateOrder.end(), converted) == data.stateOrder.end())
            data.stateOrder.push_back(converted);
        data.animStateMachine->AddState(std::move(state));
    }
}

// Maps an animation state to the machine's state that plays it: Idle or Fidget for a listed one,
// otherwise itself. BuildStateMachine and SetAnimState both go through it, so a requested state
// leads to an id that was registered the same way.
BasicAnimatedActor::AnimState BasicAnimatedActor::StateConversion(AnimState state) const
{
    if (_actorInstanceData == nullptr || _actorInstanceData->idleFidgetConfig == nullptr)
        return state;
    const BAA_IdleFidgetConfig& config = *_actorInstanceData->idleFidgetConfig;
    // Only membership counts, not the weight: a state listed with weight 0 converts as well,
    // though the draw does not pick it while another entry has a positive weight.
    const auto listed = [state](const auto& weightings)
    {
        return std::any_of(weightings.begin(), weightings.end(),
                           [state](const auto& weighting) { return weighting.enumValue == state; });
    };
    // The idle list is asked first, so a state in both lists counts as idle.
    if (listed(config._idleWeightings))
        return AnimState::Idle;
    if (listed(config._fidgetWeightings))
        return AnimState::Fidget;
    return state;
}

// The test the loading steps make when they resume. The order matters: the component and its
// object are asked before the data is read.
bool BasicAnimatedActor::IsDead() const
{
    return IsDestroyed() || Owner().IsDestroyed() || _actorInstanceData == nullptr || !_actorInstanceData->isActive;
}

// First looks up whether the address exists at all, so that an unknown id can fall back to the
// default model instead of failing in the load itself.
void BasicAnimatedActor::StartLoading(std::optional<int> layerOverride)
{
    ActorInstanceData& data = *_actorInstanceData;
    SetModelLoadState(LoadState::LOADING);
    // The completion can come after the actor is gone, so it holds a weak reference and does
    // nothing when that is empty.
    Engine::WeakRef<BasicAnimatedActor> self = Owner().GetComponentShared<BasicAnimatedActor>();
    data.address = std::string(ENTITY_PREFIX) + data.actorID;
    data.locations = GetRuntime().Content().LoadResourceLocationsAsync(data.address);
    data.locations.OnCompleted(
        [self, layerOverride](const Engine::AsyncOperationHandle<std::vector<Engine::KeyLocation>>& done)
        {
            const bool found = done.Status() == Engine::AsyncOperationStatus::Succeeded && done.Result() != nullptr &&
                               !done.Result()->empty();
            if (BasicAnimatedActor* actor = self.Get())
                actor->OnLocations(found, layerOverride);
        });
}

// Second step: the lookup has served its purpose and is released, then the template is loaded from
// the actor's own address or, when nothing was found, from the default hero's.
void BasicAnimatedActor::OnLocations(bool found, std::optional<int> layerOverride)
{
    if (IsDead())
    {
        Dispose();
        return;
    }
    ActorInstanceData& data = *_actorInstanceData;
    data.locations.Release();
    if (!found)
    {
        // Only the address changes. The actor id stays, so later messages still name the actor
        // that was asked for.
        data.address = std::string(ENTITY_PREFIX) + DEFAULT_HERO_MODEL;
        Log.Error("Basic Animated Actor: Mesh Assembler does not exist for: " + data.actorID);
    }
    Log.Trace("Loading " + data.address + " model for " + data.actorID);
    Engine::WeakRef<BasicAnimatedActor> self = Owner().GetComponentShared<BasicAnimatedActor>();
    data.templateLoad = GetRuntime().Content().LoadAssetAsync(data.address);
    data.templateLoad.OnCompleted(
        [self, layerOverride](const Engine::AsyncOperationHandle<Engine::GameObject>& done)
        {
            BasicAnimatedActor* actor = self.Get();
            if (actor == nullptr || actor->IsDead())
            {
                // Nobody is left to hold the template: give the load back at once.
                done.Release();
                if (actor != nullptr)
                    actor->Dispose();
                return;
            }
            // Recorded before the next step, because any disposal from here on has to know whether
            // there is a load to release.
            actor->_actorInstanceData->templateHeld = done.Status() == Engine::AsyncOperationStatus::Succeeded;
            actor->OnTemplateLoaded(layerOverride);
        });
}

// Third step: finds the mesh assembler on the template and has it build the instance below the
// actor's object. A failed load and a template without an assembler both end in Dispose, which
// also destroys the actor's object.
void BasicAnimatedActor::OnTemplateLoaded(std::optional<int> layerOverride)
{
    ActorInstanceData& data = *_actorInstanceData;
    Engine::GameObject* loaded = data.templateHeld ? data.templateLoad.Result() : nullptr;
    if (loaded == nullptr)
    {
        SetModelLoadState(LoadState::NOT_LOADED);
        Log.Error("Failed to load mesh assembler for " + data.actorID);
    }
    data.actorMeshAssembler = loaded != nullptr ? loaded->GetComponent<Avatar::Mesh::IMeshAssembler>() : nullptr;
    if (IsDead())
    {
        Dispose();
        return;
    }
    if (data.actorMeshAssembler == nullptr)
    {
        Log.Error("Mesh Assembler for " + data.actorID + " was null after load.");
        Dispose();
        return;
    }
    // The player's avatar template builds the look the data names: the preset's, or the own player's without one.
    if (data.actorID == PLAYER_AVATAR_ID)
        data.actorInstance = data.actorMeshAssembler->CreateInstanceLocalSpace(Avatar::AvatarMeshData(
            Engine::Vector3{}, Engine::Quaternion::Identity(), data.actorParent, nullptr, data.avatarPreset));
    else
        data.actorInstance = data.actorMeshAssembler->CreateInstanceLocalSpace(
            Avatar::Mesh::AbstractMeshData(Engine::Vector3{}, Engine::Quaternion::Identity(), data.actorParent));
    // Asked again, since building the instance runs the assembler's code between the two tests.
    if (IsDead())
    {
        Dispose();
        return;
    }
    // The override reaches the model and what hangs below it; the actor's own object keeps its
    // layer.
    if (layerOverride && data.actorInstance != nullptr)
        Core::MiscHelper::SetLayerRecursively(data.actorInstance->Mesh(), *layerOverride);
    SetUpInstance();
}

// Prepares the new model for playing: places it at the actor's origin, hides it and collects the
// components that the states and PlayMostRelevantAnimation use later.
void BasicAnimatedActor::SetUpInstance()
{
    ActorInstanceData& data = *_actorInstanceData;
    Engine::GameObject* root = data.actorInstance != nullptr ? data.actorInstance->Mesh() : nullptr;
    if (root != nullptr)
    {
        data.instanceRoot = root;
        root->GetTransform().LocalPosition = Engine::Vector3{};
        root->SetActive(false); // shown when the first state is entered
        // The animator and the status are added when the model lacks them. The rig type helper
        // further down is only looked up, and without it no animation can be chosen.
        auto& animator = Core::MiscHelper::GetOrAddComponent<Playback::SimpleAnimationComponent>(*root);
        animator.Init();
        data.actorAnimator = root->GetComponentShared<Playback::SimpleAnimationComponent>();
        auto& status = Core::MiscHelper::GetOrAddComponent<Events::AnimationCriteriaStatus>(*root);
        status.ClearAllStates();
        data.animCriteriaStatus = root->GetComponentShared<Events::AnimationCriteriaStatus>();
        data.rigTypeHelper = root->GetComponentShared<Playback::RigTypeHelper>();
    }
    // Does not report readiness yet: the animations are still NOT_LOADED at this point, so the
    // ready callback waits for SetAnimLoadState.
    SetModelLoadState(LoadState::LOADED);
    LoadAnimations();
}

// Last loading step: completes the model's list of priority sets and preloads its clips. When it
// returns early the animation state stays NOT_LOADED, so Update does not poll and the actor does
// not become ready.
void BasicAnimatedActor::LoadAnimations()
{
    ActorInstanceData& data = *_actorInstanceData;
    Engine::GameObject* root = data.instanceRoot.Get();
    if (root == nullptr)
    {
        Log.Error("Actor Instance for " + data.actorID + " was null when attempting to load related anims");
        return;
    }
    auto list = root->GetComponentShared<Events::AnimationPrioritySetList>();
    if (list == nullptr)
    {
        Log.Error("Actor Instance for " + data.actorID + " has no animation priority sets; it cannot animate");
        return;
    }
    data.actorAnimList = list;
    // Added before Init and CombineSets, so that both work on the complete list.
    if (data.dynamicAnimSet != nullptr)
        list->PrioritySets.push_back(data.dynamicAnimSet);
    list->Init();
    list->CombineSets(false);
    // Set before the preload starts. A preload that completes at once calls OnAnimsLoaded inside
    // the call, and LOADING set afterwards would overwrite its LOADED.
    SetAnimLoadState(LoadState::LOADING);
    Engine::WeakRef<BasicAnimatedActor> self = Owner().GetComponentShared<BasicAnimatedActor>();
    list->PreloadAnimations(data.featureAnimsToLoad,
                            [self]
                            {
                                if (BasicAnimatedActor* actor = self.Get())
                                    actor->OnAnimsLoaded();
                            });
}

// Reached from the preload's callback or from Update, whichever sees the clips first. The LOADED
// test lets only the first one through, so readiness is reported and the None state entered once.
void BasicAnimatedActor::OnAnimsLoaded()
{
    if (IsDead())
    {
        Dispose();
        return;
    }
    if (_actorInstanceData->_actorAnimLoadState == LoadState::LOADED)
        return; // the frame check got there first
    SetAnimLoadState(LoadState::LOADED);
    // The ready callback has just run and may have disposed the actor, so the data is tested
    // again.
    if (_actorInstanceData != nullptr)
        GoTo(AnimState::None);
}

// Polls the list only while the animations are LOADING; before and after that a frame costs two
// comparisons.
void BasicAnimatedActor::Update()
{
    if (_actorInstanceData == nullptr || _actorInstanceData->_actorAnimLoadState != LoadState::LOADING)
        return;
    // Also ready when the preload's callback never comes.
    if (auto* list = _actorInstanceData->actorAnimList.Get();
        list != nullptr && list->HasLoadedAnimations() && list->IsReady())
        OnAnimsLoaded();
}

// Both setters report readiness, so the order in which model and animations finish does not matter
// to the caller. They need the data to exist.
void BasicAnimatedActor::SetModelLoadState(LoadState state)
{
    _actorInstanceData->_actorModelLoadState = state;
    // Calls a copy: a callback that disposes the actor clears the stored one, which would
    // otherwise destroy the function while it runs.
    if (IsReady() && _actorInstanceData->onActorReadyCallback)
        ReadyCallback(_actorInstanceData->onActorReadyCallback)();
}

void BasicAnimatedActor::SetAnimLoadState(LoadState state)
{
    _actorInstanceData->_actorAnimLoadState = state;
    if (IsReady() && _actorInstanceData->onActorReadyCallback)
        ReadyCallback(_actorInstanceData->onActorReadyCallback)();
}

bool BasicAnimatedActor::IsReady() const
{
    // The load state turns LOADED from the preload's completion or from the frame check of the list; a model that
    // came with its clips has nothing to preload, and its list, which loads nothing, would never answer ready.
    return _actorInstanceData != nullptr && _actorInstanceData->_actorModelLoadState == LoadState::LOADED &&
           _actorInstanceData->_actorAnimLoadState == LoadState::LOADED;
}

// Switches the actor to a state, or logs a warning and changes nothing while there is no model to
// animate. A listed idle or fidget state is only a request for that group: SetAnimState(Idle2,
// Loop) enters Idle, which draws its own state, perhaps Idle1, and its own end behavior.
void BasicAnimatedActor::SetAnimState(AnimState state, OnAnimationEndBehavior endBehavior)
{
    if (IsDead() || _actorInstanceData->animCriteriaStatus.Get() == nullptr)
    {
        Log.Warning("Actor {0} is not loaded; its animation state stays", ActorId());
        return;
    }
    // Stored before the switch, because a one-off state reads it while it is being entered.
    _actorInstanceData->currAnimEndBehavior = endBehavior;
    GoTo(StateConversion(state));
}

// Clip notifications end up here too, so a switch asked of a disposed actor is ignored.
void BasicAnimatedActor::GoTo(AnimState id)
{
    if (_actorInstanceData != nullptr && _actorInstanceData->animStateMachine != nullptr)
        _actorInstanceData->animStateMachine->SetState(id);
}

// Chooses a clip by the criteria status and the model's rig type, starts it and attaches what
// should happen at its end. Returns null when a part is missing, nothing matches or the animator
// refuses; the actor then stays in its state without a new clip.
AnimationClipData* BasicAnimatedActor::PlayMostRelevantAnimation(OnAnimationEndBehavior end, float fadeTime,
                                                                 const PlayAnimationData* data)
{
    ActorInstanceData& actor = *_actorInstanceData;
    auto* list = actor.actorAnimList.Get();
    auto* status = actor.animCriteriaStatus.Get();
    auto* rig = actor.rigTypeHelper.Get();
    auto* animator = actor.actorAnimator.Get();
    if (list == nullptr || status == nullptr || animator == nullptr)
        return nullptr;
    if (rig == nullptr)
    {
        Log.Error("Actor {0} has no rig type on its model; no animation can be chosen", actor.actorID);
        return nullptr;
    }
    const auto entry = list->GetMostRelevantAnimation<BAA_AnimCriteria>(*status, rig->RigType);
    if (entry == nullptr)
    {
        Log.Error("No animation found for character {0} in state {1}", actor.actorID, status->ToString());
        return nullptr;
    }
    // The entry names a set with variants per rig type; the matching variant tells which rig the
    // clip was authored for, and the list supplies the loaded clip itself.
    const AnimationSetEntry* setEntry =
        entry->AnimationSet != nullptr ? entry->AnimationSet->GetMatchingAnimation(rig->RigType) : nullptr;
    Engine::AnimationClip* clip = list->ClipFor(*entry, rig->RigType);
    if (setEntry == nullptr || clip == nullptr)
    {
        Log.Error((setEntry != nullptr ? setEntry->AnimationClip : std::string("(no clip)")) +
                  " is probably not addressable. Recreate the animation set");
        return nullptr;
    }

    // Works on a copy, so the caller's data is not changed when the job callback is put in below.
    PlayAnimationData play = data != nullptr ? *data : PlayAnimationData{};
    Engine::WeakRef<Playback::RigTypeHelper> rigRef = actor.rigTypeHelper;
    Engine::Animator* target = animator->GetAnimator();
    const AnimationRigType authored = setEntry->AuthoredRigType;
    // The animator may ask for jobs after this method has returned, so the callback captures the
    // authored rig type by value and the helper weakly. A helper that is gone gives an empty list.
    play.GetAnimationJobs =
        [rigRef, target, authored](Playback::RuvadiAnimationJob::Placement placement, Engine::AnimationGraph graph)
    {
        std::vector<std::shared_ptr<Playback::RuvadiAnimationJob>> jobs;
        if (auto* helper = rigRef.Get())
        {
            const Playback::RigTypeHelper::RuvadiJobExtraData extra(authored);
            jobs = helper->CollectRequestedAnimationJobs(placement, graph, target, &extra);
        }
        return jobs;
    };
    // The clip belongs to the list's preload; the instance borrows it.
    const Playback::ClipPtr borrowed(Playback::ClipPtr{}, clip);
    const auto played =
        animator->PlayAnimationClip(borrowed, &play, fadeTime, Playback::SimpleAnimationComponentLayer::Default);
    if (played == nullptr)
        return nullptr;

    Engine::WeakRef<BasicAnimatedActor> self = Owner().GetComponentShared<BasicAnimatedActor>();
    switch (end)
    {
    // Loop rewinds the same clip data and does not touch the state machine, so the actor stays in
    // its state and nothing is drawn anew.
    case OnAnimationEndBehavior::Loop:
        // The notification is stored inside the clip's own data, so it captures that data weakly;
        // a shared pointer would make the data keep itself alive.
        played->Events.OnAnimationEnd = [weak = std::weak_ptr<AnimationClipData>(played)]
        {
            if (const auto instance = weak.lock())
                instance->SetTime(0.0f);
        };
        break;
    case OnAnimationEndBehavior::SwitchToFidget:
        // The actor is captured weakly, since the clip can end after the actor is gone.
        played->Events.OnAnimationEnd = [self]
        {
            if (BasicAnimatedActor* owner = self.Get())
                owner->GoTo(AnimState::Fidget);
        };
        break;
    case OnAnimationEndBehavior::SwitchToIdle:
        played->Events.OnAnimationEnd = [self]
        {
            if (BasicAnimatedActor* owner = self.Get())
                owner->GoTo(AnimState::Idle);
        };
        break;
    case OnAnimationEndBehavior::None:
        break;
    default:
        Log.Error("invalid animation end behavior");
        break;
    }
    // A raw pointer without ownership; BaseState::Play takes its own share of it straight away.
    return played.get();
}

Avatar::Mesh::IMeshInstance* BasicAnimatedActor::GetMeshInstance() const
{
    return _actorInstanceData != nullptr ? _actorInstanceData->actorInstance.get() : nullptr;
}

// Ends the actor from inside: the data first, then the object. Destroying the object leads to
// OnDestroy, which finds no data left and does nothing more.
void BasicAnimatedActor::Dispose()
{
    if (IsDestroyed())
        return;
    DisposeInstanceData();
    if (!Owner().IsDestroyed())
        GetRuntime().Destroy(Owner());
}

// Covers the other way out, where the object is destroyed from outside without Dispose.
void BasicAnimatedActor::OnDestroy()
{
    DisposeInstanceData();
}

// Tears down the instance data; a second call returns at once.
void BasicAnimatedActor::DisposeInstanceData()
{
    // Taken out of the actor first, so that code called during the teardown already finds a
    // disposed actor and cannot start another teardown.
    std::unique_ptr<ActorInstanceData> data = std::move(_actorInstanceData);
    if (data == nullptr)
        return;
    data->isActive = false;
    // The clip's data may outlive the actor's share of it, so its notification is removed here as
    // well, not only in Exit.
    if (data->curAnimationData != nullptr)
        data->curAnimationData->Events.OnAnimationEnd = nullptr;
    // The model goes before the template load is released below, as it was built from that
    // template.
    if (data->actorInstance != nullptr)
        data->actorInstance->Dispose();
    else if (Engine::GameObject* root = data->instanceRoot.Get())
        GetRuntime().Destroy(*root);
    data->actorInstance.reset();
    data->actorAnimList = {};
    // The flag is cleared along with the test, so the load is given back at most once.
    if (std::exchange(data->templateHeld, false))
        data->templateLoad.Release();
    data->locations.Release();
    data->animStateMachine.reset();
    data->_actorModelLoadState = LoadState::NOT_LOADED;
    data->_actorAnimLoadState = LoadState::NOT_LOADED;
    data->onActorReadyCallback = nullptr;
}

// Returns a reference: to a static empty string for a disposed actor, otherwise into the instance
// data, where it ends with the disposal. Copy it to keep it longer.
const std::string& BasicAnimatedActor::ActorId() const
{
    static const std::string s_none;
    return _actorInstanceData != nullptr ? _actorInstanceData->actorID : s_none;
}

BasicAnimatedActor::LoadState BasicAnimatedActor::ActorModelLoadState() const
{
    return _actorInstanceData != nullptr ? _actorInstanceData->_actorModelLoadState : LoadState::NOT_LOADED;
}

BasicAnimatedActor::LoadState BasicAnimatedActor::ActorAnimLoadState() const
{
    return _actorInstanceData != nullptr ? _actorInstanceData->_actorAnimLoadState : LoadState::NOT_LOADED;
}

// None can mean the resting state or a disposed actor; the load states tell the two apart.
BasicAnimatedActor::AnimState BasicAnimatedActor::CurrentStateId() const
{
    if (_actorInstanceData == nullptr || _actorInstanceData->animStateMachine == nullptr)
        return AnimState::None;
    return _actorInstanceData->animStateMachine->CurrentStateId();
}

std::size_t BasicAnimatedActor::StateStackDepth() const
{
    if (_actorInstanceData == nullptr || _actorInstanceData->animStateMachine == nullptr)
        return 0;
    return _actorInstanceData->animStateMachine->StackDepth();
}

OnAnimationEndBehavior BasicAnimatedActor::CurrentEndBehavior() const
{
    return _actorInstanceData != nullptr ? _actorInstanceData->currAnimEndBehavior : OnAnimationEndBehavior::None;
}

// Null while resting, after a clip could not be chosen and once disposed. The pointer carries no
// ownership, and the next state change may end what it points to.
AnimationClipData* BasicAnimatedActor::CurrentAnimation() const
{
    return _actorInstanceData != nullptr ? _actorInstanceData->curAnimationData.get() : nullptr;
}

// The animation state asked of the status, which is finer than CurrentStateId: for an idling actor
// that one answers Idle, this one the drawn state, such as Idle2.
BasicAnimatedActor::AnimState BasicAnimatedActor::CurrentCriteriaState() const
{
    const auto* status = _actorInstanceData != nullptr ? _actorInstanceData->animCriteriaStatus.Get() : nullptr;
    const auto* state = status != nullptr ? status->GetCriteriaState<BAA_AnimCriteriaState>() : nullptr;
    return state != nullptr ? state->State() : AnimState::None;
}

// A copy of the ids in the order they were first added, each once even where several enum values
// share it; empty after disposal.
std::vector<BasicAnimatedActor::AnimState> BasicAnimatedActor::RegisteredStates() const
{
    return _actorInstanceData != nullptr ? _actorInstanceData->stateOrder : std::vector<AnimState>{};
}

// Replaces the previous listener; an empty callback turns the reports off.
void BasicAnimatedActor::SetStateEnteredCallback(StateEnteredCallback callback)
{
    m_onStateEntered = std::move(callback);
}

std::string BasicAnimatedActor::StateName(AnimState state)
{
    return Core::Detail::IdText(state);
}

} // namespace Ruvadi::Animation::Actor
