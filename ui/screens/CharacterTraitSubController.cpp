/*
 * Shows one trait as a name and an icon, both derived from the trait id. The constructor only
 * makes the elements and leaves the filling to UpdateTrait, so a new row and a reused one take the
 * same path.
 */
#include "ui/screens/CharacterTraitSubController.h"

#include "ui/framework/controls/UIAssetLoadHelper.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/TextElement.h"

#include <vector>

namespace Ruvadi::UI::Screens
{

CharacterTraitSubController::CharacterTraitSubController(std::string id, const std::string& parentControllerId,
                                                         std::string_view traitId)
    : BaseSubController(std::move(id)),
      _name(Framework::MakeElement<Framework::TextElement>(ElementId("trait_name"), parentControllerId)),
      _icon(Framework::MakeElement<Framework::ImageElement>(ElementId("trait_icon"), parentControllerId, std::string(),
                                                            1.0F))
{
    UpdateTrait(traitId);
}

void CharacterTraitSubController::UpdateTrait(std::string_view traitId)
{
    // No text: the row's own configured key stays and only takes the trait as its token.
    _name->SetText(std::string(),
                   std::make_shared<const std::vector<Framework::TextReference>>(
                       std::vector{Framework::TextReference(Framework::TokenTypeEnum::Trait, std::string(traitId))}));
    // Name and icon are set from the same id in one call; changing one without the other would
    // leave the row showing two different traits.
    _icon->SetImagePath(Framework::UIAssetLoadHelper::GetTraitIconId(traitId), {});
}

} // namespace Ruvadi::UI::Screens
