/*
 * Resolves the target actor in Fixup, then works out and writes a single rotation on the first
 * tick. Fixup has to come first, since the tick reads the target's rotation through the instance
 * stored there.
 */
#include "cinematics/SetRotationAction.h"

#include "cinematics/api/IAttributeList.h"
#include "engine/Quaternion.h"

namespace Ruvadi::Cinematics
{

std::unique_ptr<AbstractActionInstance> SetRotationAction::InstantiateAction() const
{
    return std::make_unique<Instance>(*this);
}

void SetRotationAction::Instance::Fixup(IPlaybackContext& context)
{
    AbstractActionInstance::Fixup(context);
    _target = m_action._target.Instantiate(context);
}

ActionState SetRotationAction::Instance::DoTick(IAttributeList& dest, float /*frame*/)
{
    const SetRotationAction& a = m_action;
    // Angle by angle: the authored rotation on top of the target's (nothing added without a target actor).
    Engine::Vector3 angles = a._rot.AsEuler() + _target.Rotation().EulerAngles();
    // Read before the write below. Authored yaw 90 on a target yaw of 30 gives 120; with Y locked
    // the actor's own yaw stays.
    const Engine::Vector3 own = dest.GetQuaternion(Attribute::Rotation).EulerAngles();
    if (HasAxis(a._axesRotationLock, AxisLock::X_Axis))
        angles.x = own.x;
    if (HasAxis(a._axesRotationLock, AxisLock::Y_Axis))
        angles.y = own.y;
    if (HasAxis(a._axesRotationLock, AxisLock::Z_Axis))
        angles.z = own.z;
    dest.Set(Attribute::Rotation, Engine::Quaternion::Euler(angles));
    return ActionState::Done;
}

} // namespace Ruvadi::Cinematics
