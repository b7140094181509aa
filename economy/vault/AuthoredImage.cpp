#include "economy/vault/AuthoredImage.h"

#include "ui/controls/BasicImageUIControl.h"
#include "ui/screens/templates/PopupTemplates.h"

namespace Ruvadi::Economy::Vault
{

UI::Controls::BasicImageUIControl* AddAuthoredImage(const UI::Screens::PopupDocument& document, std::string_view path,
                                                    std::string_view controllerId, std::string_view element)
{
    // The document's Add takes the authored image over (a second take-over would show the authored tint without its
    // picture while that picture still loads).
    return document.Add<UI::Controls::BasicImageUIControl>(path, controllerId, element);
}

} // namespace Ruvadi::Economy::Vault
