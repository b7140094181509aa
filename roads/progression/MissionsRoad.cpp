/*
 * Plays a list of steps on the missions screen by pressing the buttons a player would, and logs
 * the daily rows each time the list has been rebuilt. Open hooks up the observers and asks for the
 * screen; StartCurrent then carries out the step at m_next, and LateUpdate moves on once
 * m_answered is set. Some steps are answered on the spot, others later through the daily
 * controller's answer observer or the consumable events. Work goes on one step at a time, so an
 * answer belongs to the step at m_next.
 */
#include "roads/progression/MissionsRoad.h"

#include "app/common/AppLog.h"
#include "avatar/ui/CharacterSelectSubController.h"
#include "core/Format.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/constants/UIScreenConst.h"
#include "economy/vault/ConsumableItemSubController.h"
#include "economy/vault/ConsumablesController.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "progression/missions/AwayMissionDetailsController.h"
#include "progression/missions/AwayMissionSlotSubController.h"
#include "progression/missions/DailyMissionScreenController.h"
#include "progression/missions/MissionScreenController.h"
#include "protocol/inventory/AwayMissionIds.h"
#include "protocol/runtime/EnumNames.h"
#include "roads/base/RewardsLine.h"
#include "state/api/EvtNavigationRequested.h"
#include "state/api/IClockManager.h"
#include "state/api/IInventoryManager.h"
#include "ui/framework/api/EvtConsumablePopupClose.h"
#include "ui/framework/api/EvtConsumableUsed.h"
#include "ui/framework/api/IPopupManager.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/api/UIScreenData.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/RectElement.h"

#include <algorithm>
#include <cstdio>

namespace Ruvadi::App
{
namespace
{

namespace Missions = Progression::Missions;
using Step = AppOptions::MissionStep;
using Daily = Missions::DailyMissionScreenController;
using Details = Missions::AwayMissionDetailsController;
using Core::Constants::UIScreenConst;

constexpr const char* kObjectName = "[missions-road]";
// Frames the screen may take to open, and an answer to come, before the road gives up.
constexpr int kMaxWaitFrames = 600;
// Frames a row's content may take to load before its row is printed as it stands.
constexpr int kMaxLoadFrames = 30;

// Null when there is no UI manager, when it has no controller of that id, or when the controller
// is of another type. Callers test for it or rely on a test made earlier in the same step.
template <typename T> T* Controller(const char* id)
{
    auto* ui = Core::Singleton<UI::Framework::IUIManager>::Get(); // Get: a failed boot has none
    return ui != nullptr ? dynamic_cast<T*>(ui->GetController(id)) : nullptr;
}

// Goes through the button's own interaction handler, so the step takes the same path as a click
// and not a shortcut into the controller.
void Press(UI::Framework::ButtonElement& button)
{
    button.OnInteraction(button.FullId(), UI::Framework::InteractionType::Click);
}

// Empty when there is no manager or no current screen, so callers can compare ids without a null
// test.
std::string CurrentScreenId()
{
    const auto* ui = Core::Singleton<UI::Framework::IUIManager>::Get(); // Get: a failed boot has none
    const auto current = ui != nullptr ? ui->CurrScreen() : nullptr;
    return current != nullptr ? current->ScreenId() : std::string();
}

bool PopupsIdle()
{
    const auto* popups = Core::Singleton<UI::Framework::IPopupManager>::Get(); // Get: a run without popups
    // A run without a popup manager counts as idle; otherwise the road would wait for ever.
    return popups == nullptr || popups->GetPopupState() == UI::Framework::PopupState::IDLE;
}

std::int64_t NowMs()
{
    const auto* clock = Core::Singleton<State::IClockManager>::Get(); // Get: a failed boot has none
    return clock != nullptr ? static_cast<std::int64_t>(clock->GetNowUtcInMilliseconds()) : 0;
}

// "hh:mm:ss" of the time left to a reset; "--:--:--" without one.
std::string ResetsIn(const Protos::Inventory::DailyMissionSlotStatusProto& status)
{
    if (!status.IntervalTracker || status.IntervalTracker.Get().ResetTime <= 0)
        return "--:--:--";
    // A reset already past shows as 00:00:00. The cut to whole seconds drops the rest: 3725999 ms
    // become 3725 s, printed as 01:02:05. Hours are not wrapped into days, so 90000 s print as
    // 25:00:00.
    const auto left = std::max<std::int64_t>(0, status.IntervalTracker.Get().ResetTime - NowMs()) / 1000;
    std::array<char, 32> text{};
    (void)std::snprintf(text.data(), text.size(), "%02lld:%02lld:%02lld", static_cast<long long>(left / 3600),
                        static_cast<long long>(left / 60 % 60), static_cast<long long>(left % 60));
    return text.data();
}

// Null for a slot that holds no away mission, and without an inventory. The slot only names the
// mission it picked; the record with its state is a separate inventory item, found by an id built
// from the slot and that mission.
const Protos::Inventory::AwayMissionStatusProto* AwayRecordOf(const Protos::Inventory::DailyMissionSlotStatusProto& s)
{
    using Case = Protos::Inventory::DailyMissionSlotStatusProto::DataOneofCase;
    const auto* inventory = Core::Singleton<State::IInventoryManager>::Get(); // Get: a failed boot has none
    if (inventory == nullptr || s.DataCase() != Case::AwayMission)
        return nullptr;
    return inventory->Get<Protos::Inventory::AwayMissionStatusProto>(
        Protos::Inventory::DailyAwayMissionId(s.Id, s.AwayMission().RefAmPickedAwayMission));
}

// An away mission's state in the road's words.
std::string AwayStateWord(const Protos::Inventory::AwayMissionStatusProto& away)
{
    // The state depends on the time as well as on the record, so the same record can give another
    // word a moment later.
    switch (Protos::Inventory::AwayMissionStateOf(away, NowMs()))
    {
    case Protos::Inventory::AwayMissionState::NotStarted:
        return "not started";
    case Protos::Inventory::AwayMissionState::Running:
        return "under way";
    case Protos::Inventory::AwayMissionState::Finished:
        return "ready";
    }
    return "-";
}

// The row's state word, or for a row without one its away mission's state.
std::string RowState(const Missions::DailyMissionSlotSubController& row)
{
    // The row's own word comes first; the away mission's record is asked only when the row shows
    // none.
    if (!row.StateWord().empty())
        return row.StateWord();
    if (const auto* away = AwayRecordOf(row.Status()))
        return AwayStateWord(*away);
    return "-";
}

std::string Joined(const std::vector<std::string>& ids)
{
    std::string text;
    // An empty id is written as "-", which also keeps the text from staying empty, so the comma
    // before the next id is not lost: "", "b" gives "-, b".
    for (const auto& id : ids)
        text += (text.empty() ? "" : ", ") + (id.empty() ? std::string("-") : id);
    return text;
}

} // namespace

void MissionsRoad::Attach(Engine::Runtime& runtime, const AppOptions& options)
{
    if (!options.MissionsRequested)
        return;
    auto& road = runtime.CreateObject(kObjectName, &runtime.PersistentScene()).AddComponent<MissionsRoad>();
    // May be empty: the road then opens the screen, prints the rows and ends.
    road.m_steps = options.Missions;
}

void MissionsRoad::OnDestroy()
{
    // Both observers capture this road, and the controller may live on after it, so they are
    // replaced by empty ones. If the controller is already gone there is nothing to undo.
    if (auto* daily = Controller<Daily>(Daily::CONTROLLER_ID))
    {
        daily->SetAnswerObserver({});
        daily->SetRebuildObserver({});
    }
    m_subscriptions.Dispose();
}

void MissionsRoad::PrintRows() const
{
    const auto* daily = Controller<Daily>(Daily::CONTROLLER_ID);
    if (daily == nullptr)
        return;
    const auto& rows = daily->Rows();
    // The number printed is the index into the rows, the same one a step gives as its Slot.
    for (std::size_t i = 0; i < rows.size(); ++i)
        AppLog().Info("daily slot {0} {1}: {2}, resets in {3}", i, Protocol::EnumName(rows[i]->Status().DataCase()),
                      RowState(*rows[i]), ResetsIn(rows[i]->Status()));
}

void MissionsRoad::PrintWhenLoaded()
{
    if (!m_printPending)
        return;
    const auto* daily = Controller<Daily>(Daily::CONTROLLER_ID);
    // One row still loading holds the whole list back, so that the rows are printed together.
    const bool loading = daily != nullptr && std::any_of(daily->Rows().begin(), daily->Rows().end(),
                                                         [](const auto& row) { return row->ContentPending(); });
    // The count goes up only while something loads. Thirty frames are waited; the 31st prints
    // whatever is there. A new rebuild in the meantime sets the count back to 0.
    if (loading && ++m_printWait <= kMaxLoadFrames)
        return;
    m_printPending = false;
    // Counted when the rows are printed, not when the rebuild is reported, so WaitForList goes on
    // only after the first list is in the log.
    ++m_rebuilds;
    PrintRows();
}

void MissionsRoad::LateUpdate()
{
    // Runs before the test for the end, so a rebuild that comes after the last step is still
    // printed.
    PrintWhenLoaded();
    if (Finished())
        return;
    switch (m_phase)
    {
    case Phase::WaitForLanding:
        // Tested from left to right: CloseThePopupInTheWay is called only once the run has landed,
        // no other step or fight is in the way and the map is the current screen. When it returns
        // true, Open waits for a later frame.
        if (Landed() && !OtherStepsPending() && !FightHoldsTheScreens() && CurrentScreenId() == UIScreenConst::MapId &&
            !CloseThePopupInTheWay() && PopupsIdle())
            Open();
        return;
    case Phase::WaitForList:
        // Both are needed: the screen may be current before its list is built, and steps index
        // into that list.
        if (CurrentScreenId() == Missions::MissionScreenController::kScreenId && m_rebuilds > 0)
            m_phase = Phase::WaitForStep;
        else if (++m_waitFrames > kMaxWaitFrames)
            Finish("the missions screen did not open with its daily list");
        return;
    case Phase::WaitForStep:
        // The last step's popups must be gone and its rebuilt list printed before the next step
        // presses anything, so the log keeps the order of the steps.
        if (!PopupsIdle() || m_printPending)
            return;
        if (m_next >= m_steps.size())
        {
            Finish();
            return;
        }
        StartCurrent();
        return;
    case Phase::WaitForAnswer:
        // The answer only sets a flag, and the move to the next step happens here, outside the
        // callback that delivered it.
        if (m_answered)
        {
            ++m_next;
            m_phase = Phase::WaitForStep;
        }
        else if (++m_waitFrames > kMaxWaitFrames)
            Finish("no answer came");
        return;
    }
}

void MissionsRoad::Open()
{
    auto* daily = Controller<Daily>(Daily::CONTROLLER_ID);
    // Both controllers are checked before anything is hooked up, so a failure here leaves no
    // observer behind.
    if (daily == nullptr || Controller<Details>(Details::CONTROLLER_ID) == nullptr)
    {
        Finish("no missions controllers");
        return;
    }
    // Only marks the list as due for printing. Several rebuilds before it has loaded come out as
    // one print.
    daily->SetRebuildObserver(
        [this]
        {
            m_printPending = true;
            m_printWait = 0;
        });
    daily->SetAnswerObserver(
        [this](const Daily::Answer& answer)
        {
            // Answers to calls made while the road is not waiting are ignored; the second test
            // keeps m_steps[m_next] in range.
            if (!WaitingForAnswer() || m_next >= m_steps.size())
                return;
            // An answer without a status is logged as "failed".
            const auto status = answer.Status ? Protocol::EnumNameOrNumber(*answer.Status) : std::string("failed");
            const auto slot = m_steps[m_next].Slot;
            if (answer.Call == "START_DAILY_MISSION")
                AppLog().Info("daily slot {0}: START_DAILY_MISSION [{1}] -> {2}", slot, Joined(answer.Heroes), status);
            else if (answer.Call == "RESOLVE_DAILY_MISSION")
            {
                AppLog().Info("daily slot {0}: RESOLVE_DAILY_MISSION -> {1}, {2} reward boxes", slot, status,
                              answer.Rewards.size());
                // An empty status does not compare equal to SUCCESS, so rewards are listed only
                // for a claim that went through.
                if (answer.Status == Protos::StatusCode::SUCCESS)
                    AppLog().Info("{0}", RewardsLine::Of(answer.Rewards));
            }
            else
                AppLog().Info("daily slot {0}: {1} -> {2}", slot, answer.Call, status);
            // Whatever the status, the step is answered: a refusal by the server is logged and the
            // road goes on to the next step.
            Answered();
        });
    m_subscriptions.Move(Core::StaticCh<UI::Framework::EvtConsumableUsed>::Subscribe(
        [this](const UI::Framework::EvtConsumableUsed&)
        {
            // Consumables can be used outside a step, so the event counts only while a Boost step
            // waits.
            if (WaitingForAnswer() && !m_answered && m_next < m_steps.size() &&
                m_steps[m_next].Kind == Step::Action::Boost)
            {
                AppLog().Info("consumable {0} used -> SUCCESS", m_steps[m_next].Item);
                Answered();
            }
        }));
    m_subscriptions.Move(Core::StaticCh<UI::Framework::EvtConsumablePopupClose>::Subscribe(
        [this](const UI::Framework::EvtConsumablePopupClose&)
        {
            // The popup may also close after an item was used. The m_answered test then keeps "not
            // used" from being logged on top of the success.
            if (WaitingForAnswer() && !m_answered && m_next < m_steps.size() &&
                m_steps[m_next].Kind == Step::Action::Boost)
            {
                AppLog().Info("consumable {0} used -> not used", m_steps[m_next].Item);
                Answered();
            }
        }));
    // The observers are in place and the phase is set before the request goes out, so a list built
    // while it is being handled is not missed.
    m_waitFrames = 0;
    m_phase = Phase::WaitForList;
    Core::StaticCh<State::EvtNavigationRequested>::Send(
        State::EvtNavigationRequested{{{"action", Missions::MissionScreenController::kDeepLinkAction}}});
}

void MissionsRoad::StartCurrent()
{
    const Step& step = m_steps[m_next];
    // Handled before the row check because this step looks at the tab as a whole and needs no
    // daily row.
    if (step.Kind == Step::Action::Away)
    {
        // Reset before the step acts, not after: ShowAwayTab answers within the call, and a later
        // reset would throw that answer away.
        m_answered = false;
        m_waitFrames = 0;
        m_phase = Phase::WaitForAnswer;
        ShowAwayTab();
        return;
    }
    auto* daily = Controller<Daily>(Daily::CONTROLLER_ID);
    // With three rows, slots 0 to 2 pass, while 3 and -1 end the road. StartMission, Boost and
    // OpenPicker use the controller and the row without testing them again, so they must be called
    // after this check.
    if (daily == nullptr || step.Slot < 0 || static_cast<std::size_t>(step.Slot) >= daily->Rows().size())
    {
        Finish(Core::Format("the daily list has no row {0}", step.Slot));
        return;
    }
    auto& row = *daily->Rows()[static_cast<std::size_t>(step.Slot)];
    // The same reset as for the away tab, and for the same reason: some of the steps below answer
    // before they return.
    m_answered = false;
    m_waitFrames = 0;
    m_phase = Phase::WaitForAnswer;
    std::string reason;
    switch (step.Kind)
    {
    case Step::Action::Start:
        if (!StartMission(step, reason))
            Finish(reason);
        return;
    case Step::Action::Boost:
        if (!Boost(step, reason))
            Finish(reason);
        return;
    case Step::Action::Claim:
        // A slot that is not finished sends nothing: the step then ends without an answer.
        Press(row.MissionButton());
        // The same button claims a finished mission and opens the details of one that is not. An
        // open panel therefore means no claim was sent, and the step fails now and not after the
        // full wait.
        if (daily->MissionDetails().Visible())
            Finish(Core::Format("row {0} opened the details panel instead of claiming", step.Slot));
        return;
    case Step::Action::Refresh:
        // The result comes through the answer observer; if none arrives, the wait in LateUpdate
        // ends the step.
        Press(row.RefreshButton());
        return;
    case Step::Action::Pick:
        if (!OpenPicker(step, reason))
            Finish(reason);
        return;
    // Not reached, since the branch above has returned for this kind.
    case Step::Action::Away:
        return;
    }
}

// Opens the details panel from the row, then the hero picker from the first slot, and logs what
// the picker offers without choosing. On false, reason holds the text the road fails with.
bool MissionsRoad::OpenPicker(const Step& step, std::string& reason)
{
    auto* daily = Controller<Daily>(Daily::CONTROLLER_ID);
    auto* details = Controller<Details>(Details::CONTROLLER_ID);
    Press(daily->Rows()[static_cast<std::size_t>(step.Slot)]->MissionButton());
    if (!daily->MissionDetails().Visible() || details == nullptr || !details->HasMission())
    {
        reason = Core::Format("row {0} opened no away mission details", step.Slot);
        return false;
    }
    // Tested before front() below, which must not be called on an empty list.
    if (details->CharacterSlots().empty())
    {
        reason = Core::Format("away mission {0} has no hero slots", details->MissionId());
        return false;
    }
    Press(details->CharacterSlots().front()->MainButton());
    if (!details->CharacterSelectRect().Visible())
    {
        reason = Core::Format("away mission {0}: the picker did not open", details->MissionId());
        return false;
    }
    // The picker stays open, as it would for the player choosing.
    AppLog().Info("away mission {0}: picker of slot 0 offers [{1}]", details->MissionId(),
                  Joined(details->PickerCharacterIds()));
    // Nothing was sent to the server, so the step reports its own answer.
    Answered();
    return true;
}

void MissionsRoad::ShowAwayTab()
{
    auto* missions = Controller<Missions::MissionScreenController>(Missions::MissionScreenController::CONTROLLER_ID);
    if (missions == nullptr)
    {
        Finish("no missions screen controller");
        return;
    }
    // The tab's button is hidden on this screen; the road presses it as a player would once it shows.
    Press(missions->AwayTabButton());
    std::string rows;
    for (const auto& row : missions->AwayRows())
    {
        // An id that does not split into its parts is printed whole.
        const auto parts = Protos::Inventory::SplitAwayMissionId(row->Status().Id);
        rows += (rows.empty() ? "" : ", ") + std::string(parts ? parts->MissionName : row->Status().Id) + " " +
                AwayStateWord(row->Status());
    }
    AppLog().Info("away missions tab: {0} rows [{1}]", missions->AwayRows().size(), rows);
    Answered();
}

// Opens the row's details, puts the step's heroes into the slots in order and presses send. True
// means the step is under way or already answered; false leaves the failure text in reason. The
// server's answer arrives later, as START_DAILY_MISSION in the observer set by Open.
bool MissionsRoad::StartMission(const Step& step, std::string& reason)
{
    auto* daily = Controller<Daily>(Daily::CONTROLLER_ID);
    auto* details = Controller<Details>(Details::CONTROLLER_ID);
    auto& row = *daily->Rows()[static_cast<std::size_t>(step.Slot)];
    Press(row.MissionButton());
    if (!daily->MissionDetails().Visible() || details == nullptr || !details->HasMission())
    {
        reason = Core::Format("row {0} opened no away mission details", step.Slot);
        return false;
    }
    // Hero i goes into slot i. A step without heroes skips the loop and depends on whether send is
    // enabled as the panel stands.
    for (std::size_t i = 0; i < step.Heroes.size(); ++i)
    {
        const auto& slots = details->CharacterSlots();
        // Found only on reaching the missing slot: with three heroes and two slots, the first two
        // are assigned before the step fails.
        if (i >= slots.size())
        {
            reason = Core::Format("away mission {0} has {1} hero slots", details->MissionId(), slots.size());
            return false;
        }
        Press(slots[i]->MainButton());
        const auto offered = details->PickerCharacterIds();
        // OnCharacterSelected is called directly, not through a press, so the road checks for
        // itself that a player could have picked this hero.
        if (std::find(offered.begin(), offered.end(), step.Heroes[i]) == offered.end())
        {
            reason = Core::Format("the picker of slot {0} does not offer {1}", i, step.Heroes[i]);
            return false;
        }
        details->OnCharacterSelected(step.Heroes[i]);
        // Read back from the controller, so the line shows what was really assigned. It is logged
        // after every pick: two heroes give two lines, and the last one has the final cost and
        // send state.
        const auto& picked = details->AssignedCharacterIds();
        AppLog().Info("away mission {0}: {1} heroes [{2}], cost {3} of {4} Charge, send {5}", details->MissionId(),
                      details->Mission()->NumberOfCharacters, Joined(picked), details->ChargeCost(),
                      details->OwnedChargeCount(), details->SendEnabled() ? "enabled" : "disabled");
    }
    if (!details->SendEnabled())
    {
        // The panel stays open, as it would for the player; the next start fills it afresh.
        AppLog().Info("daily slot {0}: send disabled, nothing sent", step.Slot);
        // A disabled send ends the step as answered, not failed, and the steps after it still run.
        Answered();
        return true;
    }
    Press(details->SendButton());
    return true;
}

// Uses a consumable on the away mission in the row: it opens the consumables popup and presses the
// tile of the step's item. True means only that the tile was pressed; which of the two consumable
// events follows decides between "SUCCESS" and "not used".
bool MissionsRoad::Boost(const Step& step, std::string& reason)
{
    auto* daily = Controller<Daily>(Daily::CONTROLLER_ID);
    const auto& status = daily->Rows()[static_cast<std::size_t>(step.Slot)]->Status();
    const auto* away = AwayRecordOf(status);
    const auto parts = away != nullptr ? Protos::Inventory::SplitAwayMissionId(away->Id) : std::nullopt;
    // Covers a row of another kind, a mission with no record in the inventory and a record whose
    // id does not split.
    if (away == nullptr || !parts)
    {
        reason = Core::Format("row {0} holds no away mission", step.Slot);
        return false;
    }
    // The away mission as its row shows it, with the consumables button that opens the popup.
    const auto view = Missions::AwayMissionSlotSubController::Create(
        Core::Format("{0}.{1}{2}.away_mission", Daily::kListId, Daily::kRowPrefix, step.Slot), Daily::CONTROLLER_ID,
        std::string(parts->MissionName), *away, {}, {});
    if (view == nullptr)
    {
        reason = Core::Format("away mission {0} has no template", parts->MissionName);
        return false;
    }
    // The popup is opened from the view's button and then looked up as a controller of its own, so
    // its visibility is the only sign that the press worked.
    Press(view->ConsumablesButton());
    auto* popup = Controller<Economy::Vault::ConsumablesController>(Economy::Vault::ConsumablesController::kId);
    if (popup == nullptr || !popup->PopupRect().Visible())
    {
        reason = "the consumables popup did not open";
        return false;
    }
    // The kind is tested before the vault item is read, since a tile may be empty or hold
    // something else. The first tile with the wanted id is pressed.
    for (const auto& tile : popup->Tiles())
        if (tile->Item() &&
            tile->Item()->TypeCase() == Protos::Inventory::RuvadiInventoryItemProto::TypeOneofCase::PlayerVaultItem &&
            tile->Item()->PlayerVaultItem().RefViId == step.Item)
        {
            Press(tile->ItemButton());
            return true;
        }
    // Reached when no tile matched; the popup is left open and the road ends with this text.
    reason = Core::Format("the consumables popup lists no {0}", step.Item);
    return false;
}

} // namespace Ruvadi::App
