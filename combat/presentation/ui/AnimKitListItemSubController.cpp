#include "combat/presentation/ui/AnimKitListItemSubController.h"

#include "ui/framework/elements/ButtonElement.h"

#include <utility>

namespace Ruvadi::Combat::Presentation
{

AnimKitListItemSubController::AnimKitListItemSubController(std::string id, const std::string& parentControllerId,
                                                           std::string kitName,
                                                           std::function<void(const std::string&)> onPressed)
    : BaseSubController(std::move(id)), _kitName(std::move(kitName))
{
    auto onClick = [name = _kitName, onPressed = std::move(onPressed)]
    {
        if (onPressed)
            onPressed(name);
    };
    _animKitButton = UI::Framework::MakeElement<UI::Framework::ButtonElement>(
        ElementId("btn_animkit_press"), parentControllerId, _kitName, std::string(), std::move(onClick),
        UI::Framework::TextReferenceList{});
}

} // namespace Ruvadi::Combat::Presentation
