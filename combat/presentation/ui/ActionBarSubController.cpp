/*
 * Fires the animator trigger that takes a spent action point's bar out of its active look, with or
 * without the transition.
 */
#include "combat/presentation/ui/ActionBarSubController.h"

#include "engine/tween/Animator.h"
#include "ui/framework/elements/AnimatorElement.h"

#include <utility>

namespace Ruvadi::Combat::Presentation
{

// The id is moved into the base, so the animator's name comes from ElementId instead. Both trigger
// names are hashed once here.
ActionBarSubController::ActionBarSubController(std::string id, const std::string& parentID)
    : BaseSubController(std::move(id)),
      _animator(UI::Framework::MakeElement<UI::Framework::AnimatorElement>(ElementId("apMeterAnimator"), parentID)),
      m_setInactiveHash(Engine::Animator::StringToHash(ParamSetInactive)),
      m_setInactiveImmediateHash(Engine::Animator::StringToHash(ParamSetInactiveImmediate))
{
}

ActionBarSubController::~ActionBarSubController() = default;

void ActionBarSubController::SetActionActiveState(bool active, bool animated)
{
    // No trigger leads back to the active look, so a bar once deactivated stays so.
    if (active)
        return;
    _animator->SetTrigger(animated ? m_setInactiveHash : m_setInactiveImmediateHash);
}

} // namespace Ruvadi::Combat::Presentation
