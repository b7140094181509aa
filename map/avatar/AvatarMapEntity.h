#pragma once
// One avatar on the map, a component of the map avatar template next to its AvatarLocomotor and AnimatedNavigation:
// it builds the player's avatar model at map scale through the avatar system, keeps it up to date with the player's
// avatar data, feeds the locomotor's speed and yaw to the navigation animation, and runs a small state machine: GPS
// following, idle, and the four states of the transform sequence. The player's avatar and every team-mate's are
// one each. Main thread only.
//
//     auto& entity = *templateObject.Instantiate(runtime, root).GetComponent<AvatarMapEntity>();
//     entity.Initialize(avatarData, playerId, {});
//     entity.DoGPSPatrol();

#include "animation/api/AnimationSet.h"
#include "avatar/api/IAvatarInstance.h"
#include "core/ChList.h"
#include "core/StateMachine.h"
#include "engine/AnimationCurve.h"
#include "engine/AsyncOperationHandle.h"
#include "engine/Component.h"
#include "engine/Vector3.h"
#include "protocol/heroes/PlayerAvatar.msg.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Ruvadi::Engine
{
class AnimationClip;
class Component;
class GameObject;
} // namespace Ruvadi::Engine

namespace Ruvadi::Avatar::Mesh
{
class IMeshInstance;
}

namespace Ruvadi::Map::Avatar
{

class AvatarLocomotor;

enum class AvatarStateId
{
    GPSUpdate = 0,
    Idle = 1,
    Transition_Preload = 2,
    Transition_Transform = 3,
    Transition_MoveToMapEvent = 4,
    Transition_End = 5,
};

// Authored on the template; these are the defaults.
struct AvatarSettings
{
    Animation::AnimationSet approachEventAnimSet;
    Animation::AnimationSet transformAnimSet;
    Engine::AnimationCurve transformBecomeVisibleCurve = Engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    Engine::AnimationCurve transformBecomeInvisibleCurve = Engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    float transformTime = 0.5f; // seconds of each dissolve
};

class AvatarMapEntity final : public Engine::Component
{
public:
    static constexpr float _defaultAvatarScale = 25.0f;
    static constexpr const char* kLogGroup = "Avatar.Entity";

    struct AvatarEntityData
    {
        std::shared_ptr<Ruvadi::Avatar::IAvatarInstance> avatarMesh;
        // The avatar model's animation component (the animation library's); null without that library.
        Engine::Component* avatarMeshAnimator = nullptr;
        AvatarLocomotor* motor = nullptr;
        std::unique_ptr<Core::StateMachine<AvatarStateId>> stateMachine;
        // The transform sequence's.
        std::function<void()> onTransformComplete;
        std::string transformCharacterId;
        Engine::Vector3 transitionTargetPos;
        std::shared_ptr<Ruvadi::Avatar::Mesh::IMeshInstance> heroMesh;
        // The hero model's root-motion player (the animation library's); null without that library.
        Engine::Component* heroAnimator = nullptr;
        std::optional<Engine::AsyncOperationHandle<Engine::AnimationClip>> heroTransformClip;
        std::optional<Engine::AsyncOperationHandle<Engine::AnimationClip>> heroApproachEventClip;
        std::optional<Engine::AsyncOperationHandle<Engine::GameObject>> heroAssembler;
    };

    AvatarMapEntity();
    AvatarMapEntity(float avatarMapScale, AvatarSettings settings);
    ~AvatarMapEntity() override;

    // Builds the avatar model for the player (the own player when none is given) at map scale, at the offset.
    void Initialize(const Protos::Gmt::PlayerAvatar& data, std::optional<std::string> playerId,
                    Engine::Vector3 positionOffset);
    // Back to GPS following from any state; nothing before the entity's set-up (it starts there by itself).
    void DoGPSPatrol();
    // The transform sequence: turn to the target, dissolve into the hero, walk the hero there, then back to idle.
    void DoTransform(Engine::Vector3 targetPosition, std::string newTransformCharacterId,
                     std::function<void()> onTransformComplete);
    void OnTransitionEnded();

    [[nodiscard]] float AvatarScale() const { return _avatarMapScale; }
    // The avatar model's object, or null while there is none.
    [[nodiscard]] Engine::GameObject* Mesh() const;
    [[nodiscard]] AvatarLocomotor* getLocomotor() const { return _currentData.motor; }
    [[nodiscard]] const AvatarEntityData& Data() const { return _currentData; }
    [[nodiscard]] const AvatarSettings& Settings() const { return _avatarSettings; }
    // The state machine's current state; none before the set-up.
    [[nodiscard]] std::optional<AvatarStateId> CurrentState() const;
    // The model is built and its parts are assembled.
    [[nodiscard]] bool IsModelReady() const { return m_modelReady; }

    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    class AvatarState;
    class GPSUpdateState;
    class AvatarIdleState;
    class TransitionState;
    class TransitionPreloadState;
    class TransitionTransformState;
    class TransitionMoveToMapEventState;
    class TransitionEndState;

    void OnModelReady(Engine::Vector3 positionOffset);
    void SetState(AvatarStateId id);

    float _avatarMapScale = _defaultAvatarScale;
    AvatarSettings _avatarSettings;
    AvatarEntityData _currentData;
    TransitionEndState* m_endState = nullptr; // owned by the state machine
    bool m_modelReady = false;
    Core::ChList _ch;
    // The locomotor's speed and yaw, handed to the navigation animation.
    Core::StateChangedEvent<Engine::Vector3>::Subscription m_navigationMoves;
    Core::StateChangedEvent<float>::Subscription m_navigationTurns;
    // Model loads that finish after the entity is gone find this expired.
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};

} // namespace Ruvadi::Map::Avatar
