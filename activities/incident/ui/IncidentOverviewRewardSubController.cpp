/*
 * Pairs one reward's picture with its vault item id, which is also the text shown, and sets both
 * once at construction.
 */
#include "activities/incident/ui/IncidentOverviewRewardSubController.h"

#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/TextElement.h"

namespace Ruvadi::Activities::Incident
{

namespace Elements = UI::Framework;

// The text element is given m_rewardId, not rewardId: the parameter has already been moved from by
// then, so reading it could show an empty string.
IncidentOverviewRewardSubController::IncidentOverviewRewardSubController(std::string id,
                                                                         const std::string& parentControllerId,
                                                                         std::string imagePath, std::string rewardId)
    : BaseSubController(std::move(id)), m_rewardId(std::move(rewardId)),
      _image(Elements::MakeElement<Elements::ImageElement>(ElementId("list_image"), parentControllerId,
                                                           std::move(imagePath), 1.0F)),
      _text(Elements::MakeElement<Elements::TextElement>(ElementId("list_text"), parentControllerId, m_rewardId))
{
}

} // namespace Ruvadi::Activities::Incident
