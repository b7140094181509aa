/*
 * Moves the actor's position towards a destination that is worked out anew on each tick, so a
 * moving target is followed. Fixup must run before the first tick, as it creates the _target
 * instance DoTick asks. DoTick then picks the next position by move mode, turns the actor if
 * asked, and decides whether the action is over.
 */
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
    // Makes delta 0 on the first tick: ConstantSpeed does not move yet, while Lerp, which ignores
    // delta, already does.
    if (!_prevFrame)
        _prevFrame = frame;
    const Engine::Vector3 current = dest.GetVector3(Attribute::Position);
    const Engine::Vector3 destination = _target.GetCalculatedPosition(current);
    // A destination that is no place yet: wait for one.
    if (std::isnan(destination.x) || destination.x == -std::numeric_limits<float>::infinity())
        return ActionState::Running;
    const float delta = frame - *_prevFrame;
    _prevFrame = frame;

    Engine::Vector3 next;
    switch (a._moveMode)
    {
    case MoveMode::ConstantSpeed:
    {
        const float distance = Engine::Vector3::Distance(destination, current);
        // Already there; dividing by distance below would give NaN.
        if (distance == 0.0f)
        {
            next = destination;
            break;
        }
        // Capped at the remaining way so the actor lands on the destination instead of passing it.
        // At speed 3, two frames allow 0.2 units, but with 0.15 left the step is 0.15.
        const float step = std::min(distance, delta / kFramesPerSecond * a._speed.Get(0.0f));
        next = current + (destination - current) * (step / distance);
        break;
    }
    case MoveMode::Lerp:
        // A fixed fraction of the remaining way each step, whatever the frames between steps.
        next = current + (destination - current) * std::clamp(a._lerpFactor.Get(0.0f), 0.0f, 1.0f);
        break;
    default:
        return ActionState::Done;
    }
    dest.Set(Attribute::Position, next);

    Engine::Vector3 facing;
    if (a._rotateMode == RotateMode::SlerpMoveDestination)
        facing = destination - next;
    else if (a._rotateMode == RotateMode::SlerpMovingDirection)
        facing = next - current;
    // For SlerpMovingDirection, facing is only as long as this tick's move, so a very slow or
    // resting actor keeps its rotation.
    if (a._rotateMode != RotateMode::None && facing.Magnitude() > kMinFacing)
        dest.Set(Attribute::Rotation, Engine::Slerp(dest.GetQuaternion(Attribute::Rotation),
                                                    Engine::Quaternion::LookRotation(facing, Engine::Vector3::Up()),
                                                    a._slerpFactor.Get(0.0f)));

    // Without a duration, arrival ends the action; the comparison is strict, so a _deltaDone of 0
    // never does. With a duration, arrival is ignored and the actor keeps following until the last
    // frame.
    if (a._duration < 1)
        return Engine::Vector3::Distance(next, destination) < a._deltaDone ? ActionState::Done : ActionState::Running;
    return frame < StartFrame() + static_cast<float>(a._duration) ? ActionState::Running : ActionState::Done;
}

} // namespace Ruvadi::Cinematics
