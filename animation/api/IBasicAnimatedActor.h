#pragma once
// The basic animated actor as folders before the animation library hold it: a component on its own scene object
// "BAA_" + actor id that loads a character model (the template "ent_" + id, the player's avatar for "PlayerAvatar"),
// idles and fidgets by itself once ready, and plays the animation state it is told. Instantiate asks the factory the
// animation library installs under Core::Singleton<IBasicAnimatedActorFactory>; without one there is no actor (an
// Error, null). An actor that fails to load disposes itself, so a weak handle to it goes null. Main thread only.
//
//     auto* actor = IBasicAnimatedActor::Instantiate(runtime, "Vexa", &parent, {1, 1, 1}, config, nullptr,
//                                                    std::nullopt, IBasicAnimatedActor::DEFAULT_FEATURE_ANIMS);
//     if (actor != nullptr && actor->IsReady())
//         actor->SetAnimState(AnimState::Roster_Idle, OnAnimationEndBehavior::Loop);

#include "animation/api/AnimationPrioritySet.h"
#include "animation/api/BAA_AnimCriteriaState.h"
#include "animation/api/BAA_IdleFidgetConfig.h"
#include "avatar/mesh/IMeshInstance.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "engine/Component.h"
#include "engine/Vector3.h"
#include "state/api/FeatureState.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace Ruvadi::Engine
{
class Runtime;
class Transform;
} // namespace Ruvadi::Engine

namespace Ruvadi::Animation
{

class IBasicAnimatedActor;

// Makes the actors; installed by the animation library's boot method.
class IBasicAnimatedActorFactory
{
public:
    using ReadyCallback = std::function<void()>;

    virtual ~IBasicAnimatedActorFactory() = default;
    // A new actor under the parent (zero local position, identity rotation, the scale) that starts loading at once;
    // null (an Error, nothing left behind) without a config.
    virtual IBasicAnimatedActor* Instantiate(Engine::Runtime& runtime, const std::string& actorId,
                                             Engine::Transform* parent, Engine::Vector3 localScale,
                                             std::shared_ptr<const BAA_IdleFidgetConfig> idleFidgetConfig,
                                             ReadyCallback onActorReady, std::string avatarPreset,
                                             std::shared_ptr<const AnimationPrioritySet> animationPrioritySet,
                                             std::optional<int> layerOverride,
                                             State::FeatureState featureAnimsToLoad) = 0;
};

class IBasicAnimatedActor : public Engine::Component
{
public:
    using AnimState = BAA_AnimCriteriaState::AnimState;
    using ReadyCallback = IBasicAnimatedActorFactory::ReadyCallback;

    static constexpr const char* ENTITY_PREFIX = "ent_";
    static constexpr const char* DEFAULT_HERO_MODEL = "DefaultMapHero";
    static constexpr const char* PLAYER_AVATAR_ID = "PlayerAvatar";
    static constexpr State::FeatureState DEFAULT_FEATURE_ANIMS = static_cast<State::FeatureState>(
        static_cast<std::int32_t>(State::FeatureState::Map) | static_cast<std::int32_t>(State::FeatureState::Roster));

    static IBasicAnimatedActor* Instantiate(Engine::Runtime& runtime, const std::string& actorId,
                                            Engine::Transform* parent, Engine::Vector3 localScale,
                                            std::shared_ptr<const BAA_IdleFidgetConfig> idleFidgetConfig,
                                            ReadyCallback onActorReady, std::string avatarPreset,
                                            std::shared_ptr<const AnimationPrioritySet> animationPrioritySet,
                                            std::optional<int> layerOverride, State::FeatureState featureAnimsToLoad)
    {
        auto* factory = Core::Singleton<IBasicAnimatedActorFactory>::Get(); // none: the animation library is not in
        if (factory == nullptr)
        {
            FactoryLog().Error("No basic animated actor factory for actor {0}", actorId);
            return nullptr;
        }
        return factory->Instantiate(runtime, actorId, parent, localScale, std::move(idleFidgetConfig),
                                    std::move(onActorReady), std::move(avatarPreset), std::move(animationPrioritySet),
                                    layerOverride, featureAnimsToLoad);
    }
    // The shorter form: no avatar preset and no priority set of the caller's.
    static IBasicAnimatedActor* Instantiate(Engine::Runtime& runtime, const std::string& actorId,
                                            Engine::Transform* parent, Engine::Vector3 localScale,
                                            std::shared_ptr<const BAA_IdleFidgetConfig> idleFidgetConfig,
                                            ReadyCallback onActorReady, std::optional<int> layerOverride,
                                            State::FeatureState featureAnimsToLoad)
    {
        return Instantiate(runtime, actorId, parent, localScale, std::move(idleFidgetConfig), std::move(onActorReady),
                           {}, nullptr, layerOverride, featureAnimsToLoad);
    }

    [[nodiscard]] virtual const std::string& ActorId() const = 0;
    // The model is made and its animations are loaded; the ready callback is told once when this turns true.
    [[nodiscard]] virtual bool IsReady() const = 0;
    // Plays the state (the config's idle and fidget states go to the shared idle and fidget states, which choose
    // their own end behaviour); nothing before the actor is ready or after disposal.
    virtual void SetAnimState(AnimState state, OnAnimationEndBehavior endBehavior) = 0;
    // The model instance; null until the model is made. Its Mesh() is the model's root.
    [[nodiscard]] virtual Avatar::Mesh::IMeshInstance* GetMeshInstance() const = 0;
    // Releases the model and its loads and destroys the actor's object.
    virtual void Dispose() = 0;

private:
    [[nodiscard]] static Core::LogGroup& FactoryLog()
    {
        static Core::LogGroup& s_log = Core::LogGroup::Create("BasicAnimatedActor.Factory", Core::LogLevel::Error);
        return s_log;
    }
};

} // namespace Ruvadi::Animation
