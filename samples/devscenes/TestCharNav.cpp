/*
 * Turns clicks and keys into tweens on _entity and reports the resulting motion to its
 * AnimatedNavigation. A left click stores a goal position and a right click a goal heading; the
 * routine begun in Start steps towards them through OnLocation and OnRotation. Arrow and turn keys
 * skip that routine and clear the goal they compete with. TranslateCharacter and RotateCharacter
 * each kill the tween they replace, so at most one move and one turn are kept. Ground positions
 * are Vector2 values whose y is the world z.
 */
#include "samples/devscenes/TestCharNav.h"

#include "animation/api/AnimatedNavigation.h"
#include "core/LogGroup.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/Physics.h"
#include "engine/Primitive.h"
#include "engine/Runtime.h"
#include "engine/tween/RuntimeTweens.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/InputState.h"
#include "samples/devscenes/Angles.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace Ruvadi::App
{
namespace
{

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("devscenes.char_nav", Core::LogLevel::Warning);
    return s_log;
}

// A decimal number of the whole text (blanks around it allowed), or none.
std::optional<float> ParseDecimal(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    // std::from_chars takes a leading minus but neither blanks nor a plus sign, so those are
    // stripped beforehand.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must use up the whole text, so "1.5x" gives none. The parser also reads "inf" and
    // "nan", which the finite test turns away.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// A divisor typed by the user: refused (the old value kept) unless it parses to a positive number.
void SetDivisor(float& field, std::string_view text, const char* what)
{
    const auto value = ParseDecimal(text);
    // Text that does not parse, such as an emptied field, is ignored without a message; only a
    // number at or below zero is logged.
    if (!value)
        return;
    if (!(*value > 0.0f))
    {
        Log().Warning("{0} {1} refused: it must be above 0; {2} kept", what, *value, field);
        return;
    }
    field = *value;
}

Engine::TweenLibrary& Tweens(Engine::Runtime& runtime)
{
    return runtime.Extension<Engine::RuntimeTweens>().Library();
}

} // namespace

void TestCharNav::OnSpeedStyleChanged(int index)
{
    // At most one flag is set after a known index, and neither means the fixed velocity. An index
    // outside 0 to 2 leaves the current style in place.
    switch (index)
    {
    case 0: // averaged speed
        _calculateSpeed = true;
        _curveSpeed = false;
        break;
    case 1: // fixed velocity
        _calculateSpeed = false;
        _curveSpeed = false;
        break;
    case 2: // curve speed
        _calculateSpeed = false;
        _curveSpeed = true;
        break;
    default:
        break;
    }
}

void TestCharNav::OnVelocityChanged(std::string_view text)
{
    SetDivisor(_movementVelocity, text, "velocity");
}

void TestCharNav::OnUpdateRateChanged(std::string_view text)
{
    SetDivisor(_updateRate, text, "update rate");
}

void TestCharNav::SetAvatarSpeed(Engine::Vector3 speed)
{
    _avatarSpeed = speed;
    if (_animNav != nullptr)
        _animNav->OnMovementChanged(speed);
}

void TestCharNav::SetAvatarRotation(float degrees)
{
    _avatarRotation = degrees;
    if (_animNav != nullptr)
        _animNav->OnRotationChanged(degrees);
}

Engine::Vector2 TestCharNav::PlanePosition() const
{
    // Without an entity the origin stands in, so callers that only measure distances need no check
    // of their own.
    if (_entity == nullptr)
        return {};
    const Engine::Vector3 position = _entity->GetTransform().Position();
    return {position.x, position.z};
}

float TestCharNav::EntityYaw() const
{
    return _entity != nullptr ? _entity->GetTransform().LocalRotation.EulerAngles().y : 0.0f;
}

Engine::GameObject& TestCharNav::MakeMarker(float scale, std::string name)
{
    Engine::GameObject& marker =
        Engine::Primitive::Create(GetRuntime(), Engine::PrimitiveType::Sphere, std::move(name));
    // Each marker gets its own copy of the material, because AddTrailMarker gives every listed
    // marker a different alpha; a shared one would show the last alpha on all of them.
    if (_markerMaterial != nullptr)
        marker.GetComponent<Engine::MeshRenderer>()->SetMaterial(_markerMaterial->Clone());
    marker.GetTransform().LocalScale = Engine::Vector3(scale, scale, scale);
    return marker;
}

void TestCharNav::Start()
{
    if (_entity != nullptr)
        _animNav = _entity->GetComponent<Animation::AnimatedNavigation>();
    if (_animNav != nullptr)
    {
        _animNav->TargetObject = _character;
        _animNav->Init();
    }
    _targetMarker = &MakeMarker(0.2f, kTargetMarkerName);
    // The target loop: the first tick one interval after the start, then one each interval (read at each wait, so
    // a new update rate counts from the next wait).
    StartRoutine(
        [this, started = false]() mutable
        {
            if (started)
                TargetLoopTick();
            started = true;
            // A rate of 4 waits 0.25 seconds. The rate divides here, which is why SetDivisor
            // refuses zero.
            return Engine::RoutineWait::ForSeconds(1.0 / _updateRate);
        });
}

void TestCharNav::OnDestroy()
{
    // The tween callbacks capture this object, so both tweens have to end before it goes.
    _moveData.tween.Kill();
    _rotData.tween.Kill();
    RoutineHost::OnDestroy();
}

void TestCharNav::TargetLoopTick()
{
    if (_entity == nullptr)
        return;
    // Arriving does not clear the flag: an entity moved off its goal is steered back, until an
    // arrow key drops the goal.
    if (_locationActive)
    {
        const Engine::Vector2 here = PlanePosition();
        const Engine::Vector2 d = _currentFinalTargetPos - here;
        const float distance = d.Magnitude();
        if (distance > kArrivalDistance)
        {
            // At velocity 2 and rate 4 a tick covers 0.5 units. In the curve style the step is the
            // whole remaining distance, so each tick restarts the move to the goal at the speed
            // the curve gives for what is left. The limit on the next line keeps the last step
            // from overshooting.
            float step = _curveSpeed ? distance : _movementVelocity / _updateRate;
            step = std::min(step, distance);
            OnLocation(here + d * (step / distance));
        }
    }
    // The goal is kept in radians, while the yaw and the comparison are in degrees.
    if (_headingActive && std::fabs(Angles::Delta(EntityYaw(), _currentFinalTargetRot * kRadiansToDegrees)) > 0.001f)
        OnRotation(_currentFinalTargetRot);
}

float TestCharNav::StepSpeed(Engine::Vector2 target)
{
    const Engine::Vector2 here = PlanePosition();
    const float distance = (target - here).Magnitude();
    float speed = _movementVelocity;
    // The smoothness takes a share off the average: 0.25 leaves 75 percent of it.
    if (_calculateSpeed)
        speed = Core::Geometry::CharNavigationUtils::CalculateAverageVelocity(here, target, _defaultSpeedCurve,
                                                                              _collectedPositions, kAverageSamples,
                                                                              kAverageSeconds, GetRuntime().Time()) *
                (1.0f - _velocitySmoothness);
    else if (_curveSpeed)
        speed = _defaultSpeedCurve.Evaluate(distance);
    // The speed divides the move's length: a curve or an average that gives no speed walks at the set velocity.
    if (!(speed > 0.0f) || !std::isfinite(speed))
    {
        // Zero, negative, infinite and NaN speeds all end here; the test is written as a negation
        // because NaN fails every ordering comparison.
        Log().Warning("speed {0} for a step of {1} refused; walking at {2}", speed, distance, _movementVelocity);
        speed = _movementVelocity;
    }
    return speed;
}

void TestCharNav::OnLocation(Engine::Vector2 target)
{
    const float speed = StepSpeed(target);
    const float distance = (target - PlanePosition()).Magnitude();
    AddTrailMarker(target);
    // A step of 0.5 units at speed 2 lasts 0.25 seconds, which is one tick at rate 4, so at the
    // fixed velocity one step runs into the next.
    TranslateCharacter(target, distance / speed);
}

void TestCharNav::OnRotation(float target)
{
    _rotData.target = target;
    const float yaw = EntityYaw();
    const float heading = target * kRadiansToDegrees;
    const float delta = Angles::Delta(yaw, heading);
    // The duration comes from the size of the turn: 45 degrees at a _rotationSpeed of 90 take 0.5
    // seconds.
    RotateCharacter(heading, std::fabs(delta) / _rotationSpeed);
}

void TestCharNav::TranslateCharacter(Engine::Vector2 target, double duration)
{
    if (_entity == nullptr)
        return;
    _moveData.tween.Kill();
    _moveData.target = target;
    auto& runtime = GetRuntime();
    // The tween moves _entity, but the reported speed is measured on _character, frame by frame.
    // Its position is noted before the tween starts so that the first update has something to
    // compare with.
    m_rememberedPosition = _character != nullptr ? _character->GetTransform().Position() : Engine::Vector3();
    // The end point has height 0, so a move also brings the entity to that height.
    _moveData.tween = Engine::Move(Tweens(runtime), _entity->GetTransform(), {target.x, 0.0f, target.y}, duration)
                          .OnUpdate(
                              [this, &runtime]
                              {
                                  const float dt = runtime.DeltaTime();
                                  const Engine::Vector3 now =
                                      _character != nullptr ? _character->GetTransform().Position() : Engine::Vector3();
                                  // A frame without time gives no speed; the last one stands rather than an infinite
                                  // one.
                                  if (dt > 0.0f)
                                      SetAvatarSpeed((now - m_rememberedPosition) / dt);
                                  m_rememberedPosition = now;
                              })
                          .OnComplete(
                              [this]
                              {
                                  // Without this last report the animation would keep the speed of
                                  // the final frame after the entity has stopped.
                                  SetAvatarSpeed({});
                                  _moveData.tween = {};
                              });
}

void TestCharNav::RotateCharacter(float yaw, double duration)
{
    if (_entity == nullptr)
        return;
    _rotData.tween.Kill();
    auto report = [this]
    {
        SetAvatarRotation(EntityYaw());
    };
    _rotData.tween = Engine::Rotate(Tweens(GetRuntime()), _entity->GetTransform(), {0.0f, yaw, 0.0f}, duration,
                                    Engine::RotateMode::FullTurn)
                         .OnUpdate(report)
                         .OnComplete(
                             [this, report]
                             {
                                 report();
                                 _rotData.tween = {};
                             });
}

void TestCharNav::Update()
{
    // The pointer is handled first, so keys held in the same frame win: they clear the goal that a
    // click has just set.
    HandlePointer();
    HandleArrowKeys();
    HandleTurnKeys();
}

void TestCharNav::HandlePointer()
{
    auto& runtime = GetRuntime();
    const auto& input = runtime.Extension<Engine::InputState>();
    // When both buttons go down in one frame, the right one is taken and the left one ignored.
    const bool right = input.GetMouseButtonDown(1);
    if (!right && !input.GetMouseButtonDown(0))
        return;
    const Engine::Camera* camera = Engine::Camera::Main(runtime);
    if (camera == nullptr)
        return;
    const auto hit = Engine::Physics::Raycast(runtime, camera->ScreenPointToRay(input.MousePosition()));
    if (!hit)
        return;
    const Engine::Vector2 h(hit->Point.x, hit->Point.z);
    if (right)
    {
        _headingActive = true;
        const Engine::Vector2 toward = h - PlanePosition();
        const float length = toward.Magnitude();
        // With x before z the angle is measured from the +z axis: a hit straight along +x gives pi
        // / 2, or 90 degrees. A hit on the entity's own spot has no direction and gives heading 0.
        _currentFinalTargetRot = length > 1e-5f ? std::atan2(toward.x / length, toward.y / length) : 0.0f;
        return;
    }
    _locationActive = true;
    _currentFinalTargetPos = h;
    // The marker may have gone with its scene.
    if (_targetMarker != nullptr && runtime.Owns(_targetMarker))
        _targetMarker->GetTransform().LocalPosition = Engine::Vector3(h.x, 0.0f, h.y);
}

void TestCharNav::HandleArrowKeys()
{
    const auto& input = GetRuntime().Extension<Engine::InputState>();
    const auto held = [&](const char* key)
    {
        return input.GetKey(key) ? 1.0f : 0.0f;
    };
    // Opposite keys cancel out; if nothing remains, the frame is treated as if no arrow were held.
    const Engine::Vector2 dir(held("RightArrow") - held("LeftArrow"), held("UpArrow") - held("DownArrow"));
    const float length = dir.Magnitude();
    if (length > 0.0f)
    {
        _locationActive = false;
        if (_kbOnSpot)
        {
            // On the spot only the animation is told of the movement; it is normalized so that a
            // diagonal is no faster than a straight direction.
            if (_animNav != nullptr)
                _animNav->OnMovementChanged(Engine::Vector3(dir.x, 0.0f, dir.y).Normalized() * _movementVelocity);
        }
        else
        {
            // The target lies one unit ahead in any direction: up and right together give about
            // (0.71, 0.71). One unit in 1 / _movementVelocity seconds is the set velocity.
            const Engine::Vector2 target = PlanePosition() + dir * (1.0f / length);
            // A move made this frame first advances in the next frame's tween step, after this Update: one made
            // again every frame for the same target would be killed before it ever moved, so it is kept.
            const bool sameMove =
                _moveData.tween.IsActive() && (_moveData.target - target).Magnitude() <= kArrivalDistance;
            if (!sameMove)
                TranslateCharacter(target, 1.0 / _movementVelocity);
        }
        return;
    }
    // A clicked goal is still being walked to, and stopping here would kill the tween that the
    // target loop started.
    if (_locationActive)
        return;
    if (_animNav != nullptr)
        _animNav->OnMovementChanged({});
    _moveData.tween.Kill();
    _moveData.tween = {};
    _moveData.target = PlanePosition();
}

void TestCharNav::HandleTurnKeys()
{
    const auto& input = GetRuntime().Extension<Engine::InputState>();
    // A quarter of the speed over a quarter of a second turns at the full rate: at 120 degrees per
    // second this is 30 degrees in 0.25 seconds. Holding both keys cancels to zero.
    const float turn =
        (input.GetKey("A") ? -0.25f * _rotationSpeed : 0.0f) + (input.GetKey("S") ? 0.25f * _rotationSpeed : 0.0f);
    if (turn == 0.0f)
        return;
    _headingActive = false;
    // Started again from the current yaw in each frame the key is held, so after its release the
    // entity still finishes the last quarter-second turn.
    RotateCharacter(EntityYaw() + turn, 0.25);
}

void TestCharNav::AddTrailMarker(Engine::Vector2 position)
{
    Engine::GameObject& marker = MakeMarker(0.1f);
    if (_MarkerContainer != nullptr)
        marker.GetTransform().SetParent(&_MarkerContainer->GetTransform());
    marker.GetTransform().SetPositionAndRotation({position.x, 0.0f, position.y}, Engine::Quaternion::Identity());
    _tempMarkers.push_back(&marker);
    // Markers that leave the list stay in the scene with their last colour.
    while (_tempMarkers.size() > static_cast<std::size_t>(kMaxTrailMarkers))
        _tempMarkers.erase(_tempMarkers.begin());
    // The oldest marker comes first, so a marker's alpha changes as it moves towards the front.
    // The trimming above keeps the index into kTrailAlphas below kMaxTrailMarkers.
    for (std::size_t i = 0; i < _tempMarkers.size(); ++i)
    {
        Engine::GameObject* listed = _tempMarkers[i];
        // A marker the scene destroyed (with its container) is passed over.
        if (!GetRuntime().Owns(listed))
            continue;
        const auto* renderer = listed->GetComponent<Engine::MeshRenderer>();
        if (Engine::Material* material = renderer != nullptr ? renderer->GetMaterial() : nullptr)
            material->SetColor(Engine::Material::kMainColor, Engine::Color(0.0f, 0.0f, 1.0f, kTrailAlphas[i]));
    }
}

} // namespace Ruvadi::App
