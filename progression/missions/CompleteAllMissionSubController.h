#pragma once
// The content of the complete-all row: "Complete all mission", the progress "{done}/{total}" with its fill (a total
// of 0 or below shows a full bar), and the claim button once the progress reaches the total. It follows updates of
// its slot record. Log group "ui.complete_all_mission_sub_controller"; main thread only.

#include "core/ChList.h"
#include "progression/missions/SelfHandle.h"
#include "protocol/inventory/DailyMissionSlotStatus.msg.h"
#include "ui/framework/controllers/BaseSubController.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Ruvadi::UI::Framework
{
class ButtonElement;
class ImageElement;
class RectElement;
class TextElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::Progression::Missions
{

class CompleteAllMissionSubController final : public UI::Framework::BaseSubController
{
public:
    static constexpr const char* kLogGroup = "ui.complete_all_mission_sub_controller";
    static constexpr const char* kTitleText = "Complete all mission";

    CompleteAllMissionSubController(std::string id, const std::string& parentControllerId,
                                    std::optional<Protos::Inventory::DailyMissionSlotStatusProto> slotStatus,
                                    std::function<void()> onClaimRewards);

    void UpdateMissionUI();
    void OnClaimRewards();
    void Dispose() override;

    // The fill of the progress bar for a progress and total: progress / total within [0, 1]; full for a total of 0
    // or below.
    [[nodiscard]] static float ProgressFill(std::int32_t progress, std::int32_t total) noexcept;

    [[nodiscard]] UI::Framework::TextElement& TitleText() const { return *_title; }
    [[nodiscard]] UI::Framework::TextElement& ProgressText() const { return *m_progress; }
    [[nodiscard]] UI::Framework::ImageElement& ProgressFillImage() const { return *_progressFill; }
    [[nodiscard]] UI::Framework::ButtonElement& ClaimButton() const { return *m_claimButton; }

private:
    void OnRecord(const Protos::Inventory::DailyMissionSlotStatusProto& record);

    std::optional<Protos::Inventory::DailyMissionSlotStatusProto> _slotStatusProto;
    std::function<void()> _onClaimRewards;
    std::shared_ptr<UI::Framework::RectElement> _parentRect;
    std::shared_ptr<UI::Framework::ImageElement> _portrait;
    std::shared_ptr<UI::Framework::ImageElement> _progressFill;
    std::shared_ptr<UI::Framework::TextElement> _title;
    std::shared_ptr<UI::Framework::TextElement> m_progress;
    std::shared_ptr<UI::Framework::ButtonElement> m_claimButton;
    Core::ChList _ch;
    SelfHandle<CompleteAllMissionSubController> m_self{this};
};

} // namespace Ruvadi::Progression::Missions
