#include "economy/vault/AuthoredImage.h"

#include "ui/controls/BasicImageUIControl.h"
#include "ui/screens/templates/PopupTemplates.h"

namespace Ruvadi::Economy::Vault
{

UI::Controls::BasicImageUIControl* AddAuthoredImage(const UI::Screens::PopupDocument& document, std::string_view path,
                                                    std::string_view controllerId, std::string_view element)
{
    auto* image = document.Add<UI::Controls::BasicImageUIControl>(path, controllerId, element);
    if (image != nullptr)
        image->TakeOverAuthoredImage();
    return image;
}

} // namespace Ruvadi::Economy::Vault
