/*
 * Drives the daily missions list and the mission details panel from the slot records in the
 * inventory. One update request at a time is sent on construction, on opening the screen, on
 * demand and when a slot's reset timer fires; its reply reschedules the timers, rebuilds the rows
 * and notifies listeners. Row buttons lead to a claim, a refresh or the details panel, whose send
 * button starts an away mission. Replies are not read for slot data: every rebuild reads the
 * inventory again. The slot last tapped is kept in _statusId, which the claim and the start both
 * use.
 */
#include "progression/missions/DailyMissionScreenController.h"

#include "core/Deleted.h"
#include "core/ITimerTriggerManager.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "progression/ServerRequest.h"
#include "progression/missions/DailyMissionEvents.h"
#include "progression/missions/DailyMissionSort.h"
#include "progression/missions/EvtSetAwayMissionDetails.h"
#include "protocol/gmt/Task.msg.h"
#include "protocol/inventory/AwayMissionIds.h"
#include "protocol/inventory/DailyMissionSlots.h"
#include "protocol/inventory/QuestGiverItem.msg.h"
#include "protocol/world/Questgiver.msg.h"
#include "state/api/IClockManager.h"
#include "state/api/IGmtManager.h"
#include "state/api/IInventoryManager.h"
#include "state/api/IQuestGiverManager.h"
#include "state/api/StateChannels.h"
#include "ui/framework/api/EvtCacheSimpleReward.h"
#include "ui/framework/api/EvtScreenOpened.h"
#include "ui/framework/api/IPopupManager.h"
#include "ui/framework/api/RewardDisplayType.h"
#include "ui/framework/elements/ListElement.h"
#include "ui/framework/elements/RectElement.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace Ruvadi::Progression::Missions
{
namespace
{

namespace F = UI::Framework;
namespace Rpc = Protos::Rpc;
using Protos::StatusCode;
using Protos::Inventory::DailyMissionSlotStatusProto;
using DataCase = DailyMissionSlotStatusProto::DataOneofCase;

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log =
        Core::LogGroup::Create(DailyMissionScreenController::kLogGroup, Core::LogLevel::Warning);
    return s_log;
}

// The clock's unsigned value is capped at the signed maximum before the cast, so a huge reading
// cannot turn negative and make every reset time look like the future.
std::int64_t NowMs()
{
    const auto* clock = Core::Singleton<State::IClockManager>::Get(); // Get: no clock reads as the epoch
    const auto now = clock != nullptr ? clock->GetNowUtcInMilliseconds() : 0;
    return static_cast<std::int64_t>(std::min<std::uint64_t>(now, std::numeric_limits<std::int64_t>::max()));
}

// Returns copies, so callers can move the records out or cause inventory changes while they work
// through the list. Records with an empty id are skipped, because the id keys the template lookup,
// the timer and the requests.
std::vector<DailyMissionSlotStatusProto> SlotRecords()
{
    std::vector<DailyMissionSlotStatusProto> records;
    const auto* inventory = Core::Singleton<State::IInventoryManager>::Get(); // Get: none before the login
    if (inventory == nullptr)
        return records;
    auto walk = inventory->Enumerate<DailyMissionSlotStatusProto>();
    // The walk ends both on a step that holds no value and on one that holds false; whatever was
    // gathered up to then is returned.
    for (auto step = walk.MoveNext(); step && *step; step = walk.MoveNext())
        if (!walk.Current().Id.empty())
            records.push_back(walk.Current());
    return records;
}

// Gives null for an empty id or when there is no inventory, so callers need a single check. The
// pointer is the inventory's own, not a copy: use it within the call and copy what a later reply
// needs.
const DailyMissionSlotStatusProto* SlotRecord(const std::string& id)
{
    const auto* inventory = Core::Singleton<State::IInventoryManager>::Get(); // Get: none before the login
    return inventory != nullptr && !id.empty() ? inventory->Get<DailyMissionSlotStatusProto>(id) : nullptr;
}

// A daily slot's quest record is keyed by the slot ("DailyQuest_FixtureQuest"), so it often has no quest giver
// template of its own id, which the quest giver manager's answer needs (it throws without one). Such a quest is
// judged as its row shows it: the record's progress against its own task's threshold.
bool IsDailyQuestComplete(const std::string& questKey)
{
    const auto* inventory = Core::Singleton<State::IInventoryManager>::Get(); // Get: none before the login
    const auto* templates = Core::Singleton<State::IGmtManager>::Get();       // Get: none before the templates
    const auto* quest = inventory != nullptr && !questKey.empty()
                            ? inventory->Get<Protos::Inventory::QuestGiverItemProto>(questKey)
                            : nullptr;
    if (quest == nullptr || templates == nullptr)
        return false;
    // The quest giver manager decides whenever it can answer.
    const auto* giver = templates->TryGet<Protos::Gmt::QuestGiverProto>(questKey);
    const auto* quests = Core::Singleton<State::IQuestGiverManager>::Get(); // Get: no quests, none complete
    // All three must hold before the manager is asked: the giver template, the manager itself and
    // the task the giver names. If one is missing, the check below uses the task named by the
    // quest record instead of the giver's.
    if (giver != nullptr && quests != nullptr && templates->TryGet<Protos::Gmt::TaskProto>(giver->RefTaTaskProto))
        return quests->IsQuestComplete(questKey);
    const auto* task = templates->TryGet<Protos::Gmt::TaskProto>(quest->RefTaTaskProto);
    if (task == nullptr)
    {
        Log().Warning("the daily quest {0} names the task {1}, which does not exist; it cannot be claimed", questKey,
                      quest->RefTaTaskProto);
        return false;
    }
    // With a threshold of 5, a progress of 5 or more is complete and 4 is not.
    return quest->Progress >= task->Threshold;
}

} // namespace

// The elements exist before any subscription, since the handlers use them. No rows are built here:
// the list is first filled when a reply arrives.
DailyMissionScreenController::DailyMissionScreenController() : BaseController(CONTROLLER_ID)
{
    const std::string id(CONTROLLER_ID);
    m_dailyMissionsList = F::MakeElement<F::ListElement>(std::string(kListId), id);
    m_missionDetails = F::MakeElement<F::RectElement>(std::string("mission_details"), id, false);

    _ch.Move(State::StateChannels::SubscribeRecords<DailyMissionSlotStatusProto>(m_self.Bind(
        [](DailyMissionScreenController& c, const DailyMissionSlotStatusProto& record) { c.OnSlotRecord(record); })));
    _ch.Move(State::StateChannels::SubscribeDeleted<DailyMissionSlotStatusProto>(
        m_self.Bind([](DailyMissionScreenController& c, const Core::Deleted<DailyMissionSlotStatusProto>& deleted)
                    { c.OnSlotDeleted(deleted.Value); })));
    _ch.Move(Core::StaticCh<EvtDailyMissionUpdateRequested>::Subscribe(m_self.Bind(
        [](DailyMissionScreenController& c, const EvtDailyMissionUpdateRequested&) { c.UpdateMissionData(); })));
    // The slots may have reset while the screen was away: each opening asks again.
    _ch.Move(Core::StaticCh<F::EvtScreenOpened>::Subscribe(m_self.Bind(
        [](DailyMissionScreenController& c, const F::EvtScreenOpened& opened)
        {
            if (opened.ScreenId == "missions")
                c.UpdateMissionData();
        })));
    UpdateMissionData();
}

// The rows are disposed explicitly because the list element was handed shared pointers to them
// too.
DailyMissionScreenController::~DailyMissionScreenController()
{
    DisposeRows();
}

F::FieldElementList DailyMissionScreenController::FieldElements() const
{
    return {m_dailyMissionsList, m_missionDetails};
}

// The observer is optional. Answers without a status mean that no reply came, while a refused call
// carries the status the server gave.
void DailyMissionScreenController::Report(Answer answer) const
{
    if (m_answerObserver)
        m_answerObserver(answer);
}

// Requests made while one is in flight are dropped, not queued; the reply of the running one
// rebuilds everything anyway.
void DailyMissionScreenController::UpdateMissionData()
{
    if (m_updateInFlight)
        return;
    // Set before the send, so that an answer delivered within SendRequest itself would still find
    // the flag to clear.
    m_updateInFlight = true;
    // Shared by the reply and the error path, so the flag is cleared on both; if either missed it,
    // no further update could ever be sent. Only a reply goes on to the timers and the rows, so
    // after a failure the list stays as it was.
    const auto done = m_self.Bind(
        [](DailyMissionScreenController& c, bool replied)
        {
            c.m_updateInFlight = false;
            if (replied)
            {
                c.RescheduleAll();
                c.RefreshMissionSlots();
                // Sent last, so listeners run when this controller's timers and rows already match
                // the new records.
                Core::StaticCh<EvtDailyMissionSlotsUpdated>::Send(EvtDailyMissionSlotsUpdated{});
            }
        });
    SendRequest<Rpc::UpdateDailyMissionSlotsResponseProto>(
        Rpc::UpdateDailyMissionSlotsRequestProto{},
        [done](const Rpc::UpdateDailyMissionSlotsResponseProto&) { done(true); },
        [done](const std::string& error)
        {
            Log().Warning("the daily missions update failed: {0}", error);
            done(false);
        });
}

void DailyMissionScreenController::DisposeRows()
{
    for (const auto& row : _dailyMissionSlots)
        row->Dispose();
    // Dispose comes before the clear, since the list element may still hold the same rows and
    // clearing this vector alone would not end their work.
    _dailyMissionSlots.clear();
}

// Rebuilds the whole list from the inventory: old rows are disposed, records without a usable
// template are left out, and the rest are sorted and given new rows. Without the template manager
// every record is left out and the list becomes empty.
void DailyMissionScreenController::RefreshMissionSlots()
{
    DisposeRows();
    const auto* templates = Core::Singleton<State::IGmtManager>::Get(); // Get: none before the templates
    struct Pair
    {
        Protos::Gmt::DailyMissionSlotProto Slot;
        DailyMissionSlotStatusProto Status;
    };
    std::vector<Pair> pairs;
    // Runs parallel to pairs: keys[i] describes pairs[i], so both are pushed together or not at
    // all. The skips above the two pushes keep that true.
    std::vector<DailySlotSortKey> keys;
    for (auto& record : SlotRecords())
    {
        const auto* slot =
            templates != nullptr ? templates->TryGet<Protos::Gmt::DailyMissionSlotProto>(record.Id) : nullptr;
        if (slot == nullptr)
        {
            Log().Warning("the daily mission slot {0} has no template; it is left out", record.Id);
            continue;
        }
        if (!DailyMissionSlotSubController::RefreshCost(*slot))
        {
            Log().Warning("the daily mission slot {0} names the refresh cost box \"{1}\", which does not exist; it is "
                          "left out",
                          record.Id, slot->RefCbpCost);
            continue;
        }
        // The keys once per slot: the condition is evaluated here, never inside the comparison.
        keys.push_back(
            DailySlotSortKey{.Available = DailyMissionSlotSubController::IsAvailable(*slot),
                             .CompleteAll = slot->CheckAllMissionsCompleted,
                             .HasTracker = record.IntervalTracker.HasValue(),
                             .ResetTime = record.IntervalTracker ? record.IntervalTracker.Get().ResetTime : 0,
                             .DisplayOrder = slot->DisplayOrder});
        // The record is moved away here, so the key, which reads its interval tracker, has to be
        // built first.
        pairs.push_back(Pair{.Slot = *slot, .Status = std::move(record)});
    }
    // The result holds indices into pairs, not ranks. An order of 2, 0, 1 puts pairs[2] in row 0,
    // pairs[0] in row 1 and pairs[1] in row 2.
    const auto order = SortedDailySlotOrder(keys);
    auto ids = std::make_shared<std::vector<std::string>>();
    for (std::size_t i = 0; i < order.size(); ++i)
    {
        auto& pair = pairs[order[i]];
        // The id is copied before the status is moved into the row below. The ids stay in row
        // order, matching the rows given to SetListData.
        ids->push_back(pair.Status.Id);
        _dailyMissionSlots.push_back(std::make_shared<DailyMissionSlotSubController>(
            std::string(kListId) + "." + kRowPrefix + std::to_string(i), CONTROLLER_ID, std::move(pair.Slot),
            std::move(pair.Status),
            m_self.Bind([](DailyMissionScreenController& c, const std::string& slotId) { c.OnMissionButton(slotId); }),
            m_self.Bind([](DailyMissionScreenController& c, const std::string& slotId) { c.OnRefreshButton(slotId); }),
            std::function<void()>()));
    }
    m_dailyMissionsList->SetListData(std::make_shared<std::vector<std::shared_ptr<F::ISubController>>>(
                                         _dailyMissionSlots.begin(), _dailyMissionSlots.end()),
                                     std::move(ids));
    if (m_rebuildObserver)
        m_rebuildObserver();
}

// Decides what a tap on a row does from the current inventory record, not from the copy the row
// was built with. A slot that is gone or waiting for its reset ignores the tap.
void DailyMissionScreenController::OnMissionButton(const std::string& slotStatusId)
{
    // Kept for the steps that follow the tap: ClaimSlot reads it at once, OnSendButton only when
    // the details panel sends its heroes.
    _statusId = slotStatusId;
    const auto* record = SlotRecord(slotStatusId);
    if (record == nullptr || record->WaitingForReset)
        return;
    // Stays null for any slot that is not an away mission; for those that are, a missing record
    // has already returned before the switch.
    const Protos::Inventory::AwayMissionStatusProto* away = nullptr;
    if (record->DataCase() == DataCase::AwayMission)
    {
        away = Core::Singleton<State::IInventoryManager>::Require().Get<Protos::Inventory::AwayMissionStatusProto>(
            Protos::Inventory::DailyAwayMissionId(record->Id, record->AwayMission().RefAmPickedAwayMission));
        if (away == nullptr)
        {
            // The server makes the record with the slot; without it there is nothing to start or claim.
            Log().Warning("the daily mission slot {0} has no away mission record for {1}", record->Id,
                          record->AwayMission().RefAmPickedAwayMission);
            return;
        }
    }
    const bool questComplete =
        record->DataCase() == DataCase::Quest && IsDailyQuestComplete(record->Quest().RefQgQuestGiver);
    using Tap = Protos::Inventory::DailySlotTap;
    switch (Protos::Inventory::DailySlotTapAction(*record, away, questComplete, NowMs()))
    {
    case Tap::Resolve:
        ClaimSlot();
        return;
    case Tap::OpenAwayMissionDetails:
        // Uses away without a check, so DailySlotTapAction must give this answer only for away
        // mission slots. The details are sent before the panel is shown, and the two actions
        // passed along bring the player's choice back to OnSendButton or OnBackClicked.
        Core::StaticCh<EvtSetAwayMissionDetails>::Send(EvtSetAwayMissionDetails(
            record->AwayMission().RefAmPickedAwayMission, away->Id, kDetailsSceneName,
            m_self.Bind([](DailyMissionScreenController& c, const std::map<int, std::string>& characters)
                        { c.OnSendButton(characters); }),
            m_self.Bind([](DailyMissionScreenController& c) { c.OnBackClicked(); })));
        m_missionDetails->SetActive(true, false);
        return;
    case Tap::Nothing:
        return;
    }
}

void DailyMissionScreenController::ClaimSlot()
{
    Rpc::ResolveDailyMissionRequestProto request;
    request.DailyMissionSlotStatusId = _statusId;
    // Copied because _statusId may name another slot, or none, by the time the reply comes; the
    // handlers report the slot that was claimed.
    const std::string slotId = _statusId;
    SendRequest<Rpc::ResolveDailyMissionResponseProto>(
        request,
        m_self.Bind([slotId](DailyMissionScreenController& c, const Rpc::ResolveDailyMissionResponseProto& reply)
                    { c.OnDailyMissionResolved(slotId, reply); }),
        m_self.Bind(
            [slotId](DailyMissionScreenController& c, const std::string& error)
            {
                Log().Warning("the claim of daily mission slot {0} failed: {1}", slotId, error);
                c.Report(Answer{.Call = "RESOLVE_DAILY_MISSION",
                                .SlotId = slotId,
                                .Status = std::nullopt,
                                .Rewards = {},
                                .Heroes = {}});
            }));
}

// Any reply, granted or refused, is reported first and ends in a rebuild of the list; a call that
// failed without a reply only reports and leaves the rows alone.
void DailyMissionScreenController::OnDailyMissionResolved(const std::string& slotId,
                                                          const Rpc::ResolveDailyMissionResponseProto& reply)
{
    Report(Answer{.Call = "RESOLVE_DAILY_MISSION",
                  .SlotId = slotId,
                  .Status = reply.ErrorStatus,
                  .Rewards = reply.Rewards,
                  .Heroes = {}});
    // A refused claim grants nothing: no reward presentation, only the list as the server now has it.
    if (reply.ErrorStatus == StatusCode::SUCCESS)
    {
        // The rewards are sent ahead of StartRewardSequence, which is given only a display type
        // and not the rewards themselves.
        Core::StaticCh<F::EvtCacheSimpleReward>::Send(
            F::EvtCacheSimpleReward(Rpc::SuccessLevel::SUCCESSLEVEL_STANDARD, reply.Rewards, true));
        if (auto* popups = Core::Singleton<UI::Framework::IPopupManager>::Get()) // Get: a run without popups
            popups->StartRewardSequence(F::RewardDisplayType::SIMPLE);
    }
    else
        Log().Warning("the claim of daily mission slot {0} was refused", slotId);
    RefreshMissionSlots();
}

// Works on the id passed by the row and leaves _statusId untouched, so it does not change which
// slot a claim or a start refers to. The list is rebuilt on any reply, whatever its status.
void DailyMissionScreenController::OnRefreshButton(const std::string& slotId)
{
    Rpc::RefreshDailyMissionSlotRequestProto request;
    request.DailyMissionSlotStatusId = slotId;
    SendRequest<Rpc::RefreshDailyMissionSlotResponseProto>(
        request,
        m_self.Bind(
            [slotId](DailyMissionScreenController& c, const Rpc::RefreshDailyMissionSlotResponseProto& reply)
            {
                c.Report(Answer{.Call = "REFRESH_DAILY_MISSION_SLOTS",
                                .SlotId = slotId,
                                .Status = reply.ErrorStatus,
                                .Rewards = {},
                                .Heroes = {}});
                c.RefreshMissionSlots();
            }),
        m_self.Bind(
            [slotId](DailyMissionScreenController& c, const std::string& error)
            {
                Log().Warning("the refresh of daily mission slot {0} failed: {1}", slotId, error);
                c.Report(Answer{.Call = "REFRESH_DAILY_MISSION_SLOTS",
                                .SlotId = slotId,
                                .Status = std::nullopt,
                                .Rewards = {},
                                .Heroes = {}});
            }));
}

void DailyMissionScreenController::OnSendButton(const std::map<int, std::string>& characters)
{
    Rpc::StartDailyMissionRequestProto request;
    request.DailyMissionSlotStatusId = _statusId;
    auto& start = request.MutableAwayMission();
    std::vector<std::string> heroes;
    // The map runs in ascending slot order, so choices for slots 2 and 0 are sent as 0, then 2.
    // The heroes list keeps the same order for the report. An empty map still sends a request,
    // with no characters in it.
    for (const auto& [slot, hero] : characters)
    {
        auto& assigned = start.Characters.emplace_back();
        assigned.Slot = slot;
        assigned.RefCiCharacterId = hero;
        heroes.push_back(hero);
    }
    // The request above already holds the id; this copy is for the handlers, since closing the
    // panel clears _statusId.
    const std::string slotId = _statusId;
    SendRequest<Rpc::StartDailyMissionResponseProto>(
        request,
        m_self.Bind(
            [slotId, heroes](DailyMissionScreenController& c, const Rpc::StartDailyMissionResponseProto& reply)
            {
                c.Report(Answer{.Call = "START_DAILY_MISSION",
                                .SlotId = slotId,
                                .Status = reply.ErrorStatus,
                                .Rewards = {},
                                .Heroes = heroes});
                // A refused start leaves the details panel open.
                if (reply.ErrorStatus != StatusCode::SUCCESS)
                    return;
                c.RefreshMissionSlots();
                c.CloseMissionDetails();
            }),
        m_self.Bind(
            [slotId, heroes](DailyMissionScreenController& c, const std::string& error)
            {
                Log().Warning("the start of daily mission slot {0} failed: {1}", slotId, error);
                c.Report(Answer{.Call = "START_DAILY_MISSION",
                                .SlotId = slotId,
                                .Status = std::nullopt,
                                .Rewards = {},
                                .Heroes = heroes});
            }));
}

void DailyMissionScreenController::OnBackClicked()
{
    m_missionDetails->SetActive(false, false);
    CloseMissionDetails();
}

// Clearing the id ends the selection, so the next tap has to set it again before a claim or a
// start.
void DailyMissionScreenController::CloseMissionDetails()
{
    m_missionDetails->SetActive(false, false);
    _statusId.clear();
}

// Each arriving record moves its slot's timer to the record's reset time. The rows are not rebuilt
// here; that waits for a reply.
void DailyMissionScreenController::OnSlotRecord(const DailyMissionSlotStatusProto& record)
{
    if (record.IntervalTracker)
        ScheduleReset(record.Id, record.IntervalTracker.Get().ResetTime);
}

void DailyMissionScreenController::OnSlotDeleted(const DailyMissionSlotStatusProto& record)
{
    auto* triggers = Core::Singleton<Core::ITimerTriggerManager>::Get(); // Get: no trigger manager, no timers
    // The trigger to remove is found by its context, the slot id, so the time and the callback are
    // left blank.
    if (triggers != nullptr && record.IntervalTracker)
        (void)triggers->RemoveTrigger(Core::ITimerTriggerManager::TimeTrigger{
            .Time = 0, .Context = Core::TriggerContext(record.Id), .Callback = {}});
}

// Keeps one timer per slot. A hold delays it only while the slot still has the reset time the hold
// was made for: with a reset at 1000 held until 8000 the timer is set to 8000, but once a record
// brings a reset at 9000 the hold no longer matches and 9000 is used.
void DailyMissionScreenController::ScheduleReset(const std::string& slotId, std::int64_t resetTime)
{
    auto* triggers = Core::Singleton<Core::ITimerTriggerManager>::Get(); // Get: no trigger manager, no timers
    if (triggers == nullptr || slotId.empty())
        return;
    const auto hold = m_resetHolds.find(slotId);
    const bool held = hold != m_resetHolds.end() && hold->second.ResetTime == resetTime;
    Core::ITimerTriggerManager::TimeTrigger trigger{
        .Time = held ? std::max(resetTime, hold->second.NotBeforeMs) : resetTime,
        .Context = Core::TriggerContext(slotId),
        .Callback = m_self.Bind([](DailyMissionScreenController& c, const Core::TriggerContext& context)
                                { c.OnSlotTimeOut(context); })};
    // The trigger follows the slot's current reset time: an earlier one of the slot goes.
    while (triggers->ContainsTrigger(trigger))
        if (!triggers->RemoveTrigger(trigger))
            break;
    triggers->AddTrigger(std::move(trigger));
}

// Runs after each update reply. A reset time still in the past would otherwise fire its timer
// again at once, and each reply would lead straight to another request; the hold spaces these out
// by the retry delay. For example, at 5000 with a delay of 3000, a slot due at 1000 is held until
// 8000.
void DailyMissionScreenController::RescheduleAll()
{
    const auto records = SlotRecords();
    const auto now = NowMs();
    // Only a slot whose reset is still past due waits the retry delay; the others keep their own reset times.
    m_resetHolds.clear();
    for (const auto& record : records)
        if (record.IntervalTracker && record.IntervalTracker.Get().ResetTime <= now)
            m_resetHolds[record.Id] =
                ResetHold{.ResetTime = record.IntervalTracker.Get().ResetTime, .NotBeforeMs = now + m_retryDelayMs};
    // A second pass, because ScheduleReset reads the holds and they must be in place before it
    // runs.
    for (const auto& record : records)
        if (record.IntervalTracker)
            ScheduleReset(record.Id, record.IntervalTracker.Get().ResetTime);
}

// The context is not needed, as one update request covers all slots. Several timers firing
// together send one request, since the others find it in flight.
void DailyMissionScreenController::OnSlotTimeOut(const Core::TriggerContext& /*context*/)
{
    UpdateMissionData();
}

} // namespace Ruvadi::Progression::Missions
