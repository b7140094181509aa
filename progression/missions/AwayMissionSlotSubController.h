#pragma once
// One away mission row: name, description, location and its picture, the duration before the start, the count-down
// while the heroes are away (with the consumables button that opens the popup to shorten it), "Ready To Collect!"
// once the time is up, the reward picture and the hero slots. The row does not change by itself: its owner rebuilds
// the list (the count-down's end runs the owner's update action). Built by Create, which leaves out a mission whose
// template is missing. Main thread only.
//
//     auto row = AwayMissionSlotSubController::Create("away_missions_list.away_mission_0", "Mission_Controller",
//                                                     "AM_Scout", record, {}, [&] { screen.UpdateMissionData(); });

#include "progression/missions/AwayMissionCharacterSlotSubController.h"
#include "progression/missions/SelfHandle.h"
#include "protocol/inventory/AwayMissionStatus.msg.h"
#include "protocol/world/AwayMission.msg.h"
#include "ui/framework/controllers/BaseSubController.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::UI::Framework
{
class ButtonElement;
class CountDownElement;
class ImageElement;
class ListElement;
class RectElement;
class TextElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::Progression::Missions
{

class AwayMissionSlotSubController final : public UI::Framework::BaseSubController
{
public:
    static constexpr const char* kReadyText = "Ready To Collect!";

    using MissionAction = std::function<void(const std::string&)>;
    using UpdateAction = std::function<void()>;

    // Null (with a warning) when awayMissionId has no template.
    [[nodiscard]] static std::shared_ptr<AwayMissionSlotSubController>
    Create(std::string id, const std::string& parentControllerId, const std::string& awayMissionId,
           Protos::Inventory::AwayMissionStatusProto status, MissionAction missionButtonAction,
           UpdateAction checkForUpdateAction);

    AwayMissionSlotSubController(std::string id, const std::string& parentControllerId,
                                 const std::string& awayMissionId,
                                 std::shared_ptr<const Protos::Gmt::AwayMissionProto> mission,
                                 Protos::Inventory::AwayMissionStatusProto status, MissionAction missionButtonAction,
                                 UpdateAction checkForUpdateAction);

    void Init();
    void SetCharacterSlots();
    void SetAwayMissionSlotState();
    void SetAwayMissionSlotColors(bool complete);
    void OnMissionPressed();
    // Opens the consumables popup for this mission while it runs; otherwise nothing.
    void OnConsumablesPressed();
    void Dispose() override {}

    [[nodiscard]] const Protos::Inventory::AwayMissionStatusProto& Status() const { return _status; }
    [[nodiscard]] const Protos::Gmt::AwayMissionProto& Mission() const { return *_missionGMT; }
    [[nodiscard]] const std::vector<std::shared_ptr<AwayMissionCharacterSlotSubController>>& CharacterSlots() const
    {
        return m_characterSlots;
    }
    [[nodiscard]] UI::Framework::TextElement& StatusText() const { return *_statusText; }
    [[nodiscard]] UI::Framework::TextElement& DurationText() const { return *m_durationText; }
    [[nodiscard]] UI::Framework::TextElement& LocationText() const { return *m_locationText; }
    [[nodiscard]] UI::Framework::TextElement& DescriptionText() const { return *_descriptionText; }
    [[nodiscard]] UI::Framework::CountDownElement& Timer() const { return *m_timer; }
    [[nodiscard]] UI::Framework::RectElement& ConsumablesRect() const { return *m_consumablesRect; }
    [[nodiscard]] UI::Framework::ImageElement& BackgroundImage() const { return *m_backgroundImage; }
    [[nodiscard]] UI::Framework::ImageElement& BrushstrokeImage() const { return *m_brushstrokeImage; }
    [[nodiscard]] UI::Framework::ImageElement& StatusPlateImage() const { return *m_statusPlateImage; }
    [[nodiscard]] UI::Framework::ImageElement& RewardImage() const { return *_rewardImage; }
    [[nodiscard]] UI::Framework::ImageElement& LocationImage() const { return *m_locationImage; }
    [[nodiscard]] UI::Framework::ButtonElement& ConsumablesButton() const { return *_consumablesButton; }

private:
    [[nodiscard]] bool IsRunning() const;

    std::string _awayMissionId;
    std::shared_ptr<const Protos::Gmt::AwayMissionProto> _missionGMT;
    Protos::Inventory::AwayMissionStatusProto _status;
    MissionAction _missionButtonAction;
    std::vector<std::shared_ptr<AwayMissionCharacterSlotSubController>> m_characterSlots;
    std::string m_characterListId;
    std::shared_ptr<UI::Framework::TextElement> _nameText;
    std::shared_ptr<UI::Framework::TextElement> _descriptionText;
    std::shared_ptr<UI::Framework::TextElement> _statusText;
    std::shared_ptr<UI::Framework::TextElement> m_locationText;
    std::shared_ptr<UI::Framework::TextElement> m_durationText;
    std::shared_ptr<UI::Framework::ImageElement> m_locationImage;
    std::shared_ptr<UI::Framework::CountDownElement> m_timer;
    std::shared_ptr<UI::Framework::ImageElement> m_backgroundImage;
    std::shared_ptr<UI::Framework::ImageElement> m_brushstrokeImage;
    std::shared_ptr<UI::Framework::ImageElement> m_statusPlateImage;
    std::shared_ptr<UI::Framework::ImageElement> _rewardImage;
    std::shared_ptr<UI::Framework::RectElement> m_consumablesRect;
    std::shared_ptr<UI::Framework::ButtonElement> m_missionButton;
    std::shared_ptr<UI::Framework::ButtonElement> _consumablesButton;
    std::shared_ptr<UI::Framework::ListElement> _characters;
    std::string _parentControllerId;
    SelfHandle<AwayMissionSlotSubController> m_self{this};
};

} // namespace Ruvadi::Progression::Missions
