#pragma once
// The street map's camera: it looks down at the player's avatar from a pitch and a distance that follow the zoom,
// turns with one finger (the ground point under the finger stays under it), zooms and turns with two fingers,
// zooms with a quick tap followed by a vertical drag, and follows the device compass while the compass rotation
// mode is on. While enabled it holds one count on each of the four visibility counters (the map, its entities, the
// player's avatar, the team-mates' avatars), so the map shows exactly while some location camera looks at it. It
// publishes its pose as the sticky MapCameraLocation and switches its cameras when the map screen asks. A component
// on the map camera's object; authored fields are set before the object is activated. Main thread only.
//
//     object.SetActive(false);
//     auto& view = object.AddComponent<LocationCamera>();
//     view._locationOffset0 = {0.0f, 0.0f, -30.0f};
//     object.SetActive(true);

#include "core/ChList.h"
#include "engine/AnimationCurve.h"
#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "engine/Quaternion.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "engine/tween/SequenceHandle.h"
#include "map/api/CameraRotationMode.h"

#include <optional>
#include <vector>

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::Engine
{
class Camera;
struct Finger;
} // namespace Ruvadi::Engine

namespace Ruvadi::Map
{
class IMapAvatarManager;
class IMapManager;
class ITeamUpMapAvatarManager;
} // namespace Ruvadi::Map

namespace Ruvadi::Map::Avatar
{

class LocationCamera final : public Engine::Component
{
public:
    static constexpr const char* kLogGroup = "map.location_camera";
    using RotationMode = CameraRotationMode::RotationMode;

    // Authored. Speeds are zoom percent per screen height of finger travel.
    float _pinchZoomSpeed = 2000.0f;
    float _tapZoomSpeed = 2000.0f;
    float _initialZoom = 50.0f; // percent
    Engine::AnimationCurve _angleCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float _angleX0 = 20.0f; // pitch in degrees at blend 0
    float _angleX1 = 40.0f; // and at blend 1
    Engine::AnimationCurve _locationOffsetCurve = Engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    // The camera's offset from the avatar before the view rotation, at blend 0 and 1 (metres).
    Engine::Vector3 _locationOffset0{0.0f, 1.0f, 0.0f};
    Engine::Vector3 _locationOffset1{0.0f, 1.0f, 0.0f};
    Engine::ObjectRef _skyBox;    // kept centred on the avatar; none for no sky box
    float _maxTimeForTap = 0.5f;  // seconds
    float _maxMoveForTap = 0.01f; // screen fractions
    float _compassCameraTweenDuration = 1.5f;
    // Objects of further cameras switched with this one (their Camera components).
    std::vector<Engine::ObjectRef> _childCameras;

    // Pitch in degrees and camera offset for a zoom in [0, 1].
    [[nodiscard]] float PitchAt(float zoom) const;
    [[nodiscard]] Engine::Vector3 OffsetAt(float zoom) const;

    [[nodiscard]] float Zoom() const { return _zoom; }
    void SetZoom(float zoom);
    [[nodiscard]] float AngleY() const { return _angleY; }
    // The followed ground point (y = 0).
    [[nodiscard]] Engine::Vector3 Org() const { return _org; }
    [[nodiscard]] RotationMode CurrentRotationMode() const { return _currentCameraRotationMode; }
    [[nodiscard]] bool CameraTweenInProgress() const { return cameraTweenInProgress; }
    [[nodiscard]] bool IsActiveCamera() const { return _isActiveCamera; }
    [[nodiscard]] bool MapInputEnabled() const { return _mapInputEnabled; }
    [[nodiscard]] bool DidTap() const { return _didTap; }

    // Places the camera from the zoom, the yaw of the current mode and the followed point, and publishes the pose.
    void UpdateCamera();
    // Turns the view so that the ground point under oldPos moves under curPos (screen pixels).
    void RotateCamera(Engine::Vector2 oldPos, Engine::Vector2 curPos);
    void OnCameraRotationModeChange(RotationMode mode);
    void OnRenderingUpdate(bool shouldRender);

    [[nodiscard]] static const Core::LogGroup& Log();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void HandleTouches(const std::vector<Engine::Finger>& fingers);
    void NoFinger();
    void OneFinger(const Engine::Finger& finger);
    void TwoFingers(const Engine::Finger& first, const Engine::Finger& second);
    // The yaw of the ground point under a screen point seen from the followed point; none when the ray through it
    // does not point down enough to meet the ground near the view.
    [[nodiscard]] std::optional<float> GroundAngle(const Engine::Camera& camera, Engine::Vector2 screen) const;
    void SetAngleY(float angleY);
    void PlaceFrom(Engine::Quaternion rotation);
    void Publish() const;
    [[nodiscard]] Engine::Camera* RenderingCamera() const;
    void AddToCounters(int delta);

    float _zoom = 0.5f; // in [0, 1]
    float _angleY = 0.0f;
    Core::ChList _subscriptions;
    Engine::Vector3 _org;
    Engine::Vector2 _oldCurrent;
    bool _mapInputEnabled = false;
    float _touchMove = 0.0f;
    double _singleTouchDownTime = 0.0; // real-time seconds; 0: no touch running
    bool _didTap = false;
    bool _fingerWasOverUI = false;
    RotationMode _currentCameraRotationMode = RotationMode::MANUAL;
    std::optional<double> _compassHeading; // degrees; none before the first finite reading
    bool cameraTweenInProgress = false;
    Engine::SequenceHandle _compassCameraTweenSequence;
    bool _isActiveCamera = true;
    // The services this camera counted on when enabled: only those still installed are given their counts back.
    IMapManager* m_countedMap = nullptr;
    IMapAvatarManager* m_countedAvatar = nullptr;
    ITeamUpMapAvatarManager* m_countedTeamUp = nullptr;
};

} // namespace Ruvadi::Map::Avatar
