#include "map/avatar/AvatarLocomotor.h"

#include "core/Format.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/State.h"
#include "core/StaticCh.h"
#include "engine/GameObject.h"
#include "engine/Quaternion.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/tween/RuntimeTweens.h"
#include "engine/tween/TweenLibrary.h"
#include "engine/tween/TweenShortcuts.h"
#include "map/api/EvtMapAvatarPosition.h"
#include "map/api/IMapManager.h"
#include "map/api/WorldOrigin.h"

#include <cmath>
#include <limits>
#include <string>
#include <utility>

namespace Ruvadi::Map::Avatar
{

namespace
{

namespace Mirrin = Corvane::Platform::Mirrin;

constexpr float kEpsilon = std::numeric_limits<float>::denorm_min();

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create(AvatarLocomotor::kLogGroup, Core::LogLevel::Error);
    return s_log;
}

// The states write to a group of the same name at Info, as the motor's own machine does.
const Core::LogGroup& StateLog()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create(AvatarLocomotor::kLogGroup, Core::LogLevel::Info);
    return s_log;
}

float Yaw(const Engine::Transform& transform)
{
    return transform.Rotation().EulerAngles().y;
}

std::string Text(Engine::Vector3 v)
{
    return Core::Format("({0}, {1}, {2})", v.x, v.y, v.z);
}

// A device reports its fix again while it stands (a new time, the same place), and the map manager repeats the
// fix after it moves the origin: neither is a new move. Restarting the eased move from the shown position at each
// of them would keep the avatar from ever taking a step when they come every frame.
bool SameFix(const Mirrin::Location& a, const Mirrin::Location& b)
{
    return a.LatitudeDeg == b.LatitudeDeg && a.LongitudeDeg == b.LongitudeDeg;
}

} // namespace

float DeltaAngle(float from, float to)
{
    float delta = std::fmod(to - from, 360.0f);
    if (delta < 0.0f)
        delta += 360.0f;
    if (delta > 180.0f)
        delta -= 360.0f;
    return delta;
}

// --- States

class AvatarLocomotor::BaseLocomotorState : public Core::State<AvatarLocomotorState>
{
public:
    BaseLocomotorState(AvatarLocomotorState id, AvatarLocomotor& motor) : State(id), m_motor(motor) {}

    void Enter() override {}
    void Exit() override {}
    void Activate() override {}
    void Deactivate() override {}
    void Update(float /*deltaTime*/) override {}
    virtual void ProcessUpdatedLocation() {}
    virtual void ProcessUpdatedHeading() {}

protected:
    AvatarLocomotor& Motor() const { return m_motor; }

private:
    AvatarLocomotor& m_motor;
};

class AvatarLocomotor::LocomotorIdleState final : public BaseLocomotorState
{
public:
    explicit LocomotorIdleState(AvatarLocomotor& motor) : BaseLocomotorState(AvatarLocomotorState::Idle, motor) {}
    void Enter() override { Motor().StopTweens(); }
    void Activate() override { Motor().StopTweens(); }
};

class AvatarLocomotor::LocomotorGPSPatrolState final : public BaseLocomotorState
{
public:
    explicit LocomotorGPSPatrolState(AvatarLocomotor& motor)
        : BaseLocomotorState(AvatarLocomotorState::GPSPatrol, motor)
    {
    }
    void ProcessUpdatedLocation() override { Motor().GpsMove(); }
    void ProcessUpdatedHeading() override { Motor().GpsTurn(); }
};

class AvatarLocomotor::LocomotorMoveToTargetState final : public BaseLocomotorState
{
public:
    explicit LocomotorMoveToTargetState(AvatarLocomotor& motor)
        : BaseLocomotorState(AvatarLocomotorState::MoveToTarget, motor)
    {
    }
    void Enter() override { Motor().MoveAndTurnToTarget(); }
};

// --- The component

AvatarLocomotor::AvatarLocomotor() : AvatarLocomotor(LocomotorSettings{}) {}

AvatarLocomotor::AvatarLocomotor(LocomotorSettings settings)
    : _settings(std::move(settings)),
      m_stateMachine(std::make_unique<Core::StateMachine<AvatarLocomotorState>>(&StateLog()))
{
    m_stateMachine->AddState(std::make_unique<LocomotorIdleState>(*this));
    m_stateMachine->AddState(std::make_unique<LocomotorMoveToTargetState>(*this));
    m_stateMachine->AddState(std::make_unique<LocomotorGPSPatrolState>(*this));
}

AvatarLocomotor::~AvatarLocomotor() = default;

std::shared_ptr<Engine::Component> AvatarLocomotor::Clone() const
{
    LocomotorSettings authored = _settings;
    authored.CollectedPositions.clear();
    return std::make_shared<AvatarLocomotor>(std::move(authored));
}

void AvatarLocomotor::Awake()
{
    // Makes the runtime's library and steps it from now on.
    static_cast<void>(Tweens());
    _currentData.avatarSpeed = {};
    OnMovementChanged.Raise(_currentData.avatarSpeed);
    // The origin already set arrives at once and is only remembered.
    m_subscriptions.Move(
        Core::StaticCh<WorldOrigin>::Subscribe([this](const WorldOrigin& origin) { OnWorldOrigin(origin.Location); }));
}

void AvatarLocomotor::Start()
{
    // The zero speed of the creation, set again once the avatar knows whose it is: the player's position is known
    // to the camera and the map from the avatar's first frame, not only from its first move.
    SetAvatarSpeed(_currentData.avatarSpeed);
}

void AvatarLocomotor::OnDestroy()
{
    m_subscriptions.Dispose();
    StopTweens();
}

const LocomotorSettings& AvatarLocomotor::MotorSettings() const
{
    return _currentData.customMotorSettings ? *_currentData.customMotorSettings : _settings;
}

LocomotorSettings& AvatarLocomotor::UsedSettings()
{
    return _currentData.customMotorSettings ? *_currentData.customMotorSettings : _settings;
}

Engine::TweenLibrary& AvatarLocomotor::Tweens() const
{
    return GetRuntime().Extension<Engine::RuntimeTweens>().Library();
}

double AvatarLocomotor::NowS() const
{
    return GetRuntime().RealtimeSinceStartup();
}

void AvatarLocomotor::OnLocationUpdated(const Mirrin::Location& location)
{
    _currentData.avatarLocation = location;
    if (auto* state = static_cast<BaseLocomotorState*>(m_stateMachine->CurrentState()))
        state->ProcessUpdatedLocation();
}

void AvatarLocomotor::OnHeadingUpdated(const Mirrin::CompassHeading& heading)
{
    _currentData.compassHeading = heading;
    if (auto* state = static_cast<BaseLocomotorState*>(m_stateMachine->CurrentState()))
        state->ProcessUpdatedHeading();
}

void AvatarLocomotor::DoFollowGPS()
{
    m_stateMachine->SetState(AvatarLocomotorState::GPSPatrol);
}

void AvatarLocomotor::DoStopMoving()
{
    m_stateMachine->SetState(AvatarLocomotorState::Idle);
}

void AvatarLocomotor::DoGoToTarget(Engine::Vector3 target, std::function<void()> onDidTargetCallback,
                                   std::optional<LocomotorSettings> motorSettings, bool doResetSettingsOnFinish)
{
    _currentData.customMotorSettings = std::move(motorSettings);
    _currentData.curTarget = target;
    _currentData.onDidReachTargetCallback =
        [this, onDidTargetCallback = std::move(onDidTargetCallback), doResetSettingsOnFinish]
    {
        if (doResetSettingsOnFinish)
            _currentData.customMotorSettings.reset();
        if (onDidTargetCallback)
            onDidTargetCallback();
    };
    m_stateMachine->SetState(AvatarLocomotorState::MoveToTarget);
}

void AvatarLocomotor::SetAvatarSpeed(Engine::Vector3 speed)
{
    _currentData.avatarSpeed = speed;
    OnMovementChanged.Raise(speed);
    if (m_publishesPosition)
    {
        const Engine::Vector3 position = Owner().GetTransform().Position();
        Core::StaticCh<EvtMapAvatarPosition>::Send(EvtMapAvatarPosition{Engine::Vector2(position.x, position.z)});
    }
}

void AvatarLocomotor::SetAvatarRotation(float yaw)
{
    _currentData.avatarRotation = yaw;
    OnRotationChanged.Raise(yaw);
}

// --- GPS following

float AvatarLocomotor::AverageSpeed(Engine::Vector2 displacement)
{
    // The list is the settings' own, so a custom set of settings keeps a history of its own.
    auto& collected = UsedSettings().CollectedPositions;
    const double now = NowS();
    collected.push_back(CollectedPosition{now, displacement});
    while (static_cast<int>(collected.size()) > LocomotorSettings::kMaxCollectedPositions ||
           (!collected.empty() && now - collected.front().TimeS > LocomotorSettings::kCollectedPositionsMaxAgeS))
        collected.pop_front();
    if (collected.size() < 2)
        return MotorSettings().moveTimeXDistanceCurve.Evaluate(displacement.Magnitude());
    double sum = 0;
    int count = 0;
    for (std::size_t i = 1; i < collected.size(); ++i)
    {
        const double seconds = collected[i].TimeS - collected[i - 1].TimeS;
        // Two fixes in the same instant give no speed (a division by zero); they are left out of the mean.
        if (!(seconds > 0))
            continue;
        sum += collected[i].Displacement.Magnitude() / seconds;
        ++count;
    }
    if (count == 0)
        return MotorSettings().moveTimeXDistanceCurve.Evaluate(displacement.Magnitude());
    return static_cast<float>(sum / count);
}

void AvatarLocomotor::GpsMove()
{
    auto* map = Core::Singleton<IMapManager>::Get(); // absent in a run without a map: no scene positions
    if (map == nullptr)
    {
        Log().Warning("No map manager: the fix cannot be placed");
        return;
    }
    // The map manager sets the same fix again after it moves the origin; the avatar moved with the scene already
    // and its move toward that fix goes on.
    if (m_followedFix && SameFix(*m_followedFix, _currentData.avatarLocation))
        return;
    Engine::Vector3 target = map->World2Scene(_currentData.avatarLocation);
    target.y = 0.0f;
    Engine::Transform& transform = Owner().GetTransform();
    const Engine::Vector3 pos = transform.Position();
    const float d = Engine::Vector3::Distance(pos, target);
    StateLog().Trace("GPS Position changed. Distance diff: {0}", d);
    const LocomotorSettings& settings = MotorSettings();
    if (!(d >= settings.minDistMoveThreshold))
        return;
    const Engine::Vector2 displacement(target.x - pos.x, target.z - pos.z);
    float v = AverageSpeed(displacement);
    StateLog().Trace("Moving to new location: {0}", Text(target));
    _currentData.moveTween.Kill();
    _currentData.moveTween = {};
    float speed = v * (1.0f - settings.VelocitySmoothness);
    // A smoothness of 1 or more would make the avatar never arrive; it moves at the average speed instead.
    if (!(speed > 0.0f) || !std::isfinite(speed))
        speed = v > 0.0f && std::isfinite(v) ? v : settings.moveTimeXDistanceCurve.Evaluate(displacement.Magnitude());
    const double duration = displacement.Magnitude() / speed;
    StateLog().Trace("Avatar secs to move: {0}", duration);
    m_followedFix = _currentData.avatarLocation;
    StartMoveTween(target, duration, settings.moveTweenEaseType, true, nullptr);
}

void AvatarLocomotor::StartMoveTween(Engine::Vector3 target, double duration, Engine::Ease ease, bool turnWithGps,
                                     std::function<void()> onArrived)
{
    Engine::Transform& transform = Owner().GetTransform();
    m_moveTarget = target;
    m_moveEase = ease;
    m_moveTurnsWithGps = turnWithGps;
    m_moveArrived = std::move(onArrived);
    m_lastTweenPosition = transform.Position();
    _currentData.moveTween = Engine::Move(Tweens(), transform, target, duration)
                                 .SetEase(ease)
                                 .OnUpdate(
                                     [this]
                                     {
                                         const Engine::Vector3 now = Owner().GetTransform().Position();
                                         const float dt = GetRuntime().DeltaTime();
                                         if (dt > 0.0f)
                                             SetAvatarSpeed((now - m_lastTweenPosition) / dt);
                                         m_lastTweenPosition = now;
                                         if (m_moveTurnsWithGps)
                                             GpsTurn();
                                     })
                                 .OnComplete(
                                     [this]
                                     {
                                         SetAvatarSpeed({});
                                         _currentData.moveTween = {};
                                         if (m_moveTurnsWithGps)
                                             GpsTurn();
                                         if (auto arrived = std::move(m_moveArrived))
                                             arrived();
                                     });
}

void AvatarLocomotor::GpsTurn()
{
    Engine::Transform& transform = Owner().GetTransform();
    const float cur = Yaw(transform);
    const double heading = _currentData.compassHeading.HeadingDeg;
    if (!std::isfinite(heading))
    {
        Log().Warning("Avatar's heading value was either NaN or Infinite");
        return;
    }
    const auto h = static_cast<float>(heading);
    const float a = std::abs(DeltaAngle(h, cur));
    if (a <= kEpsilon)
        return;
    if (std::abs(DeltaAngle(_currentData.destRotY, h)) <= kEpsilon)
        return;
    _currentData.destRotY = h;
    _currentData.rotTween.Kill();
    // The end is the current yaw plus the shortest difference, never the raw heading: a heading of −90 from a yaw of
    // 350 turns 80° back, not 440° round.
    const float end = cur + DeltaAngle(cur, h);
    _currentData.rotTween = Engine::Rotate(Tweens(), transform, Engine::Vector3(0.0f, end, 0.0f),
                                           a / MotorSettings().rotDegsPerSecStanding, Engine::RotateMode::Shortest)
                                .OnUpdate([this] { SetAvatarRotation(Yaw(Owner().GetTransform())); })
                                .OnComplete(
                                    [this]
                                    {
                                        SetAvatarRotation(Yaw(Owner().GetTransform()));
                                        _currentData.rotTween = {};
                                    });
}

// --- Move to target

void AvatarLocomotor::MoveAndTurnToTarget()
{
    Engine::Transform& transform = Owner().GetTransform();
    const Engine::Vector3 pos = transform.Position();
    const Engine::Vector3 target = _currentData.curTarget;
    const float d = Engine::Vector3::Distance(pos, target);
    StateLog().Trace("Moving to new target: {0} from {1}. Distance diff: {2}", Text(target), Text(pos), d);
    _currentData.moveTween.Kill();
    const LocomotorSettings& settings = MotorSettings();
    const double duration = settings.moveTimeXDistanceCurve.Evaluate(d);
    StateLog().Trace("Avatar secs to move: {0}", duration);
    m_followedFix.reset();
    StartMoveTween(target, duration, Engine::Ease::InOutCubic, false,
                   [this]
                   {
                       if (auto callback = _currentData.onDidReachTargetCallback)
                           callback();
                   });

    const float cur = Yaw(transform);
    const Engine::Vector3 toTarget = target - pos;
    const float length = toTarget.Magnitude();
    float g = 0.0f;
    if (length > 0.00001f)
    {
        g = static_cast<float>(std::atan2(toTarget.x, toTarget.z) * 180.0 / 3.14159265358979323846);
        if (g < 0.0f)
            g += 360.0f;
    }
    _currentData.rotTween.Kill();
    const float end = cur + DeltaAngle(cur, g);
    _currentData.rotTween =
        Engine::Rotate(Tweens(), transform, Engine::Vector3(0.0f, end, 0.0f),
                       std::abs(g - cur) / settings.rotDegsPerSecMoving, Engine::RotateMode::Shortest)
            .OnUpdate([this] { SetAvatarRotation(Yaw(Owner().GetTransform())); })
            .OnComplete(
                [this]
                {
                    SetAvatarRotation(Yaw(Owner().GetTransform()));
                    _currentData.rotTween = {};
                });
}

void AvatarLocomotor::StopTweens()
{
    _currentData.moveTween.Kill();
    _currentData.moveTween = {};
    _currentData.rotTween.Kill();
    _currentData.rotTween = {};
    m_moveArrived = nullptr;
    // The avatar no longer goes toward the fix it followed: the same fix reported again (a device standing still)
    // is a new move from where the avatar stopped, or the avatar would stay there for good.
    m_followedFix.reset();
}

// --- The scene origin

void AvatarLocomotor::OnWorldOrigin(const Mirrin::Location& origin)
{
    const std::optional<Mirrin::Location> previous = std::exchange(m_origin, origin);
    if (!previous || (previous->LatitudeDeg == origin.LatitudeDeg && previous->LongitudeDeg == origin.LongitudeDeg))
        return;
    auto* map = Core::Singleton<IMapManager>::Get(); // absent in a run without a map: nothing to move with
    if (map == nullptr)
        return;
    // Where the old origin lies in the new frame is how far the scene moved under the avatar.
    Engine::Vector3 shift = map->World2Scene(*previous);
    shift.y = 0.0f;
    Engine::Transform& transform = Owner().GetTransform();
    transform.SetPositionAndRotation(transform.Position() + shift, transform.Rotation());
    m_lastTweenPosition = m_lastTweenPosition + shift;
    _currentData.curTarget = _currentData.curTarget + shift;
    if (_currentData.moveTween.IsActive())
    {
        // A tween keeps its start value: the move is made again from the shifted position to the shifted target
        // over the time it had left.
        const double left = _currentData.moveTween.Duration() - _currentData.moveTween.Elapsed();
        const Engine::Vector3 target = m_moveTarget + shift;
        auto arrived = std::move(m_moveArrived);
        _currentData.moveTween.Kill();
        StartMoveTween(target, left > 0 ? left : 0.0, m_moveEase, m_moveTurnsWithGps, std::move(arrived));
    }
    Log().Trace("The map origin moved; the avatar moved with it by {0}", Text(shift));
}

} // namespace Ruvadi::Map::Avatar
