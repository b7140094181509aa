#pragma once
// One row of the daily missions list: its state word ("Locked", "Returned", "Completed"), the reset count-down, the
// refresh cost and button, the mission button, and its content loaded under ".content_ps": the complete-all progress
// ("CompleteAllMissionListItem") or the slot's quest as the quest tracker's row ("QuestListItem"). An away mission
// slot has no content and keeps the state it was made with. The row's presses go to its owner with the slot
// status id. Log group "ui.daily_mission_slot_sub_controller"; main thread only.
//
//     auto row = std::make_shared<DailyMissionSlotSubController>("daily_missions_list.daily_mission_0",
//         "DailyMission_Controller", slot, record, onMission, onRefresh, {});

#include "progression/missions/CompleteAllMissionSubController.h"
#include "progression/missions/SelfHandle.h"
#include "protocol/inventory/DailyMissionSlotStatus.msg.h"
#include "protocol/world/DailyMissionSlot.msg.h"
#include "ui/framework/controllers/BaseSubController.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Ruvadi::UI::Framework
{
class ButtonElement;
class CountDownElement;
class ImageElement;
class PrefabLoaderElement;
class RectElement;
class TextElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::Progression::QuestTracker
{
class QuestListItemSubController;
}

namespace Ruvadi::Progression::Missions
{

class DailyMissionSlotSubController final : public UI::Framework::BaseSubController
{
public:
    static constexpr const char* kLogGroup = "ui.daily_mission_slot_sub_controller";
    static constexpr const char* kLockedText = "Locked";
    static constexpr const char* kReturnedText = "Returned";
    static constexpr const char* kCompletedText = "Completed";
    static constexpr const char* kRequirementText = "Play more to unlock this mission";
    static constexpr const char* kResetLabelText = "Resets in:";
    static constexpr const char* kRefreshText = "Refresh";
    static constexpr const char* kCompleteAllAddress = "CompleteAllMissionListItem";
    static constexpr const char* kQuestAddress = "QuestListItem";

    using SlotAction = std::function<void(const std::string&)>;

    // checkForUpdateAction is accepted and not used.
    DailyMissionSlotSubController(std::string id, const std::string& parentControllerId,
                                  Protos::Gmt::DailyMissionSlotProto slot,
                                  Protos::Inventory::DailyMissionSlotStatusProto status, SlotAction missionButtonAction,
                                  SlotAction refreshButtonAction, std::function<void()> checkForUpdateAction);
    ~DailyMissionSlotSubController() override;
    DailyMissionSlotSubController(const DailyMissionSlotSubController&) = delete;
    DailyMissionSlotSubController& operator=(const DailyMissionSlotSubController&) = delete;

    // The refresh cost a slot shows: the first item's count of its cost box, 0 without a box or items; nothing when
    // the slot names a cost box that does not exist.
    [[nodiscard]] static std::optional<std::int32_t> RefreshCost(const Protos::Gmt::DailyMissionSlotProto& slot);
    // Evaluates the slot's availability condition (no variables); a condition that cannot be evaluated does not hold.
    [[nodiscard]] static bool IsAvailable(const Protos::Gmt::DailyMissionSlotProto& slot);

    void Init();
    void SetSlotState();
    // The reset count-down and its label, shown when the slot's tracker has a reset time.
    void ShowResetCountdown();
    void SetMissionSlotColors(bool complete);
    // The content loader's completion: the row takes its state.
    void OnContentLoaded();
    void OnMissionPressed();
    void OnRefreshPressed();
    void OnClaimQuest();
    void Dispose() override {}

    [[nodiscard]] const Protos::Gmt::DailyMissionSlotProto& Slot() const { return _slot; }
    [[nodiscard]] const Protos::Inventory::DailyMissionSlotStatusProto& Status() const { return _status; }
    // The state word the row shows; empty before a state is set (an away mission slot keeps none).
    [[nodiscard]] const std::string& StateWord() const { return m_stateWord; }
    [[nodiscard]] bool MissionButtonEnabled() const { return m_missionButtonEnabled; }
    // Whether the row waits for its content to load (its state comes with it).
    [[nodiscard]] bool ContentPending() const { return m_contentPending; }
    [[nodiscard]] const CompleteAllMissionSubController* CompleteAllContent() const { return m_completeAll.get(); }
    [[nodiscard]] QuestTracker::QuestListItemSubController* QuestContent() const { return m_quest.get(); }
    [[nodiscard]] UI::Framework::TextElement& RefreshCostText() const { return *m_refreshCostText; }
    [[nodiscard]] UI::Framework::TextElement& CategoryText() const { return *m_categoryText; }
    [[nodiscard]] UI::Framework::CountDownElement& ResetTimer() const { return *m_resetTimer; }
    [[nodiscard]] UI::Framework::TextElement& ResetLabel() const { return *m_resetLabel; }
    [[nodiscard]] UI::Framework::ImageElement& LockedPanel() const { return *m_lockedPanel; }
    [[nodiscard]] UI::Framework::RectElement& MissionCompleteRect() const { return *m_missionCompleteRect; }
    [[nodiscard]] UI::Framework::RectElement& MissionDetailsRect() const { return *m_missionDetailsRect; }
    [[nodiscard]] UI::Framework::ButtonElement& MissionButton() const { return *m_missionButton; }
    [[nodiscard]] UI::Framework::ButtonElement& RefreshButton() const { return *m_refreshButton; }
    [[nodiscard]] UI::Framework::PrefabLoaderElement& ContentLoader() const { return *_content; }

private:
    void LoadContent(const char* address, const char* subControllerId);
    void SetStateWord(std::string word);

    Protos::Gmt::DailyMissionSlotProto _slot;
    Protos::Inventory::DailyMissionSlotStatusProto _status;
    SlotAction _missionButtonAction;
    SlotAction _refreshButtonAction;
    std::shared_ptr<CompleteAllMissionSubController> m_completeAll;
    std::shared_ptr<QuestTracker::QuestListItemSubController> m_quest;
    std::string m_stateWord;
    bool m_missionButtonEnabled = true;
    bool m_refreshButtonEnabled = true;
    bool m_contentPending = false;
    std::string _parentControllerId;

    std::shared_ptr<UI::Framework::TextElement> m_categoryText;
    std::shared_ptr<UI::Framework::TextElement> m_reqText;
    std::shared_ptr<UI::Framework::TextElement> m_refreshCostText;
    std::shared_ptr<UI::Framework::TextElement> m_resetLabel;
    std::shared_ptr<UI::Framework::CountDownElement> m_resetTimer;
    std::shared_ptr<UI::Framework::CountDownElement> m_timer;
    std::shared_ptr<UI::Framework::ImageElement> m_backgroundImage;
    std::shared_ptr<UI::Framework::ImageElement> m_brushstrokeImage;
    std::shared_ptr<UI::Framework::ImageElement> m_lockedPanel;
    std::shared_ptr<UI::Framework::RectElement> m_refreshRect;
    std::shared_ptr<UI::Framework::RectElement> m_missionCompleteRect;
    std::shared_ptr<UI::Framework::RectElement> m_missionDetailsRect;
    std::shared_ptr<UI::Framework::ButtonElement> m_missionButton;
    std::shared_ptr<UI::Framework::ButtonElement> m_refreshButton;
    std::shared_ptr<UI::Framework::PrefabLoaderElement> _content;
    SelfHandle<DailyMissionSlotSubController> m_self{this};
};

} // namespace Ruvadi::Progression::Missions
