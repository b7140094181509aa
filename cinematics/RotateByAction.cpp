/*
 * Adds one fixed turn to the rotation attribute on each tick for which the clamped frame delta is
 * positive, until _duration frames after the start.
 */
#include "cinematics/RotateByAction.h"

#include "cinematics/api/IAttributeList.h"
#include "engine/Quaternion.h"

namespace Ruvadi::Cinematics
{

std::unique_ptr<AbstractActionInstance> RotateByAction::InstantiateAction() const
{
    return std::make_unique<Instance>(*this);
}

ActionState RotateByAction::Instance::DoTick(IAttributeList& dest, float frame)
{
    const RotateByAction& a = m_action;
    const float end = StartFrame() + static_cast<float>(a._duration);
    // Whole turns per step: only whether time passed counts, not how much.
    if (_prevFrame.Step(frame, end) > 0.0f)
    {
        const Engine::Quaternion before = dest.GetQuaternion(Attribute::Rotation);
        // Multiplying on the right turns about the actor's own current axes. With only _speedY
        // set, to 2, and no lock, ten counted steps make 20 degrees.
        const Engine::Quaternion turned =
            before * Engine::Quaternion::Euler({a._speedX.Get(0.0f), a._speedY.Get(0.0f), a._speedZ.Get(0.0f)});
        dest.Set(Attribute::Rotation, ApplyAxisLock(turned, before, a._axesRotationLock));
    }
    return frame < end ? ActionState::Running : ActionState::Done;
}

} // namespace Ruvadi::Cinematics
