#pragma once
// The character navigation test: pointer clicks on the ground set a target the entity walks to in steps of a target
// loop, a right click sets a heading it turns to, arrow keys move it (or animate it on the spot) and A and S turn it;
// the resulting velocity and heading feed the character's navigation animation, so its response to a moving target
// (the map avatar's) can be tuned. Plane positions are the world (x, z) of a point. Main thread only.
//
//     auto& nav = root.AddComponent<TestCharNav>();
//     nav._entity = &entity;            // carries the AnimatedNavigation component
//     nav._character = &character;

#include "core/geometry/CharNavigationUtils.h"
#include "engine/AnimationCurve.h"
#include "engine/RoutineHost.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "engine/tween/TweenHandle.h"

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Animation
{
class AnimatedNavigation;
}

namespace Ruvadi::Engine
{
class GameObject;
class Material;
} // namespace Ruvadi::Engine

namespace Ruvadi::App
{

class TestCharNav final : public Engine::RoutineHost
{
public:
    static constexpr const char* kTargetMarkerName = "TargetMarker";
    static constexpr float kArrivalDistance = 0.01f; // a target this close counts as reached
    static constexpr int kMaxTrailMarkers = 5;
    static constexpr int kAverageSamples = 20;
    static constexpr float kAverageSeconds = 5.0f;
    static constexpr float kRadiansToDegrees = 57.29578f;
    // The trail markers' alphas, oldest first.
    static constexpr float kTrailAlphas[kMaxTrailMarkers] = {0.9f, 0.8f, 0.7f, 0.6f, 0.5f};

    struct RotData
    {
        float target = 0.0f; // radians
        Engine::TweenHandle tween;
    };
    struct MoveData
    {
        Engine::Vector2 target;
        Engine::TweenHandle tween;
    };

    // Settings, borrowed from the scene.
    Engine::GameObject* _character = nullptr;
    Engine::GameObject* _entity = nullptr;
    Engine::AnimationCurve _defaultSpeedCurve; // speed by distance
    std::shared_ptr<Engine::Material> _markerMaterial;
    Engine::GameObject* _MarkerContainer = nullptr;
    float _velocitySmoothness = 0.5f;
    float _rotationSpeed = 90.0f; // degrees per second
    bool _calculateSpeed = true;
    bool _curveSpeed = false;
    bool _kbOnSpot = true;

    // Control handlers.
    void KbOnSpotToggle(bool set) { _kbOnSpot = set; }
    void OnSpeedStyleChanged(int index);
    // A decimal number; text that does not parse, and a value of 0 or less (both are divisors), keep the old value.
    void OnVelocityChanged(std::string_view text);
    void OnUpdateRateChanged(std::string_view text);

    [[nodiscard]] float MovementVelocity() const { return _movementVelocity; }
    [[nodiscard]] float UpdateRate() const { return _updateRate; }
    [[nodiscard]] Engine::Vector3 AvatarSpeed() const { return _avatarSpeed; }
    void SetAvatarSpeed(Engine::Vector3 speed);
    [[nodiscard]] float AvatarRotation() const { return _avatarRotation; }
    void SetAvatarRotation(float degrees);

    [[nodiscard]] Engine::GameObject* TargetMarker() const { return _targetMarker; }
    [[nodiscard]] const std::vector<Engine::GameObject*>& TempMarkers() const { return _tempMarkers; }
    [[nodiscard]] const MoveData& Move() const { return _moveData; }
    [[nodiscard]] const RotData& Rotation() const { return _rotData; }
    [[nodiscard]] bool LocationActive() const { return _locationActive; }
    [[nodiscard]] bool HeadingActive() const { return _headingActive; }
    [[nodiscard]] Engine::Vector2 CurrentFinalTargetPos() const { return _currentFinalTargetPos; }
    [[nodiscard]] float CurrentFinalTargetRot() const { return _currentFinalTargetRot; }
    [[nodiscard]] Engine::Vector2 PlanePosition() const;
    // The entity's local yaw in degrees, [0, 360).
    [[nodiscard]] float EntityYaw() const;

    // One tick of the target loop (the loop calls it every 1 / update rate seconds).
    void TargetLoopTick();
    // Walks towards a plane position: a trail marker there and a move whose length comes from the speed style.
    void OnLocation(Engine::Vector2 target);
    // Turns to a heading in radians at the rotation speed, the shortest way's length.
    void OnRotation(float target);
    void TranslateCharacter(Engine::Vector2 target, double duration);
    void RotateCharacter(float yaw, double duration);

protected:
    void Start() override;
    void Update() override;
    // The running tweens call back into the script: they go with it.
    void OnDestroy() override;

private:
    void HandlePointer();
    void HandleArrowKeys();
    void HandleTurnKeys();
    void AddTrailMarker(Engine::Vector2 position);
    [[nodiscard]] Engine::GameObject& MakeMarker(float scale, std::string name = {});
    [[nodiscard]] float StepSpeed(Engine::Vector2 target);

    float _movementVelocity = 1.0f; // units per second; always positive
    float _updateRate = 1.0f;       // ticks per second; always positive
    std::deque<Core::Geometry::PositionSample> _collectedPositions;
    Animation::AnimatedNavigation* _animNav = nullptr;
    Engine::GameObject* _targetMarker = nullptr;
    std::vector<Engine::GameObject*> _tempMarkers; // oldest first
    Engine::Vector3 _avatarSpeed;
    float _avatarRotation = 0.0f;
    Engine::Vector2 _currentFinalTargetPos;
    float _currentFinalTargetRot = 0.0f;
    RotData _rotData;
    MoveData _moveData;
    bool _locationActive = false;
    bool _headingActive = false;
    Engine::Vector3 m_rememberedPosition; // the character's world position at the last move update
};

} // namespace Ruvadi::App
