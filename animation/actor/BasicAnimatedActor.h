#pragma once
// The basic animated actor: a character model in a map or interface scene that idles and fidgets by itself. It
// loads the model template "ent_" + actor id (the default map hero when the content system has none; for
// "PlayerAvatar" the avatar template, whose assembler is handed the avatar preset as the look to build: a preset
// avatar such as a civilian, or the own player's look without one), makes the model instance below its own object
// "BAA_" + id,
// preloads the model's animations for the features asked for, and then runs a small state machine: the shared idle
// state plays weighted idle clips and now and then a fidget, the fidget state returns to idle, and every other
// animation state is a one-off the caller asks for. Clips are chosen through the model's priority sets with the
// BAA_AnimCriteria kind. Every load completion first checks whether the actor is dead, so nothing touches a
// disposed actor. The map and other folders before this library hold it as an IBasicAnimatedActor, made through the
// factory (BasicAnimatedActorFactory). Component; main thread only.
//
//     auto* actor = BasicAnimatedActor::Instantiate(runtime, "Hero1", &parent, {1, 1, 1}, config, [&] { ready = true;
//     },
//                                                   std::nullopt, BasicAnimatedActor::DEFAULT_FEATURE_ANIMS);
//     if (actor != nullptr && actor->IsReady()) actor->SetAnimState(AnimState::Idle1, OnAnimationEndBehavior::Loop);

#include "animation/api/AnimationPrioritySet.h"
#include "animation/api/BAA_AnimCriteriaState.h"
#include "animation/api/BAA_IdleFidgetConfig.h"
#include "animation/api/IBasicAnimatedActor.h"
#include "core/LogGroup.h"
#include "core/StateMachine.h"
#include "engine/Component.h"
#include "engine/Vector3.h"
#include "state/api/FeatureState.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
class Transform;
class Runtime;
} // namespace Ruvadi::Engine

namespace Ruvadi::Avatar::Mesh
{
class IMeshInstance;
}

namespace Ruvadi::Animation::Playback
{
class AnimationClipData;
struct PlayAnimationData;
} // namespace Ruvadi::Animation::Playback

namespace Ruvadi::Animation::Actor
{

class BasicAnimatedActor final : public IBasicAnimatedActor
{
public:
    enum class LoadState : std::int32_t
    {
        NOT_LOADED = 0,
        LOADING = 1,
        LOADED = 2,
    };
    // Told each time a state is entered, with the state's id and the animation state it chose (the demo's lines).
    using StateEnteredCallback = std::function<void(AnimState stateId, AnimState chosen)>;

    static constexpr float FADE_TIME = 1.0f;

    static inline Core::LogGroup& Log = Core::LogGroup::Create("BasicAnimatedActor", Core::LogLevel::Error);
    static inline Core::LogGroup& StateLog = Core::LogGroup::Create("BasicAnimatedActor.State", Core::LogLevel::Trace);

    // A new actor under the parent (zero local position, identity rotation, the scale) that starts loading at once.
    // Without a config it logs an error, destroys the object it made and answers null.
    static BasicAnimatedActor* Instantiate(Engine::Runtime& runtime, const std::string& actorId,
                                           Engine::Transform* parent, Engine::Vector3 localScale,
                                           std::shared_ptr<const BAA_IdleFidgetConfig> idleFidgetConfig,
                                           ReadyCallback onActorReady, std::string avatarPreset,
                                           std::shared_ptr<const AnimationPrioritySet> animationPrioritySet,
                                           std::optional<int> layerOverride, State::FeatureState featureAnimsToLoad);
    static BasicAnimatedActor* Instantiate(Engine::Runtime& runtime, const std::string& actorId,
                                           Engine::Transform* parent, Engine::Vector3 localScale,
                                           std::shared_ptr<const BAA_IdleFidgetConfig> idleFidgetConfig,
                                           ReadyCallback onActorReady, std::optional<int> layerOverride,
                                           State::FeatureState featureAnimsToLoad);

    ~BasicAnimatedActor() override;

    // Remembers the end behaviour and switches the state machine to the state's id (the idle and fidget states
    // choose their own end behaviour on entry). Nothing before the animations are loaded or after disposal.
    void SetAnimState(AnimState state, OnAnimationEndBehavior endBehavior) override;
    // Idle (1) for any of the config's idle states, Fidget (2) for any of its fidget states, else the state itself.
    [[nodiscard]] AnimState StateConversion(AnimState state) const;
    [[nodiscard]] Avatar::Mesh::IMeshInstance* GetMeshInstance() const override;
    // The model is made and the animations' preload completed (also when the model came with its clips and there
    // was nothing left to load).
    [[nodiscard]] bool IsReady() const override;
    // Disposes the instance data and destroys the actor's object (with the model below it).
    void Dispose() override;

    [[nodiscard]] const std::string& ActorId() const override;
    [[nodiscard]] LoadState ActorModelLoadState() const;
    [[nodiscard]] LoadState ActorAnimLoadState() const;
    // The current state's id (None before the animations are loaded), the end behaviour in force, and the clip
    // instance the current state started (null when it played nothing).
    [[nodiscard]] AnimState CurrentStateId() const;
    // The entries of the state machine's stack: each state at most once, however long the actor switches.
    [[nodiscard]] std::size_t StateStackDepth() const;
    [[nodiscard]] OnAnimationEndBehavior CurrentEndBehavior() const;
    [[nodiscard]] Playback::AnimationClipData* CurrentAnimation() const;
    // The animation state the criteria status holds (None when it holds none).
    [[nodiscard]] AnimState CurrentCriteriaState() const;
    // The ids of the registered states, in the order they were added.
    [[nodiscard]] std::vector<AnimState> RegisteredStates() const;
    void SetStateEnteredCallback(StateEnteredCallback callback);

    // The one-line text of an animation state ("Idle1"; the number for a value outside the table).
    [[nodiscard]] static std::string StateName(AnimState state);

    struct ActorInstanceData;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    class BaseState;
    class NoneState;
    class IdleState;
    class FidgetState;
    class OneOffState;

    void BuildStateMachine();
    void StartLoading(std::optional<int> layerOverride);
    void OnLocations(bool found, std::optional<int> layerOverride);
    void OnTemplateLoaded(std::optional<int> layerOverride);
    void SetUpInstance();
    void LoadAnimations();
    void OnAnimsLoaded();
    [[nodiscard]] bool IsDead() const;
    void SetModelLoadState(LoadState state);
    void SetAnimLoadState(LoadState state);
    Playback::AnimationClipData* PlayMostRelevantAnimation(OnAnimationEndBehavior end, float fadeTime,
                                                           const Playback::PlayAnimationData* data);
    void GoTo(AnimState id);
    void DisposeInstanceData();

    std::unique_ptr<ActorInstanceData> _actorInstanceData;
    StateEnteredCallback m_onStateEntered;
};

} // namespace Ruvadi::Animation::Actor
