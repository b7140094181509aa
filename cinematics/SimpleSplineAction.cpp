/*
 * Walks an actor along a sampled curve, one segment at a time, and works out its rotation from
 * where it stands on that curve. The first DoTick prepares the path in a fixed order: sync the
 * first keyframe, measure the segments, sample segment 0, then plan the braking. After that each
 * tick turns elapsed frames into a distance, which Walk spends across segments, and writes the
 * resulting position and rotation. _curPos is the keyframe at which the current segment starts;
 * once it reaches the last keyframe the path is finished.
 */
#include "cinematics/SimpleSplineAction.h"

#include "cinematics/MotionHelper.h"
#include "cinematics/SplineInterpolation.h"
#include "cinematics/api/IAttributeList.h"
#include "core/Format.h"
#include "engine/QuaternionInterpolation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <string>

namespace Ruvadi::Cinematics
{

namespace
{

// Frames passed to DoTick are converted to seconds at this rate, so speeds are in units per second
// and accelerations in units per second squared.
constexpr float kFramesPerSecond = 30.0f;
constexpr float kTick = 1.0f / kFramesPerSecond;
// The brake simulation of a path longer than a day of frames is refused: authored paths take seconds, and a
// runaway length must not stall the frame that starts the action.
constexpr int kMaxBrakeTicks = 30 * 60 * 60 * 24;

std::string Point(Engine::Vector3 p)
{
    return Core::Format("({0}, {1}, {2})", p.x, p.y, p.z);
}

Engine::Vector3 PositionOf(std::span<const SimpleSplineAction::Keyframe> keyframes, std::size_t i)
{
    return keyframes[i]._pos;
}

} // namespace

Core::LogGroup& SimpleSplineAction::Log()
{
    return LinearMover::Log();
}

// Half the way from the previous neighbour to the next. At an end without start and end points,
// the missing neighbour is the inner one mirrored through the end keyframe, which needs at least
// two keyframes. For x positions 0, 10 and 30 the first tangent is (10 - (-10)) / 2 = 10, the
// middle one (30 - 0) / 2 = 15 and the last (50 - 10) / 2 = 20.
Engine::Vector3 SimpleSplineAction::GetT(std::span<const Keyframe> keyframes, int n, bool useStartEndPos,
                                         Engine::Vector3 startPos, Engine::Vector3 endPos)
{
    const auto c = keyframes.size();
    const auto at = static_cast<std::size_t>(n);
    const Engine::Vector3 next = at + 1 < c       ? PositionOf(keyframes, at + 1)
                                 : useStartEndPos ? endPos
                                                  : PositionOf(keyframes, c - 1) * 2.0f - PositionOf(keyframes, c - 2);
    const Engine::Vector3 previous = at >= 1          ? PositionOf(keyframes, at - 1)
                                     : useStartEndPos ? startPos
                                                      : PositionOf(keyframes, 0) * 2.0f - PositionOf(keyframes, 1);
    return (next - previous) / 2.0f;
}

float SimpleSplineAction::UpdateDistances(std::span<Keyframe> keyframes, bool useStartEndPos, Engine::Vector3 startPos,
                                          Engine::Vector3 endPos)
{
    float total = 0.0f;
    const auto c = keyframes.size();
    if (c < 2)
        return total;
    keyframes[0]._distance = 0.0f;
    // The same number of points as the mover gets, so the lengths measured here are those of the
    // polyline that is walked, not of the ideal curve. The 17 points give 16 chords per segment.
    std::array<Engine::Vector3, POINTS_PER_SEGMENT> samples;
    for (std::size_t i = 1; i < c; ++i)
    {
        const int from = static_cast<int>(i) - 1;
        SplineInterpolation::Eval(samples, keyframes[i - 1]._pos, keyframes[i]._pos,
                                  GetT(keyframes, from, useStartEndPos, startPos, endPos),
                                  GetT(keyframes, from + 1, useStartEndPos, startPos, endPos));
        float length = 0.0f;
        for (std::size_t k = 1; k < samples.size(); ++k)
            length += Engine::Vector3::Distance(samples[k - 1], samples[k]);
        keyframes[i]._distance = length;
        total += length;
        Log().Debug("{0}/{1}: {2}..{3} d {4} td {5} (lin dist {6})", i, c, Point(keyframes[i - 1]._pos),
                    Point(keyframes[i]._pos), length, total,
                    Engine::Vector3::Distance(keyframes[i - 1]._pos, keyframes[i]._pos));
    }
    return total;
}

float SimpleSplineAction::CalcBrakeFrame(float startFrame, float totalDistance) const
{
    // A profile that starts or ends above its top speed, or that has practically no top speed or
    // acceleration, is refused.
    if (_startSpeed > _maxSpeed || _maxSpeed <= 0.001f || _maxSpeed < _endSpeed || _accelDecel <= 0.001f)
        return -1.0f;
    // An infinite length would never be used up by the loop below, and NaN would skip the loop and
    // pass for a valid result.
    if (!std::isfinite(totalDistance))
        return -1.0f;
    float d = totalDistance;
    float v = _startSpeed;
    float t = startFrame;
    // The braking distance from top speed. As v never exceeds _maxSpeed, this one value rules out
    // most ticks cheaply, and the distance for the actual speed is worked out only near the end.
    const float dMax = MotionHelper::CalcSpeedChange(_maxSpeed, _endSpeed, _accelDecel, kTick);
    for (int ticks = 0; d > 0.0f; ++ticks)
    {
        // Also ends a loop that makes no progress: at a length of 1e9 a step of 1/30 is lost in
        // float rounding and d would never shrink.
        if (ticks >= kMaxBrakeTicks)
        {
            Log().Warning("{0}: a path of {1} at up to {2} takes more than {3} frames; it does not move",
                          Owner().Name(), totalDistance, _maxSpeed, kMaxBrakeTicks);
            return -1.0f;
        }
        if (d <= dMax && d <= MotionHelper::CalcSpeedChange(v, _endSpeed, _accelDecel, kTick))
            break;
        // Speed changes before the distance is taken, as in StepDistance. From rest with
        // _accelDecel 30, the first tick reaches speed 1 and covers 1/30.
        v = std::min(v + _accelDecel / kFramesPerSecond, _maxSpeed);
        t += 1.0f;
        d -= v / kFramesPerSecond;
    }
    return t;
}

std::unique_ptr<AbstractActionInstance> SimpleSplineAction::InstantiateAction() const
{
    return std::make_unique<Instance>(*this);
}

SimpleSplineAction::Instance::Instance(const SimpleSplineAction& action)
    : AbstractActionInstance(action), m_action(action)
{
    // With fewer than two keyframes the copy stays empty, and DoTick reports Done without touching
    // the actor.
    if (action._kf.size() >= 2)
        _runtimeKf = action._kf;
}

void SimpleSplineAction::Instance::Fixup(IPlaybackContext& context)
{
    AbstractActionInstance::Fixup(context);
    _lookAtTarget = m_action._lookAtTarget.Instantiate(context);
}

// Needs an existing mover and a keyframe after segment. The tangents come from the runtime
// keyframes, so a synced first keyframe bends the curve as well.
void SimpleSplineAction::Instance::FillSegment(int segment)
{
    const SimpleSplineAction& a = m_action;
    const auto at = static_cast<std::size_t>(segment);
    SplineInterpolation::Eval(_mover->AllPositions(), _runtimeKf[at]._pos, _runtimeKf[at + 1]._pos,
                              GetT(_runtimeKf, segment, a._useStartEndPos, a._startPos, a._endPos),
                              GetT(_runtimeKf, segment + 1, a._useStartEndPos, a._startPos, a._endPos));
}

float SimpleSplineAction::Instance::RemainingDistance() const
{
    float rest = _mover->RemainingDistance();
    // The mover already accounts for the segment ending at _curPos + 1, so the sum starts one
    // keyframe later. With four keyframes and _curPos 0, the lengths stored at keyframes 2 and 3
    // are added.
    for (auto i = static_cast<std::size_t>(_curPos) + 2; i < _runtimeKf.size(); ++i)
        rest += _runtimeKf[i]._distance;
    return rest;
}

float SimpleSplineAction::Instance::StepDistance(float dt, float frame)
{
    const SimpleSplineAction& a = m_action;
    switch (a._mode)
    {
    case MoveMode::EaseInOut:
    {
        const float change = dt * a._accelDecel;
        _curSpeed =
            frame < _brakeFrame ? std::min(_curSpeed + change, a._maxSpeed) : std::max(_curSpeed - change, a._endSpeed);
        return dt * _curSpeed;
    }
    case MoveMode::Duration:
    {
        // Equal shares of the whole path, whatever the segment lengths: a path of 12 over 60
        // frames moves 0.2 per frame.
        const float distance =
            a._duration > 0 ? dt * _totalDistance * kFramesPerSecond / static_cast<float>(a._duration) : 0.0f;
        Log().Debug("f{0}: dist {1}", frame, distance);
        return distance;
    }
    case MoveMode::Speed:
        // The speed is looked up by the fraction of the current segment, not of the whole path, so
        // a varying speed starts over at each keyframe.
        return dt * a._speed.Get(_mover->RelTime());
    }
    return 0.0f;
}

void SimpleSplineAction::Instance::Walk(float distance, float frame)
{
    const auto c = static_cast<int>(_runtimeKf.size());
    while (_curPos + 1 < c)
    {
        const Engine::Vector3 before = _mover->Position();
        const float moved = _mover->Move(distance);
        const Engine::Vector3 after = _mover->Position();
        Log().Debug("f{0}: segment {1}/{2} move {3} actual {4} {5} -> {6} d {7}", frame, _curPos, c, distance, moved,
                    Point(before), Point(after), Engine::Vector3::Distance(before, after));
        if (!_mover->IsAtEnd())
            break;
        // What the segment could not take is carried into the next one, so speed does not dip at
        // keyframes. A step of 5 with 2 left in the segment goes on with 3.
        distance -= moved;
        Log().Debug("moved < distance, left {0}", distance);
        ++_curPos;
        // There is no segment after the last keyframe to sample. The mover is left at the end of
        // the final one, so its position stays valid for DoTick.
        if (_curPos + 1 >= c)
            break;
        FillSegment(_curPos);
        _mover->ResetToStart();
    }
}

Engine::Quaternion SimpleSplineAction::Instance::StepRotation(const IAttributeList& dest, float dt)
{
    const SimpleSplineAction& a = m_action;
    const auto at = static_cast<std::size_t>(_curPos);
    const bool atLast = at + 1 >= _runtimeKf.size();
    switch (a._rotationMode)
    {
    case RotationMode::Linear:
    case RotationMode::Cosine:
    {
        const Engine::Quaternion from = _runtimeKf[at]._rot.AsQuaternion();
        if (atLast)
            return from;
        float blend = _mover->RelTime();
        // Eases in and out within each segment: a fraction of 0.25 becomes about 0.146, while 0.5
        // stays 0.5.
        if (a._rotationMode == RotationMode::Cosine)
            blend = (1.0f - std::cos(blend * std::numbers::pi_v<float>)) / 2.0f;
        return Engine::Slerp(from, _runtimeKf[at + 1]._rot.AsQuaternion(), blend);
    }
    case RotationMode::EaseInOut:
    {
        // The first tick has no elapsed time, so it returns the starting angles unchanged.
        if (dt > 0.0f)
        {
            const Engine::Vector3 goal = _runtimeKf[atLast ? at : at + 1]._rot.AsQuaternion().EulerAngles();
            MotionHelper::RotateAngles(_curRot, goal, a._rotMaxSpeed, a._rotAccelDecel, dt, _curRotSpeed);
        }
        return Engine::Quaternion::Euler(_curRot);
    }
    case RotationMode::LookAtTarget:
    {
        if (!_lookAtTarget || _lookAtTarget->Actor() == nullptr)
            return Engine::Quaternion::Identity();
        const Engine::Quaternion look =
            Engine::Quaternion::LookRotation(_lookAtTarget->Position() - _mover->Position(), Engine::Vector3::Up());
        // At the last keyframe the actor faces the target fully, whichever blend was chosen.
        if (atLast)
            return look;
        switch (a._lookAtMode)
        {
        case LookAtMode::StaticLerpFactor:
            // The factor applies per tick and is not scaled by dt: 0.1 turns a tenth of the angle
            // between the rotation read from dest and the target direction.
            return Engine::Slerp(dest.GetQuaternion(Attribute::Rotation), look, a._lookRotFactor);
        case LookAtMode::LinearFactor:
            return Engine::Slerp(dest.GetQuaternion(Attribute::Rotation), look, _mover->RelTime());
        case LookAtMode::Snap:
            break;
        }
        return look;
    }
    case RotationMode::None:
        break;
    }
    return Engine::Quaternion::Identity();
}

ActionState SimpleSplineAction::Instance::DoTick(IAttributeList& dest, float frame)
{
    const SimpleSplineAction& a = m_action;
    const auto c = static_cast<int>(_runtimeKf.size());
    if (c < 2)
        return ActionState::Done;
    // Preparation waits for the first tick because syncing needs the actor's current position and
    // rotation from dest.
    if (!_mover)
    {
        _mover.emplace(POINTS_PER_SEGMENT);
        if (a._syncFirstKeyframe)
        {
            _runtimeKf[0]._pos = dest.GetVector3(Attribute::Position);
            _runtimeKf[0]._rot.Set(dest.GetQuaternion(Attribute::Rotation));
            for (auto& keyframe : _runtimeKf)
                keyframe._startAtFrame = -1;
            _runtimeKf[0]._startAtFrame = static_cast<std::int32_t>(std::floor(frame));
        }
        // Without syncing these are the lengths the authored path was measured to.
        _totalDistance = UpdateDistances(_runtimeKf, a._useStartEndPos, a._startPos, a._endPos);
        FillSegment(0);
        // Makes dt zero on this first tick, so the path begins at its start instead of jumping by
        // the frame number.
        _prevFrame = frame;
        if (a._mode == MoveMode::EaseInOut)
        {
            _curSpeed = a._startSpeed;
            _brakeFrame = a.CalcBrakeFrame(frame, _totalDistance);
            // A refused profile ends the action before any position or rotation is written.
            if (_brakeFrame < 0.0f)
                return ActionState::Done;
        }
        const bool looks =
            a._rotationMode == RotationMode::LookAtTarget && _lookAtTarget && _lookAtTarget->Actor() != nullptr;
        if (looks || a._rotationMode == RotationMode::EaseInOut)
            _curRot = dest.GetQuaternion(Attribute::Rotation).EulerAngles();
        if (a._rotationMode == RotationMode::EaseInOut)
            _curRotSpeed = {};
    }
    const float dt = (frame - _prevFrame) / kFramesPerSecond;
    _prevFrame = frame;
    Walk(StepDistance(dt, frame), frame);
    // A profile braking to rest can stop a hair short of the end and would then never finish: within one step of
    // it, the rest of the way is taken at once.
    if (a._mode == MoveMode::EaseInOut && _curPos + 1 < c && _curSpeed <= 0.0f)
    {
        const float remaining = RemainingDistance();
        // On the first tick dt is 0 and only the rounding allowance remains, so a start from rest
        // is not mistaken for the final stop. The distance passed on is deliberately too long, so
        // that rounding cannot leave the actor short again; Walk drops the surplus at the last
        // keyframe.
        if (remaining <= SnapDistance(dt))
            Walk(remaining * 2.0f + 1.0f, frame);
    }
    dest.Set(Attribute::Position, _mover->Position());
    // With RotationMode::None the attribute is left unwritten, so the actor keeps the rotation it
    // has.
    if (a._rotationMode != RotationMode::None)
        dest.Set(Attribute::Rotation, StepRotation(dest, dt));
    return _curPos + 1 < c ? ActionState::Running : ActionState::Done;
}

// With _accelDecel 30 and a step of 1/30 second the first term is about 0.033; a path of length 10
// adds about 0.0001.
float SimpleSplineAction::Instance::SnapDistance(float dt) const
{
    // The way one step at the smallest speed change covers, and the path's own rounding.
    return m_action._accelDecel * dt * dt + 1e-5f * (1.0f + _totalDistance);
}

} // namespace Ruvadi::Cinematics
