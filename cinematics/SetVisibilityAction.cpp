/*
 * Writes the authored flag to the actor's Visibility attribute as 1 or 0 and is done on that same
 * tick.
 */
#include "cinematics/SetVisibilityAction.h"

#include "cinematics/api/IAttributeList.h"

namespace Ruvadi::Cinematics
{

std::unique_ptr<AbstractActionInstance> SetVisibilityAction::InstantiateAction() const
{
    return std::make_unique<Instance>(*this);
}

ActionState SetVisibilityAction::Instance::DoTick(IAttributeList& dest, float /*frame*/)
{
    dest.Set(Attribute::Visibility, m_action._visible ? 1.0f : 0.0f);
    return ActionState::Done;
}

} // namespace Ruvadi::Cinematics
