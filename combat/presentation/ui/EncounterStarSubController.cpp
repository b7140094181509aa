/*
 * Builds one star row from a parent rect and a star image, both made under the row's own id, and
 * sets the image's visibility once, in the constructor.
 */
#include "combat/presentation/ui/EncounterStarSubController.h"

#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/RectElement.h"

#include <utility>

namespace Ruvadi::Combat::Presentation
{

namespace F = UI::Framework;

EncounterStarSubController::EncounterStarSubController(std::string id, const std::string& parentControllerId,
                                                       bool starOn)
    : BaseSubController(std::move(id)),
      _parentRect(F::MakeElement<F::RectElement>(ElementId("list_rect_parent"), parentControllerId, true)),
      _starImage(F::MakeElement<F::ImageElement>(ElementId("list_img_star"), parentControllerId, std::string(), 1.0f)),
      _starOn(starOn)
{
    // Only the image is switched; an unlit star's parent rect keeps its active state.
    _starImage->SetActive(_starOn);
}

} // namespace Ruvadi::Combat::Presentation
