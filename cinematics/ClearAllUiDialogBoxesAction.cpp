/*
 * Makes a one-step action instance that, once it runs, writes an empty value to the actor's
 * DialogSetting attribute.
 */
#include "cinematics/ClearAllUiDialogBoxesAction.h"

#include "cinematics/api/IAttributeList.h"

#include <any>

namespace Ruvadi::Cinematics
{

std::unique_ptr<AbstractActionInstance> ClearAllUiDialogBoxesAction::InstantiateAction() const
{
    return std::make_unique<ClearAllDialogBoxesActionInstance>(*this);
}

ActionState ClearAllUiDialogBoxesAction::ClearAllDialogBoxesActionInstance::DoTick(IAttributeList& dest,
                                                                                   float /*frame*/)
{
    dest.Set(Attribute::DialogSetting, std::any{});
    // Done on the first step, so the actor's Tick disposes and drops the instance in that frame.
    return ActionState::Done;
}

} // namespace Ruvadi::Cinematics
