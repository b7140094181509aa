#pragma once
// The daily missions list "DailyMission_Controller": the player's daily mission slots, sorted (available first, the
// complete-all slot after the others, then by reset time and display order), with the server's four daily calls:
// the update (240) that creates and resets slots, the refresh of a slot (241), the claim of a finished slot (242)
// and the start of a slot's away mission with the heroes picked in the details panel (243). A slot whose template or
// refresh cost box is missing is left out with a warning; the others are listed.
//
// Reset timers: each slot record with an interval tracker holds one time trigger that follows its current reset
// time; the trigger asks for an update. At most one update request is in flight; when a reply leaves a slot's reset
// time in the past, that slot's next trigger waits the retry delay (30 s unless set), so a reset the server has not
// made yet is asked for again at that pace, not every frame. Only a successful claim caches its rewards and starts
// the reward sequence; a refused one rebuilds the list.
//
// Made once by the UI manager; it sends the first update at its construction and again each time "missions" opens.
// Log group "ui.daily_mission_screen_controller"; main thread only.

#include "core/ChList.h"
#include "core/TriggerContext.h"
#include "progression/missions/DailyMissionSlotSubController.h"
#include "progression/missions/SelfHandle.h"
#include "protocol/core/Rpc.msg.h"
#include "protocol/gamerpc/DailyMissionsRpc.msg.h"
#include "ui/framework/controllers/BaseController.h"
#include "ui/framework/manager/ControllerRegistrar.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::UI::Framework
{
class ListElement;
class RectElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::Progression::Missions
{

class DailyMissionScreenController final : public UI::Framework::BaseController
{
public:
    static constexpr const char* CONTROLLER_ID = "DailyMission_Controller";
    static constexpr const char* kLogGroup = "ui.daily_mission_screen_controller";
    static constexpr const char* kListId = "daily_missions_list";
    static constexpr const char* kRowPrefix = "daily_mission_";
    static constexpr const char* kDetailsSceneName = "Missions";
    static constexpr std::int64_t kDefaultUpdateRetryDelayMs = 30'000;

    // What a call answered, for the road and the tests: the call's method name, the slot, the status (nothing when
    // the call failed without a reply), the reward boxes of a claim and the heroes of a start.
    struct Answer
    {
        std::string Call;
        std::string SlotId;
        std::optional<Protos::StatusCode> Status;
        std::vector<Protos::Rpc::RewardBoxResultsProto> Rewards;
        std::vector<std::string> Heroes;
    };
    using AnswerObserver = std::function<void(const Answer&)>;
    using RebuildObserver = std::function<void()>;

    DailyMissionScreenController();
    ~DailyMissionScreenController() override;
    DailyMissionScreenController(const DailyMissionScreenController&) = delete;
    DailyMissionScreenController& operator=(const DailyMissionScreenController&) = delete;

    void SetAnswerObserver(AnswerObserver observer) { m_answerObserver = std::move(observer); }
    void SetRebuildObserver(RebuildObserver observer) { m_rebuildObserver = std::move(observer); }
    // The wait before asking again for a reset that the last reply left in the past.
    void SetUpdateRetryDelayMs(std::int64_t delayMs) { m_retryDelayMs = delayMs; }

    // Sends the update request unless one is in flight.
    void UpdateMissionData();
    void RefreshMissionSlots();
    void OnMissionButton(const std::string& slotStatusId);
    void OnRefreshButton(const std::string& slotId);
    void OnSendButton(const std::map<int, std::string>& characters);
    void OnBackClicked();
    void CloseMissionDetails();
    void OnSlotTimeOut(const Core::TriggerContext& context);

    [[nodiscard]] const std::vector<std::shared_ptr<DailyMissionSlotSubController>>& Rows() const
    {
        return _dailyMissionSlots;
    }
    [[nodiscard]] const std::string& StatusId() const { return _statusId; }
    [[nodiscard]] bool UpdateInFlight() const { return m_updateInFlight; }
    [[nodiscard]] UI::Framework::RectElement& MissionDetails() const { return *m_missionDetails; }
    [[nodiscard]] UI::Framework::ListElement& DailyMissionsList() const { return *m_dailyMissionsList; }

    [[nodiscard]] UI::Framework::FieldElementList FieldElements() const;

private:
    void ClaimSlot();
    // The reply of the claim sent for slotId (the player may have pressed another slot since).
    void OnDailyMissionResolved(const std::string& slotId, const Protos::Rpc::ResolveDailyMissionResponseProto& reply);
    void OnSlotRecord(const Protos::Inventory::DailyMissionSlotStatusProto& record);
    void OnSlotDeleted(const Protos::Inventory::DailyMissionSlotStatusProto& record);
    void ScheduleReset(const std::string& slotId, std::int64_t resetTime);
    void RescheduleAll();
    void Report(Answer answer) const;
    void DisposeRows();

    std::vector<std::shared_ptr<DailyMissionSlotSubController>> _dailyMissionSlots;
    std::string _statusId;
    bool m_updateInFlight = false;
    std::int64_t m_retryDelayMs = kDefaultUpdateRetryDelayMs;
    // The slots whose reset the last reply left in the past: the reset time it left and the time (Unix ms) before
    // which that slot's trigger does not fire. A slot whose reset moves is no longer held.
    struct ResetHold
    {
        std::int64_t ResetTime = 0;
        std::int64_t NotBeforeMs = 0;
    };
    std::map<std::string, ResetHold> m_resetHolds;
    std::shared_ptr<UI::Framework::ListElement> m_dailyMissionsList;
    std::shared_ptr<UI::Framework::RectElement> m_missionDetails;
    AnswerObserver m_answerObserver;
    RebuildObserver m_rebuildObserver;
    Core::ChList _ch;
    SelfHandle<DailyMissionScreenController> m_self{this};
};

inline constexpr UI::Framework::ControllerRegistrar kDailyMissionScreenControllerRow =
    UI::Framework::ControllerRegistrar::Of<DailyMissionScreenController>(
        "Ruvadi.DailyMissions.UI.DailyMissionScreenController");

} // namespace Ruvadi::Progression::Missions
