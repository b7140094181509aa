#include "cinematics/MoveToAction.h"

#include "cinematics/api/IAttributeList.h"
#include "engine/QuaternionInterpolation.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Ruvadi::Cinematics
{

namespace
{
constexpr float kFramesPerSecond = 30.0f;
// A facing direction shorter than this says nothing about where to look.
constexpr float kMinFacing = 0.001f;
} // namespace

std::unique_ptr<AbstractActionInstance> MoveToAction::InstantiateAction() const
{
    return std::make_unique<Instance>(*this);
}

void MoveToAction::Instance::Fixup(IPlaybackContext& context)
{
    AbstractActionInstance::Fixup(context);
    _target = m_action._target.Instantiate(context);
}

ActionState MoveToAction::Instance::DoTick(IAttributeList& dest, float frame)
{
    const MoveToAction& a = m_action;
    if (!_prevFrame)
        _prevFrame = frame;
    const Engine::Vector3 current = dest.GetVector3(Attribute::Position);
    const Engine::Vector3 destination = _target.GetCalculatedPosition(current);
    // A destination that is no place yet: wait for one.
    if (std::isnan(destination.x) || destination.x == -std::numeric_limits<float>::infinity())
        return ActionState::Running;
    const float delta = frame - *_prevFrame;
    _prevFrame = frame;
    return Glide({.Mode = a._moveMode,
                  .LerpFactor = a._lerpFactor.Get(0.0f),
                  .Speed = a._speed.Get(0.0f),
                  .DeltaDone = a._deltaDone,
                  .Rotate = a._rotateMode,
                  .SlerpFactor = a._slerpFactor.Get(0.0f),
                  .Duration = a._duration},
                 dest, current, destination, delta, frame, StartFrame());
}

ActionState MoveToAction::Glide(const GlideStep& step, IAttributeList& dest, Engine::Vector3 current,
                                Engine::Vector3 destination, float delta, float frame, float startFrame)
{
    Engine::Vector3 next;
    switch (step.Mode)
    {
    case MoveMode::ConstantSpeed:
    {
        const float distance = Engine::Vector3::Distance(destination, current);
        if (distance == 0.0f)
        {
            next = destination;
            break;
        }
        const float moved = std::min(distance, delta / kFramesPerSecond * step.Speed);
        next = current + (destination - current) * (moved / distance);
        break;
    }
    case MoveMode::Lerp:
        // A fixed fraction of the remaining way each step, whatever the frames between steps.
        next = current + (destination - current) * std::clamp(step.LerpFactor, 0.0f, 1.0f);
        break;
    default:
        return ActionState::Done;
    }
    dest.Set(Attribute::Position, next);

    Engine::Vector3 facing;
    if (step.Rotate == RotateMode::SlerpMoveDestination)
        facing = destination - next;
    else if (step.Rotate == RotateMode::SlerpMovingDirection)
        facing = next - current;
    if (step.Rotate != RotateMode::None && facing.Magnitude() > kMinFacing)
        dest.Set(Attribute::Rotation,
                 Engine::Slerp(dest.GetQuaternion(Attribute::Rotation),
                               Engine::Quaternion::LookRotation(facing, Engine::Vector3::Up()), step.SlerpFactor));

    if (step.Duration < 1)
        return Engine::Vector3::Distance(next, destination) < step.DeltaDone ? ActionState::Done : ActionState::Running;
    return frame < startFrame + static_cast<float>(step.Duration) ? ActionState::Running : ActionState::Done;
}

} // namespace Ruvadi::Cinematics
