/*
 * Builds a list button that reports its own kit name when clicked.
 */
#include "combat/presentation/ui/AnimKitListItemSubController.h"

#include "ui/framework/elements/ButtonElement.h"

#include <utility>

namespace Ruvadi::Combat::Presentation
{

AnimKitListItemSubController::AnimKitListItemSubController(std::string id, const std::string& parentControllerId,
                                                           std::string kitName,
                                                           std::function<void(const std::string&)> onPressed)
    : BaseSubController(std::move(id)), m_kitName(std::move(kitName))
{
    // The closure owns copies of the name and the callback instead of capturing this, so a click
    // does not depend on the controller's lifetime. The name is copied from m_kitName because the
    // parameter has already been moved from. An empty callback makes the click do nothing.
    auto onClick = [name = m_kitName, onPressed = std::move(onPressed)]
    {
        if (onPressed)
            onPressed(name);
    };
    _animKitButton = UI::Framework::MakeElement<UI::Framework::ButtonElement>(
        ElementId("btn_animkit_press"), parentControllerId, m_kitName, std::string(), std::move(onClick),
        UI::Framework::TextReferenceList{});
}

} // namespace Ruvadi::Combat::Presentation
