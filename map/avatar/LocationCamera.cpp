/*
 * Drives the street map camera from the avatar's position, the touches, the compass and the
 * rotation mode. Messages taken in OnEnable and fingers read in Update change a small shared state
 * (zoom, yaw, heading, followed point), and UpdateCamera turns that state into a pose through
 * PitchAt, OffsetAt and PlaceFrom, which ends in Publish. While the turn back from compass to
 * manual mode runs, its tween owns the rotation and UpdateCamera stands aside. The visibility
 * counts added on enable are given back on disable.
 */
#include "map/avatar/LocationCamera.h"

#include "boot/ILocationManager.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/tween/RuntimeTweens.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Finger.h"
#include "engine/ui/GestureSystem.h"
#include "map/api/EvtMapAvatarPosition.h"
#include "map/api/EvtMapCameraRenderingUpdate.h"
#include "map/api/IMapAvatarManager.h"
#include "map/api/IMapManager.h"
#include "map/api/ITeamUpMapAvatarManager.h"
#include "map/api/MapCameraLocation.h"
#include "map/entities/MapInputState.h"
#include "platform/mirrin/ViewPoint.h"

#include <algorithm>
#include <cmath>

namespace Ruvadi::Map::Avatar
{
namespace
{

constexpr float kRadToDeg = 57.29577951308232f;
// A ray whose direction rises above this (per unit length) meets the ground too far off, or never.
constexpr float kMaxRayY = -0.1f;

float Clamp01(float value)
{
    // Not a number stays out of the zoom: it would spread through every pose that follows.
    return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
}

// Brings an angle into [-180, 180). The shift by 180 puts the cut opposite zero, and the
// correction is needed because fmod keeps the sign of its input: 350 becomes 530, then 170, then
// -10, while -190 becomes -10, then 350, then 170.
float WrapDegrees(float degrees)
{
    degrees = std::fmod(degrees + 180.0f, 360.0f);
    if (degrees < 0.0f)
        degrees += 360.0f;
    return degrees - 180.0f;
}

// The first fingers still on the screen (a finger released this frame no longer counts as down).
std::vector<Engine::Finger> DownFingers(const std::vector<Engine::Finger>& fingers)
{
    std::vector<Engine::Finger> down;
    // The order is kept, since HandleTouches takes the first two entries as the pinch pair.
    for (const Engine::Finger& finger : fingers)
        if (!finger.Up)
            down.push_back(finger);
    return down;
}

} // namespace

const Core::LogGroup& LocationCamera::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create(kLogGroup, Core::LogLevel::Error);
    return s_log;
}

// The curve's result is clamped, so a curve that overshoots cannot push the pitch past the two
// authored angles. With the default linear curve and angles 20 and 40, a zoom of 0.5 gives 30
// degrees.
float LocationCamera::PitchAt(float zoom) const
{
    return _angleX0 + (_angleX1 - _angleX0) * Clamp01(_angleCurve.Evaluate(zoom));
}

// Blends like PitchAt but over its own curve, so distance and pitch can change at different rates
// along the zoom.
Engine::Vector3 LocationCamera::OffsetAt(float zoom) const
{
    const float t = Clamp01(_locationOffsetCurve.Evaluate(zoom));
    return _locationOffset0 + (_locationOffset1 - _locationOffset0) * t;
}

// Expects a fraction from 0 to 1, unlike the authored _initialZoom, which is a percentage. During
// the turn-back tween the new zoom still reaches the offset, because each tween step places the
// camera again.
void LocationCamera::SetZoom(float zoom)
{
    _zoom = Clamp01(zoom);
    UpdateCamera();
}

void LocationCamera::Awake()
{
    _zoom = Clamp01(_initialZoom / 100.0f);
}

void LocationCamera::OnEnable()
{
    _subscriptions.Move(Core::StaticCh<Entities::MapInputState>::Subscribe(
        [this](const Entities::MapInputState& state)
        { _mapInputEnabled = state.State() == Entities::InputState::ENABLED; }));
    _subscriptions.Move(Core::StaticCh<EvtMapAvatarPosition>::Subscribe(
        [this](const EvtMapAvatarPosition& position)
        {
            // The map's second coordinate becomes the world's z. The height is fixed at 0 because
            // GroundAngle intersects its rays with the plane y = 0.
            _org = {position.AvatarPosition.x, 0.0f, position.AvatarPosition.y};
            UpdateCamera();
        }));
    _subscriptions.Move(Core::StaticCh<Corvane::Platform::Mirrin::CompassHeading>::Subscribe(
        [this](const Corvane::Platform::Mirrin::CompassHeading& heading)
        {
            // A reading that is not a number would turn the view into one: the last good heading stays.
            if (!std::isfinite(heading.HeadingDeg))
                return;
            // Kept in both modes, so that a later switch to compass mode starts from the latest
            // heading.
            _compassHeading = heading.HeadingDeg;
            if (_currentCameraRotationMode == RotationMode::COMPASS)
                UpdateCamera();
        }));
    _subscriptions.Move(Core::StaticCh<CameraRotationMode>::Subscribe(
        [this](const CameraRotationMode& mode) { OnCameraRotationModeChange(mode.CurrentCameraRotationMode()); }));
    _subscriptions.Move(Core::StaticCh<EvtMapCameraRenderingUpdate>::Subscribe(
        [this](const EvtMapCameraRenderingUpdate& update) { OnRenderingUpdate(update.ShouldRender); }));
    AddToCounters(+1);
    // Placed at once, so the view has its pose before the avatar's first move.
    UpdateCamera();
}

void LocationCamera::OnDisable()
{
    AddToCounters(-1);
    _subscriptions.Dispose();
}

void LocationCamera::OnDestroy()
{
    // The turn-back tween calls into this component: it goes with it.
    if (_compassCameraTweenSequence.IsActive())
        _compassCameraTweenSequence.Kill();
    cameraTweenInProgress = false;
    // The published pose would otherwise outlast the camera it describes.
    Core::StaticCh<MapCameraLocation>::Clear();
}

void LocationCamera::AddToCounters(int delta)
{
    // A service that is not installed (a tool or test without it) is passed over; counts go back only to the
    // instance that was counted on, never to a later one that never got them.
    auto* map = Core::Singleton<IMapManager>::Get();
    auto* avatar = Core::Singleton<IMapAvatarManager>::Get();       // Get: likewise passed over when absent
    auto* teamUp = Core::Singleton<ITeamUpMapAvatarManager>::Get(); // Get: likewise passed over when absent
    if (delta < 0)
    {
        map = map == m_countedMap ? map : nullptr;
        avatar = avatar == m_countedAvatar ? avatar : nullptr;
        teamUp = teamUp == m_countedTeamUp ? teamUp : nullptr;
    }
    if (map != nullptr)
    {
        map->SetMapVisible(map->MapVisible() + delta);
        map->SetEntitiesVisible(map->EntitiesVisible() + delta);
    }
    if (avatar != nullptr)
        avatar->SetAvatarVisible(avatar->AvatarVisible() + delta);
    if (teamUp != nullptr)
        teamUp->SetAvatarsVisible(teamUp->AvatarsVisible() + delta);
    // After a decrease all three pointers are null, so a second decrease without an increase
    // between them finds no match and changes no counter.
    m_countedMap = delta > 0 ? map : nullptr;
    m_countedAvatar = delta > 0 ? avatar : nullptr;
    m_countedTeamUp = delta > 0 ? teamUp : nullptr;
}

void LocationCamera::Update()
{
    if (!_mapInputEnabled)
        return;
    // Without the gesture library no finger is ever down.
    const auto* gestures = GetRuntime().FindExtension<Engine::GestureSystem>();
    // An empty list is passed on as well: NoFinger has to run to close the last touch and decide
    // whether it was a tap.
    HandleTouches(gestures != nullptr ? DownFingers(gestures->Fingers()) : std::vector<Engine::Finger>{});
}

// Runs after the frame's Update calls and moves only the position; the sky box keeps its own
// rotation.
void LocationCamera::LateUpdate()
{
    if (Engine::GameObject* sky = _skyBox.Get(); sky != nullptr)
        sky->GetTransform().SetPositionAndRotation(_org, sky->GetTransform().Rotation());
}

void LocationCamera::HandleTouches(const std::vector<Engine::Finger>& fingers)
{
    // Fingers beyond the second are ignored.
    if (fingers.empty())
        NoFinger();
    else if (fingers.size() == 1)
        OneFinger(fingers.front());
    else
        TwoFingers(fingers[0], fingers[1]);
}

void LocationCamera::NoFinger()
{
    // True only in the first frame after a touch, because the start time is reset below. Later
    // idle frames leave _didTap alone, so the tap is still known when the next finger lands. With
    // the default limits, 0.2 seconds and 0.004 of travel is a tap, while 0.2 seconds and 0.02 is
    // not.
    if (_singleTouchDownTime > 0.0 && !_fingerWasOverUI)
    {
        const double held = GetRuntime().RealtimeSinceStartup() - _singleTouchDownTime;
        _didTap = held < _maxTimeForTap && _touchMove < _maxMoveForTap;
    }
    _singleTouchDownTime = 0.0;
    _touchMove = 0.0f;
    _fingerWasOverUI = false;
}

void LocationCamera::OneFinger(const Engine::Finger& finger)
{
    // Once a touch has been over the GUI it is ignored until NoFinger clears the flag, even if it
    // slides off. The drag that follows a tap is exempt, so it can zoom across GUI elements.
    if (!_didTap && finger.IsOverGui)
        _fingerWasOverUI = true;
    if (_fingerWasOverUI)
        return;
    const auto& screen = GetRuntime().Screen();
    // At least 1, because both sizes are divisors below.
    const float width = static_cast<float>(std::max(1, screen.Width));
    const float height = static_cast<float>(std::max(1, screen.Height));
    const Engine::Vector2 delta = finger.ScreenDelta();
    // Travel is summed in fractions of the screen, each axis by its own size, so the tap limit
    // does not depend on resolution. The first frame only starts the clock and its movement is not
    // counted.
    if (_singleTouchDownTime > 0.0)
        _touchMove += Engine::Vector2{delta.x / width, delta.y / height}.Magnitude();
    else
        // A touch at the very first instant of the run still counts as running.
        _singleTouchDownTime = std::max(GetRuntime().RealtimeSinceStartup(), 1e-9);
    if (_didTap)
    {
        // With the default speed, 100 pixels on a screen 2000 high give 0.05 * 2000 / 100 = 1, the
        // whole zoom range. The return below keeps this drag from also turning the view.
        _zoom = Clamp01(_zoom + (delta.y / height) * _tapZoomSpeed / 100.0f);
        UpdateCamera();
        return;
    }
    if (delta.x != 0.0f || delta.y != 0.0f)
        RotateCamera(finger.LastScreenPosition, finger.ScreenPosition);
}

void LocationCamera::TwoFingers(const Engine::Finger& first, const Engine::Finger& second)
{
    const Engine::Vector2 firstDelta = first.ScreenDelta();
    const Engine::Vector2 secondDelta = second.ScreenDelta();
    if (firstDelta.x != 0.0f || firstDelta.y != 0.0f || secondDelta.x != 0.0f || secondDelta.y != 0.0f)
    {
        const Engine::Vector2 cur = first.ScreenPosition - second.ScreenPosition;
        const Engine::Vector2 prev = first.LastScreenPosition - second.LastScreenPosition;
        // Two fingers moving in parallel leave the line between them unchanged, so there is
        // nothing to zoom or turn.
        const Engine::Vector2 change = cur - _oldCurrent;
        if (change.x * change.x + change.y * change.y >= 1e-10f)
        {
            _oldCurrent = cur;
            const std::vector<Engine::Finger> pair = {first, second};
            // For two fingers the gesture library's pinch scale is |cur| / |prev| and its twist the turn of the
            // line between them, counter-clockwise positive (wrapped to half a turn).
            const float spread = prev.Magnitude() * (Engine::GestureSystem::GetPinchScale(pair) - 1.0f);
            const float height = static_cast<float>(std::max(1, GetRuntime().Screen().Height));
            // The spread is the change in finger distance in pixels, and the negative divisor
            // makes spreading lower the zoom. From 400 to 440 pixels apart on a screen 2000 high
            // at the default speed gives 40 / 2000 * 2000 / -100 = -0.4, so 0.5 becomes 0.1.
            _zoom = Clamp01(_zoom + spread / height * _pinchZoomSpeed / -100.0f);
            SetAngleY(_angleY + Engine::GestureSystem::GetTwistDegrees(pair));
            UpdateCamera();
        }
    }
    // Two fingers never end as a tap.
    _didTap = false;
    // NoFinger tests for strictly less than this limit, so the touch stays disqualified even if
    // one finger lifts first and the other goes on alone.
    _touchMove = _maxMoveForTap;
}

std::optional<float> LocationCamera::GroundAngle(const Engine::Camera& camera, Engine::Vector2 screen) const
{
    const Engine::Ray ray = camera.ScreenPointToRay(screen);
    const Engine::Vector3 direction = ray.Direction.Normalized();
    // Written as a negation so that a direction that is not a number is rejected too. The limit is
    // about 5.7 degrees below the horizon, and it also keeps the division below away from zero.
    if (!(direction.y <= kMaxRayY))
        return std::nullopt;
    // Follows the ray down to y = 0: from a height of 30 with a direction y of -0.5 the factor is
    // 60.
    const Engine::Vector3 point = ray.Origin + direction * (-ray.Origin.y / direction.y);
    // Measured from the z axis towards the x axis: a point straight along +x from the followed
    // point gives 90.
    return std::atan2(point.x - _org.x, point.z - _org.z) * kRadToDeg;
}

void LocationCamera::RotateCamera(Engine::Vector2 oldPos, Engine::Vector2 curPos)
{
    const Engine::Camera* camera = Owner().GetComponent<Engine::Camera>();
    if (camera == nullptr)
        return;
    // Both angles must come from the same camera pose, so they are taken before the yaw changes. A
    // finger going from 10 to 25 degrees lowers the yaw by 15; one going from 179 to -179 counts
    // as 2, not -358.
    const auto before = GroundAngle(*camera, oldPos);
    const auto after = GroundAngle(*camera, curPos);
    if (!before || !after)
        return;
    // Wrapped, so that a finger crossing behind the avatar turns the view a little and not nearly a full turn.
    SetAngleY(_angleY - WrapDegrees(*after - *before));
    UpdateCamera();
}

void LocationCamera::SetAngleY(float angleY)
{
    // Not wrapped, so it can leave the range of one turn after repeated drags. UpdateCamera uses
    // it only in manual mode.
    _angleY = angleY;
    // Without the location manager (a tool without it) nothing shows the heading.
    if (auto* location = Core::Singleton<Boot::ILocationManager>::Get())
        location->SetVisualHeading(_angleY);
}

void LocationCamera::UpdateCamera()
{
    // Writing the rotation here would fight the running tween. A new zoom or followed point is not
    // lost, since the tween's update callback calls PlaceFrom with the current values.
    if (cameraTweenInProgress)
        return;
    const float pitch = PitchAt(_zoom);
    Engine::Quaternion rotation;
    switch (_currentCameraRotationMode)
    {
    case RotationMode::COMPASS:
        rotation = Engine::Quaternion::Euler({pitch, static_cast<float>(_compassHeading.value_or(0.0)), 0.0f});
        break;
    case RotationMode::MANUAL:
        rotation = Engine::Quaternion::Euler({pitch, _angleY, 0.0f});
        break;
    default:
        break;
    }
    // The rotation has to be set before PlaceFrom, which publishes the pose as it then stands on
    // the transform.
    Owner().GetTransform().LocalRotation = rotation;
    PlaceFrom(rotation);
}

void LocationCamera::PlaceFrom(Engine::Quaternion rotation)
{
    // Rotating the offset makes the camera orbit the followed point. With no rotation, an offset
    // of (0, 0, -30) puts it 30 units back along z.
    Owner().GetTransform().LocalPosition = rotation * OffsetAt(_zoom) + _org;
    Publish();
}

void LocationCamera::Publish() const
{
    const Engine::Transform& transform = Owner().GetTransform();
    // The world pose is published, while PlaceFrom writes the local one.
    const Engine::Vector3 p = transform.Position();
    const Engine::Quaternion q = transform.Rotation();
    Core::StaticCh<MapCameraLocation>::Set(MapCameraLocation(p.x, p.y, p.z, q.x, q.y, q.z, q.w));
}

void LocationCamera::OnCameraRotationModeChange(RotationMode mode)
{
    // A repeated message for the current mode must not restart the turn.
    if (mode == _currentCameraRotationMode)
        return;
    _currentCameraRotationMode = mode;
    if (mode == RotationMode::MANUAL)
    {
        Engine::Transform& transform = Owner().GetTransform();
        const Engine::Vector3 euler = transform.Rotation().EulerAngles();
        auto& tweens = GetRuntime().Extension<Engine::RuntimeTweens>().Library();
        auto turn = Engine::LocalRotate(tweens, transform, {euler.x, 0.0f, euler.z}, _compassCameraTweenDuration,
                                        Engine::RotateMode::Shortest);
        // The tween only rotates, so the position is recomputed at each step to keep the camera on
        // its orbit.
        turn.OnUpdate([this] { PlaceFrom(Owner().GetTransform().LocalRotation); });
        if (_compassCameraTweenSequence.IsActive())
            _compassCameraTweenSequence.Kill();
        _compassCameraTweenSequence = tweens.CreateSequence();
        // Held paused until the completion callback and the progress flag are in place.
        _compassCameraTweenSequence.Append(turn).Pause();
        _compassCameraTweenSequence.OnComplete(
            [this]
            {
                // Cleared first, or UpdateCamera below would return at once. The yaw is read back
                // from the transform so that manual turning continues from where the tween
                // stopped.
                cameraTweenInProgress = false;
                _angleY = Owner().GetTransform().LocalRotation.EulerAngles().y;
                UpdateCamera();
            });
        cameraTweenInProgress = true;
        _compassCameraTweenSequence.Play();
        return;
    }
    if (_compassCameraTweenSequence.IsActive())
        _compassCameraTweenSequence.Kill();
    // Cleared by hand because the turn was cut short, and UpdateCamera must take over the rotation
    // again.
    cameraTweenInProgress = false;
    UpdateCamera();
}

Engine::Camera* LocationCamera::RenderingCamera() const
{
    // The camera on this object wins; otherwise the first living child object that has one stands
    // in, and null means there is nothing to switch.
    if (auto* own = Owner().GetComponent<Engine::Camera>())
        return own;
    for (const Engine::ObjectRef& child : _childCameras)
        if (const Engine::GameObject* object = child.Get(); object != nullptr)
            if (auto* camera = object->GetComponent<Engine::Camera>())
                return camera;
    return nullptr;
}

void LocationCamera::OnRenderingUpdate(bool shouldRender)
{
    Engine::Camera* camera = RenderingCamera();
    if (camera == nullptr)
        return;
    if (shouldRender && !_isActiveCamera)
        return;
    // Read before the switch, so it tells whether the camera was on until now. A camera that was
    // already off when told to hide is therefore not turned on by the next show.
    _isActiveCamera = camera->IsActiveAndEnabled();
    camera->SetEnabled(shouldRender);
    for (const Engine::ObjectRef& child : _childCameras)
        if (const Engine::GameObject* object = child.Get(); object != nullptr)
            if (auto* childCamera = object->GetComponent<Engine::Camera>())
                childCamera->SetEnabled(shouldRender);
}

} // namespace Ruvadi::Map::Avatar
