#pragma once
// One possible reward on the incident overview's reward list: its picture and its vault item id. Made and disposed
// by IncidentOverviewController; main thread only.

#include "ui/framework/controllers/BaseSubController.h"

#include <memory>
#include <string>

namespace Ruvadi::UI::Framework
{
class ImageElement;
class TextElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::Activities::Incident
{

class IncidentOverviewRewardSubController final : public UI::Framework::BaseSubController
{
public:
    IncidentOverviewRewardSubController(std::string id, const std::string& parentControllerId, std::string imagePath,
                                        std::string rewardId);
    void Dispose() override {}

    [[nodiscard]] const std::string& RewardId() const { return m_rewardId; }

private:
    std::string m_rewardId;
    std::shared_ptr<UI::Framework::ImageElement> _image;
    std::shared_ptr<UI::Framework::TextElement> _text;
};

} // namespace Ruvadi::Activities::Incident
