#pragma once
// Moves one map avatar across the map scene: the device fixes and compass headings it is given become tweens of its
// object (fixes inside the dead zone are ignored, every accepted fix restarts a move from where the avatar stands
// now, at the average speed of the recent fixes; the avatar turns toward the compass at a fixed rate), or a move to
// a given target. It publishes its speed and yaw for the locomotion animation and, for the player's avatar, its
// ground position (EvtMapAvatarPosition). When the map scene's origin moves it moves the avatar with the scene, so
// the avatar keeps its place in the world. All motion is tweens of the runtime's tween library; main thread only.
//
//     auto& motor = object.AddComponent<AvatarLocomotor>();
//     motor.SetPublishesPosition(true);   // the player's avatar
//     motor.DoFollowGPS();
//     motor.OnLocationUpdated(fix);

#include "core/ChList.h"
#include "core/StateMachine.h"
#include "engine/AnimationCurve.h"
#include "engine/Component.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"
#include "platform/mirrin/ViewPoint.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>

namespace Ruvadi::Engine
{
class TweenLibrary;
} // namespace Ruvadi::Engine

namespace Ruvadi::Map::Avatar
{

// One recent horizontal displacement of an accepted fix, with the local time in seconds it was taken.
struct CollectedPosition
{
    double TimeS = 0;
    Engine::Vector2 Displacement;
};

// The authored motion settings of a map avatar (these are the defaults).
struct LocomotorSettings
{
    static constexpr int kMaxCollectedPositions = 20;
    static constexpr double kCollectedPositionsMaxAgeS = 5.0;

    float rotDegsPerSecStanding = 5.0f; // turn rate toward the compass heading
    float rotDegsPerSecMoving = 5.0f;   // turn rate toward a move target
    float minDistMoveThreshold = 5.0f;  // scene units: nearer fixes are ignored
    // GPS following: the speed (units per second) for a displacement when there is no speed history; move to target:
    // the duration in seconds for a distance.
    Engine::AnimationCurve moveTimeXDistanceCurve = Engine::AnimationCurve::EaseInOut(0.0f, 1.0f, 5.0f, 0.5f);
    Engine::Ease moveTweenEaseType = Engine::Ease::Linear;
    std::deque<CollectedPosition> CollectedPositions;
    // The tween speed is the average speed times (1 − this).
    float VelocitySmoothness = 0.5f;
};

enum class AvatarLocomotorState
{
    Idle = 0,
    GPSPatrol = 1,
    MoveToTarget = 2,
};

// The shortest signed difference from one yaw to another, in degrees in (−180, 180].
[[nodiscard]] float DeltaAngle(float from, float to);

class AvatarLocomotor final : public Engine::Component
{
public:
    static constexpr const char* kLogGroup = "Avatar.Locomotor";

    struct LocomotorData
    {
        Corvane::Platform::Mirrin::CompassHeading compassHeading;
        Corvane::Platform::Mirrin::Location avatarLocation;
        Engine::Vector3 avatarSpeed;
        float avatarRotation = 0.0f;
        float destRotY = 0.0f;
        Engine::Vector3 curTarget;
        std::function<void()> onDidReachTargetCallback;
        std::optional<LocomotorSettings> customMotorSettings;
        Engine::TweenHandle rotTween;
        Engine::TweenHandle moveTween;
    };

    AvatarLocomotor();
    explicit AvatarLocomotor(LocomotorSettings settings);
    ~AvatarLocomotor() override;

    // The authored settings; the custom ones of a move to target apply instead while set.
    [[nodiscard]] LocomotorSettings& Settings() { return _settings; }
    [[nodiscard]] const LocomotorSettings& MotorSettings() const;
    [[nodiscard]] const LocomotorData& Data() const { return _currentData; }
    [[nodiscard]] AvatarLocomotorState CurrentState() const { return m_stateMachine->CurrentStateId(); }
    [[nodiscard]] bool HasState() const { return m_stateMachine->CurrentState() != nullptr; }

    // Only the player's avatar sends EvtMapAvatarPosition; a team-mate's does not (the event's listeners read it
    // as the player's position).
    void SetPublishesPosition(bool publishes) { m_publishesPosition = publishes; }
    [[nodiscard]] bool PublishesPosition() const { return m_publishesPosition; }

    void OnLocationUpdated(const Corvane::Platform::Mirrin::Location& location);
    void OnHeadingUpdated(const Corvane::Platform::Mirrin::CompassHeading& heading);
    void DoFollowGPS();
    void DoStopMoving();
    // Moves to the target; the callback runs on arrival (after the custom settings are cleared when asked).
    void DoGoToTarget(Engine::Vector3 target, std::function<void()> onDidTargetCallback,
                      std::optional<LocomotorSettings> motorSettings, bool doResetSettingsOnFinish);

    [[nodiscard]] Engine::Vector3 AvatarSpeed() const { return _currentData.avatarSpeed; }
    void SetAvatarSpeed(Engine::Vector3 speed);
    [[nodiscard]] float AvatarRotation() const { return _currentData.avatarRotation; }
    void SetAvatarRotation(float yaw);

    // Speed in scene units per second; yaw in degrees.
    Core::StateChangedEvent<Engine::Vector3> OnMovementChanged;
    Core::StateChangedEvent<float> OnRotationChanged;

    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    class BaseLocomotorState;
    class LocomotorIdleState;
    class LocomotorGPSPatrolState;
    class LocomotorMoveToTargetState;

    // The recent displacements' average speed, with this one appended (units per second).
    [[nodiscard]] float AverageSpeed(Engine::Vector2 displacement);
    [[nodiscard]] LocomotorSettings& UsedSettings();
    void GpsMove();
    void GpsTurn();
    void MoveAndTurnToTarget();
    void StopTweens();
    // A move tween of the object's world position; updates publish the speed, completion zeroes it.
    void StartMoveTween(Engine::Vector3 target, double duration, Engine::Ease ease, bool turnWithGps,
                        std::function<void()> onArrived);
    void OnWorldOrigin(const Corvane::Platform::Mirrin::Location& origin);
    [[nodiscard]] Engine::TweenLibrary& Tweens() const;
    [[nodiscard]] double NowS() const;

    LocomotorSettings _settings;
    LocomotorData _currentData;
    std::unique_ptr<Core::StateMachine<AvatarLocomotorState>> m_stateMachine;
    bool m_publishesPosition = false;
    // The running move: where it goes and what it does on the way, so a move of the origin can restart it.
    Engine::Vector3 m_moveTarget;
    Engine::Ease m_moveEase = Engine::Ease::Linear;
    bool m_moveTurnsWithGps = false;
    std::function<void()> m_moveArrived;
    Engine::Vector3 m_lastTweenPosition;
    // The scene origin seen last, to move the avatar by the scene's shift when it changes.
    std::optional<Corvane::Platform::Mirrin::Location> m_origin;
    // The fix the avatar is on its way to, or has reached; the same fix set again (after an origin move, or by a
    // device standing still) is already followed. Stopping the avatar forgets it.
    std::optional<Corvane::Platform::Mirrin::Location> m_followedFix;
    Core::ChList m_subscriptions;
};

} // namespace Ruvadi::Map::Avatar
