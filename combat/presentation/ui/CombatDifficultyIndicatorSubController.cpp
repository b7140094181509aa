#include "combat/presentation/ui/CombatDifficultyIndicatorSubController.h"

#include "ui/framework/elements/TweenElement.h"

#include <utility>

namespace Ruvadi::Combat::Presentation
{

CombatDifficultyIndicatorSubController::CombatDifficultyIndicatorSubController(std::string id,
                                                                               const std::string& parentControllerId)
    : BaseSubController(std::move(id))
{
    // The arrow is the sub-controller's own element: its id is the sub-controller's id.
    _arrow = UI::Framework::MakeElement<UI::Framework::TweenElement>(Id(), parentControllerId, nullptr, nullptr);
}

CombatDifficultyIndicatorSubController::~CombatDifficultyIndicatorSubController() = default;

} // namespace Ruvadi::Combat::Presentation
