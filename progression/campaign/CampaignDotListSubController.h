#pragma once
// One campaign of a campaign screen's dot list: a dot whose background shows whether it is the selected campaign; a
// click on its button hands the campaign's position in the owner's list to the owner. Its elements are the item id
// followed by ".list_img_bg" and ".list_btn_main", made under the owner's controller. Main thread only.
//
//     CampaignDotListSubController dot("list_dots.dot_1", "Campaign_Controller", 1, false,
//                                      [this](int campaignIdx) { SelectCampaign(campaignIdx); });

#include "ui/framework/controllers/BaseSubController.h"

#include <functional>
#include <memory>
#include <string>

namespace Ruvadi::UI::Framework
{
class ButtonElement;
class ImageElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::Progression::Campaign
{

class CampaignDotListSubController final : public UI::Framework::BaseSubController
{
public:
    static constexpr const char* kLogGroup = "ui.campaign_dot_list_sub_controller";

    using OnCampaignSelectedAction = std::function<void(int campaignIdx)>;

    CampaignDotListSubController(std::string id, const std::string& parentControllerId, int campaignIdx,
                                 bool isSelected, OnCampaignSelectedAction onCampaignSelected);

    void SetSelected(bool isSelected);
    void EnableInteraction(bool enable);
    void OnCampaignSelected();
    void Dispose() override {}

private:
    int m_campaignIdx;
    OnCampaignSelectedAction m_onCampaignSelected;
    std::shared_ptr<UI::Framework::ImageElement> m_background;
    std::shared_ptr<UI::Framework::ButtonElement> m_mainButton;
};

} // namespace Ruvadi::Progression::Campaign
