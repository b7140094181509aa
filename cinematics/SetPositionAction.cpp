/*
 * Writes the authored position into the attribute list on the first tick, and the rotation too
 * when asked, then finishes at once.
 */
#include "cinematics/SetPositionAction.h"

#include "cinematics/api/IAttributeList.h"

namespace Ruvadi::Cinematics
{

std::unique_ptr<AbstractActionInstance> SetPositionAction::InstantiateAction() const
{
    return std::make_unique<Instance>(*this);
}

ActionState SetPositionAction::Instance::DoTick(IAttributeList& dest, float /*frame*/)
{
    dest.Set(Attribute::Position, m_action._pos);
    // Without the flag the Rotation attribute is not written at all.
    if (m_action._useRotation)
        dest.Set(Attribute::Rotation, m_action._rot.AsQuaternion());
    return ActionState::Done;
}

} // namespace Ruvadi::Cinematics
