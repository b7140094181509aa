#pragma once
// The image element's view for a node of a screen document that already draws an authored image: the view takes
// that image over (colour, picture, type), so the node draws once and keeps its authored look until the element
// sets a picture or colour. Without the take-over the view would draw a white quad over the authored image and
// whatever it holds. Main thread only.
//
//     AddAuthoredImage(screen, "Panel/img_cant_afford_notif", VaultController::kId, "img_cant_afford_notif");

#include <string_view>

namespace Ruvadi::UI::Controls
{
class BasicImageUIControl;
}
namespace Ruvadi::UI::Screens
{
class PopupDocument;
}

namespace Ruvadi::Economy::Vault
{

// The view, or null (with the document's error) when the node is missing.
UI::Controls::BasicImageUIControl* AddAuthoredImage(const UI::Screens::PopupDocument& document, std::string_view path,
                                                    std::string_view controllerId, std::string_view element);

} // namespace Ruvadi::Economy::Vault
