/*
 * Turns the rotation attribute towards a target whose position is read again on each tick. DoTick
 * works out the desired rotation, moves the current one part of the way, writes it back, and then
 * ends by frame count or by the angle left. Each step starts from what dest holds.
 */
#include "cinematics/RotateToAction.h"

#include "cinematics/api/IAttributeList.h"
#include "engine/QuaternionInterpolation.h"

#include <algorithm>

namespace Ruvadi::Cinematics
{

namespace
{
constexpr float kFramesPerSecond = 30.0f;
}

std::unique_ptr<AbstractActionInstance> RotateToAction::InstantiateAction() const
{
    return std::make_unique<Instance>(*this);
}

void RotateToAction::Instance::Fixup(IPlaybackContext& context)
{
    AbstractActionInstance::Fixup(context);
    _target = m_action._target.Instantiate(context);
}

ActionState RotateToAction::Instance::DoTick(IAttributeList& dest, float frame)
{
    const RotateToAction& a = m_action;
    // The first step counts one frame.
    if (!_prevFrame)
        _prevFrame = frame - 1.0f;
    Engine::Quaternion current = dest.GetQuaternion(Attribute::Rotation);
    // The lock is applied to the goal, so the angle left is measured to the locked rotation and
    // not to the direct line to the target.
    const Engine::Quaternion desired =
        ApplyAxisLock(Engine::Quaternion::LookRotation(_target.Position() - dest.GetVector3(Attribute::Position),
                                                       Engine::Vector3::Up()),
                      current, a._axesRotationLock);
    const float delta = frame - *_prevFrame;
    _prevFrame = frame;

    switch (a._rotateMode)
    {
    case RotateMode::ConstantSpeed:
    {
        // At 360 degrees per second one frame covers 12 degrees, so a gap of 48 gives a share of
        // 0.25. The cap at 1 prevents overshooting, and a zero angle is skipped because it is the
        // divisor.
        const float angle = Engine::Angle(current, desired);
        if (angle != 0.0f)
            current = Engine::SlerpUnclamped(current, desired,
                                             std::min(1.0f, delta / kFramesPerSecond * a._speed.Get(0.0f) / angle));
        break;
    }
    case RotateMode::Slerp:
        // Applied per tick, however many frames passed: with 0.5, a gap of 40 degrees becomes 20,
        // then 10.
        current = Engine::Slerp(current, desired, a._slerpFactor.Get(0.0f));
        break;
    default:
        return ActionState::Done;
    }
    dest.Set(Attribute::Rotation, current);

    // With a duration set, facing the target early does not end the action.
    if (a._duration > 0)
        return frame < StartFrame() + static_cast<float>(a._duration) ? ActionState::Running : ActionState::Done;
    return Engine::Angle(current, desired) < a._deltaDone ? ActionState::Done : ActionState::Running;
}

} // namespace Ruvadi::Cinematics
