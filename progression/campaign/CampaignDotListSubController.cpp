/*
 * Draws one campaign dot and reports clicks on it: the owner pushes the selection in through
 * SetSelected, and the button sends the dot's position back through OnCampaignSelected. The dot
 * does not select itself on a click; it waits for the owner to say so.
 */
#include "progression/campaign/CampaignDotListSubController.h"

#include "core/Singleton.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/TextReferenceList.h"

#include <utility>

namespace Ruvadi::Progression::Campaign
{
namespace
{

namespace Framework = UI::Framework;

} // namespace

// The button's callback captures this, so the dot must not move or die while the button can still
// be clicked.
CampaignDotListSubController::CampaignDotListSubController(std::string id, const std::string& parentControllerId,
                                                           int campaignIdx, bool isSelected,
                                                           OnCampaignSelectedAction onCampaignSelected)
    : BaseSubController(std::move(id)), m_campaignIdx(campaignIdx), m_onCampaignSelected(std::move(onCampaignSelected)),
      m_background(Framework::MakeElement<Framework::ImageElement>(ElementId("list_img_bg"), parentControllerId,
                                                                   std::string(), 1.0f)),
      m_mainButton(Framework::MakeElement<Framework::ButtonElement>(
          ElementId("list_btn_main"), parentControllerId, std::string(), std::string(),
          [this] { OnCampaignSelected(); }, Framework::TextReferenceList()))
{
    SetSelected(isSelected);
}

// Affects this dot alone. Moving the selection takes two calls: false on the old dot and true on
// the new one.
void CampaignDotListSubController::SetSelected(bool isSelected)
{
    if (const auto* ui = Core::Singleton<Framework::IUIManager>::Get()) // none: the colour stays as it is
        if (const auto* colors = ui->ColorConfig())
            m_background->SetColor(isSelected ? colors->TabButtonSelected : colors->TabButtonUnselected);
}

void CampaignDotListSubController::EnableInteraction(bool enable)
{
    m_mainButton->SetActive(enable);
}

void CampaignDotListSubController::OnCampaignSelected()
{
    // Calling an empty std::function would throw, so a dot without a callback ignores the click.
    if (m_onCampaignSelected)
        m_onCampaignSelected(m_campaignIdx);
}

} // namespace Ruvadi::Progression::Campaign
