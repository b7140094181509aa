#pragma once
// The missions screen "Mission_Controller" (screen "missions"): title, back and filter buttons, the daily and away
// tab buttons, and the away tab's list of the player's away missions other than the daily slots' own ones. It opens
// on a deep link whose action is "OPEN_MISSION" (as EvtNavigationRequested brings it), selects the daily tab at
// each opening, rebuilds the away list when the daily missions update answers and when the consumables popup of an
// away row closes, and on back closes the details panel first, then the screen. Made once by the UI manager; main
// thread only.

#include "core/ChList.h"
#include "progression/missions/AwayMissionSlotSubController.h"
#include "progression/missions/SelfHandle.h"
#include "ui/framework/controllers/BaseController.h"
#include "ui/framework/manager/ControllerRegistrar.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::UI::Framework
{
class ButtonElement;
class ListElement;
class RectElement;
class TextElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::Progression::Missions
{

class MissionScreenController final : public UI::Framework::BaseController
{
public:
    static constexpr const char* CONTROLLER_ID = "Mission_Controller";
    static constexpr const char* kScreenId = "missions";
    static constexpr const char* kDeepLinkAction = "OPEN_MISSION";
    static constexpr const char* kTitleKey = "UI.Mission.mission_scene_title";
    static constexpr const char* kDailyTabKey = "UI.Mission.daily_objectives_label";
    static constexpr const char* kAwayTabText = "Away Missions";
    static constexpr const char* kFilterImage = "vs_ui_quests_filter";
    static constexpr const char* kAwayRowPrefix = "away_missions_list.away_mission_";

    MissionScreenController();
    ~MissionScreenController() override;
    MissionScreenController(const MissionScreenController&) = delete;
    MissionScreenController& operator=(const MissionScreenController&) = delete;

    // Asks the daily missions controller for its update (whose reply rebuilds the away list).
    void UpdateMissionData();
    void RefreshMissionSlots();
    void CloseMissionDetails();
    void OnBackClicked();
    void OnFilterClicked() {}
    void OnDailyMissionTabButton();
    void OnAwayMissionTabButton();
    void OnNavigationRequested(const std::map<std::string, std::string>& deepLinkParameters);

    [[nodiscard]] const std::vector<std::shared_ptr<AwayMissionSlotSubController>>& AwayRows() const
    {
        return _awayMissionSlots;
    }
    [[nodiscard]] UI::Framework::ListElement& AwayMissionsList() const { return *m_awayMissionsList; }
    [[nodiscard]] UI::Framework::RectElement& MissionDetails() const { return *m_missionDetails; }
    [[nodiscard]] UI::Framework::RectElement& DailyContent() const { return *m_dailyContent; }
    [[nodiscard]] UI::Framework::ButtonElement& AwayTabButton() const { return *m_awayTabButton; }

    [[nodiscard]] UI::Framework::FieldElementList FieldElements() const;

private:
    [[nodiscard]] static bool IsMissionsCurrentScreen();
    void DisposeAwayRows();

    std::vector<std::shared_ptr<AwayMissionSlotSubController>> _awayMissionSlots;
    std::string _statusId;
    std::shared_ptr<UI::Framework::TextElement> m_title;
    std::shared_ptr<UI::Framework::ListElement> m_awayMissionsList;
    std::shared_ptr<UI::Framework::RectElement> m_missionDetails;
    std::shared_ptr<UI::Framework::RectElement> m_dailyContent;
    std::shared_ptr<UI::Framework::ButtonElement> m_backButton;
    std::shared_ptr<UI::Framework::ButtonElement> m_filterButton;
    std::shared_ptr<UI::Framework::ButtonElement> m_dailyTabButton;
    std::shared_ptr<UI::Framework::ButtonElement> m_awayTabButton;
    Core::ChList _ch;
    SelfHandle<MissionScreenController> m_self{this};
};

inline constexpr UI::Framework::ControllerRegistrar kMissionScreenControllerRow =
    UI::Framework::ControllerRegistrar::Of<MissionScreenController>("Ruvadi.DailyMissions.UI.MissionScreenController");

} // namespace Ruvadi::Progression::Missions
