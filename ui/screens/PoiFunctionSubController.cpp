/*
 * Passes the constructor's arguments on to a single button, which carries the label key, the image
 * path and the tap callback.
 */
#include "ui/screens/PoiFunctionSubController.h"

#include "ui/framework/elements/ButtonElement.h"

namespace Ruvadi::UI::Screens
{

// The id and parent id parameters are moved from first, so the button reads Id() and _parentId
// instead; _parentId must stay declared before _button.
PoiFunctionSubController::PoiFunctionSubController(std::string id, std::string parentId, std::string labelTextKey,
                                                   std::string imagePath, std::function<void()> callback)
    : BaseSubController(std::move(id)), _parentId(std::move(parentId)),
      _button(Framework::MakeElement<Framework::ButtonElement>(Id(), _parentId, std::move(labelTextKey),
                                                               std::move(imagePath), std::move(callback),
                                                               Framework::TextReferenceList()))
{
}

} // namespace Ruvadi::UI::Screens
