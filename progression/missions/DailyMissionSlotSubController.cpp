/*
 * Builds one row of the daily missions list and decides what it shows. The constructor makes the
 * elements and then runs Init, which picks the content by the kind of data in the slot's record.
 * Complete-all and quest content goes through the prefab loader, and the row takes its state when
 * the load completes; the other cases set what they need at once. SetSlotState derives the whole
 * look from two inputs, the availability condition and the record's WaitingForReset. Presses,
 * including a claim inside the content, end in the two callbacks given at construction, with the
 * record's id.
 */
#include "progression/missions/DailyMissionSlotSubController.h"

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "progression/missions/DailyMissionSort.h"
#include "progression/missions/RowElements.h"
#include "progression/questtracker/QuestListItemSubController.h"
#include "progression/questtracker/QuestUIDataWrapper.h"
#include "protocol/gmt/CostBoxGmt.msg.h"
#include "protocol/gmt/Task.msg.h"
#include "protocol/inventory/DailyMissionSlots.h"
#include "protocol/inventory/QuestGiverItem.msg.h"
#include "state/api/IConditionalManager.h"
#include "state/api/IGmtManager.h"
#include "state/api/IInventoryManager.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/CountDownElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/PrefabLoaderElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/framework/elements/TextReferenceList.h"

#include <utility>

namespace Ruvadi::Progression::Missions
{
namespace
{

namespace F = UI::Framework;
using DataCase = Protos::Inventory::DailyMissionSlotStatusProto::DataOneofCase;
using QuestTracker::QuestListItemSubController;
using QuestTracker::QuestUIDataWrapper;

const Core::LogGroup& Log()
{
    // Created on the first call and reused by all rows afterwards.
    static const Core::LogGroup& s_log =
        Core::LogGroup::Create(DailyMissionSlotSubController::kLogGroup, Core::LogLevel::Error);
    return s_log;
}

// The result can be null, so callers check it before a lookup.
const State::IGmtManager* Templates()
{
    return Core::Singleton<State::IGmtManager>::Get(); // Get: none before the templates' manager is up
}

} // namespace

// No box reference means a free refresh (0), while a reference that cannot be resolved gives
// nothing, so a caller can tell the two apart. A missing template manager counts as unresolved. A
// box whose items have counts 5 and 2 gives 5: later items are ignored.
std::optional<std::int32_t> DailyMissionSlotSubController::RefreshCost(const Protos::Gmt::DailyMissionSlotProto& slot)
{
    if (slot.RefCbpCost.empty())
        return 0;
    const auto* templates = Templates();
    const auto* box = templates != nullptr ? templates->TryGet<Protos::Gmt::CostBoxProto>(slot.RefCbpCost) : nullptr;
    if (box == nullptr)
        return std::nullopt;
    return box->Items.empty() ? 0 : box->Items.front().Count;
}

// Evaluated anew on each call and not cached, so Init and a later SetSlotState can get different
// answers if the condition changes while content loads.
bool DailyMissionSlotSubController::IsAvailable(const Protos::Gmt::DailyMissionSlotProto& slot)
{
    const auto* conditions = Core::Singleton<State::IConditionalManager>::Get(); // Get: no conditions, none holds
    return conditions != nullptr && conditions->Holds(slot.RefCondAvailability, nullptr);
}

DailyMissionSlotSubController::DailyMissionSlotSubController(std::string id, const std::string& parentControllerId,
                                                             Protos::Gmt::DailyMissionSlotProto slot,
                                                             Protos::Inventory::DailyMissionSlotStatusProto status,
                                                             SlotAction missionButtonAction,
                                                             SlotAction refreshButtonAction,
                                                             std::function<void()> /*checkForUpdateAction*/)
    : BaseSubController(std::move(id)), _slot(std::move(slot)), _status(std::move(status)),
      _missionButtonAction(std::move(missionButtonAction)), _refreshButtonAction(std::move(refreshButtonAction)),
      _parentControllerId(parentControllerId)
{
    const RowElements make(Id(), parentControllerId);
    // An unresolved cost box is shown as "x0" here; the constructor itself does not reject such a
    // slot.
    const auto cost = RefreshCost(_slot).value_or(0);
    m_categoryText = make.Text("category_txt", std::string());
    m_reqText = make.Text("req_txt", kRequirementText);
    m_refreshCostText = make.Text("refresh_cost_txt", "x" + std::to_string(cost));
    m_resetLabel = make.Text("reset_label_txt", kResetLabelText);
    m_resetTimer = make.CountDown("reset_timer_cdt", {});
    m_timer = make.CountDown("timer_cdt", {});
    m_backgroundImage = make.Image("background_img");
    m_brushstrokeImage = make.Image("brushstroke_img");
    m_lockedPanel = make.Image("locked_panel_img");
    m_refreshRect = make.Rect("refresh_rect", false);
    m_missionCompleteRect = make.Rect("mission_complete_rect", false);
    m_missionDetailsRect = make.Rect("mission_details_rect", true);
    m_missionButton = make.Button("mission_btn", std::string(),
                                  m_self.Bind([](DailyMissionSlotSubController& row) { row.OnMissionPressed(); }));
    m_refreshButton = make.Button("refresh_btn", kRefreshText,
                                  m_self.Bind([](DailyMissionSlotSubController& row) { row.OnRefreshPressed(); }));
    _content = F::MakeElement<F::PrefabLoaderElement>(ElementId("content_ps"), parentControllerId);
    // Must stay last: Init may set the row's state straight away, and that dereferences the
    // elements made above.
    Init();
}

// Dispose() of the row is empty, so its content controllers are disposed here. Either may be null,
// for example for a quest slot that waits for its reset and never made one.
DailyMissionSlotSubController::~DailyMissionSlotSubController()
{
    if (m_completeAll)
        m_completeAll->Dispose();
    if (m_quest)
        m_quest->Dispose();
}

void DailyMissionSlotSubController::LoadContent(const char* address, const char* subControllerId)
{
    // Set before the load starts: if the loader completes inside LoadPrefab, OnContentLoaded
    // clears the flag, and setting it afterwards would leave the row pending.
    m_contentPending = true;
    // A rebuilt list hands its row views to the new rows: a loader still showing this address would not load it
    // again, and the row would wait for its state for ever. It starts from nothing.
    _content->Unload();
    _content->LoadPrefab(address, subControllerId, Engine::Vector3{}, Engine::Vector3{},
                         m_self.Bind([](DailyMissionSlotSubController& row) { row.OnContentLoaded(); }));
}

void DailyMissionSlotSubController::Init()
{
    switch (_status.DataCase())
    {
    case DataCase::AllMissionCompleted:
        // The content controller is made before the load, and its id ends in the same name that is
        // passed to LoadContent. Change both together.
        m_completeAll = std::make_shared<CompleteAllMissionSubController>(
            _content->Id() + ".complete_all_mission", _parentControllerId, _status,
            m_self.Bind([](DailyMissionSlotSubController& row) { row.OnMissionPressed(); }));
        LoadContent(kCompleteAllAddress, "complete_all_mission");
        break;
    case DataCase::Quest:
    {
        // A finished quest needs no content, so the state is set now instead of after a load.
        if (_status.WaitingForReset)
        {
            SetSlotState();
            break;
        }
        // Two lookups follow: the record's key finds the quest giver item in the inventory, and
        // that item names the task template. If either fails, the error is logged and the row
        // stays without content, with ContentPending() false.
        const auto& giverKey = _status.Quest().RefQgQuestGiver;
        const auto* inventory = Core::Singleton<State::IInventoryManager>::Get(); // Get: none before the login
        const auto* quest =
            inventory != nullptr ? inventory->Get<Protos::Inventory::QuestGiverItemProto>(giverKey) : nullptr;
        if (quest == nullptr)
        {
            Log().Error("[Init] Failed to find Quest Giver GMT with id : {0}", giverKey);
            break;
        }
        const auto* templates = Templates();
        const auto* task =
            templates != nullptr ? templates->TryGet<Protos::Gmt::TaskProto>(quest->RefTaTaskProto) : nullptr;
        if (task == nullptr)
        {
            Log().Error("[Init] Failed to find Task GMT with id : {0}", quest->RefTaTaskProto);
            break;
        }
        // A quest without a source still gets a row, with the value-initialised source kind.
        const auto source =
            quest->Source.HasValue() ? quest->Source->SourceTypeCase() : QuestUIDataWrapper::SourceKind{};
        auto wrapper = std::make_shared<const QuestUIDataWrapper>(
            quest->Id, source, quest->RefRbRewardBox,
            std::make_shared<const QuestTracker::TaskInfoObject>(quest->RefTaTaskProto, *task, quest->Progress),
            nullptr);
        // Removal and reward preview have no handler in this list; a claim is passed on as a press
        // of the slot.
        auto actions = std::make_shared<const QuestTracker::QuestRowActions>(QuestTracker::QuestRowActions{
            .OnRemoveQuest = {},
            .OnRewardPreview = {},
            .OnClaimReward = m_self.Bind([](DailyMissionSlotSubController& row,
                                            const QuestTracker::QuestUIDataWrapperPtr&) { row.OnClaimQuest(); })});
        m_quest = std::make_shared<QuestListItemSubController>(
            _content->Id() + ".quest", _parentControllerId, std::move(wrapper), std::move(actions),
            QuestTracker::QuestRowKind::Quest, QuestTracker::QuestRowScreen::QuestsTab);
        LoadContent(kQuestAddress, "quest");
        break;
    }
    case DataCase::AwayMission:
        // No content and no state word of its own, but the reset its label announces: without its time the row
        // would read as an empty slot.
        if (!IsAvailable(_slot) || _status.WaitingForReset)
            SetSlotState();
        else
            ShowResetCountdown();
        break;
    case DataCase::None:
    default:
        // No content: the row keeps the state it was made with, unless its slot is locked or done, which it shows
        // like every other row ("Locked", or "Completed" with the complete panel).
        if (!IsAvailable(_slot) || _status.WaitingForReset)
            SetSlotState();
        break;
    }
}

// Keeps the stored word and the displayed text in step, so StateWord() matches the label.
void DailyMissionSlotSubController::SetStateWord(std::string word)
{
    m_stateWord = std::move(word);
    m_categoryText->SetText(m_stateWord, F::TextReferenceList());
}

// Availability is read at this moment, so a slot that became locked during the load shows as
// locked.
void DailyMissionSlotSubController::OnContentLoaded()
{
    m_contentPending = false;
    SetSlotState();
}

// Sets visibility both ways, so calling it again is harmless, and a record without a reset time
// hides the timer and its label.
void DailyMissionSlotSubController::ShowResetCountdown()
{
    const bool countsDown = Protos::Inventory::HasResetCountdown(_status);
    m_resetTimer->SetActive(countsDown);
    m_resetLabel->SetActive(countsDown);
    if (countsDown)
    {
        // A slot without an interval shows no days. The tracker is read only inside this check,
        // because the record may have none.
        m_resetTimer->SetDaysVisible(_slot.Interval && ResetCountdownShowsDays(_slot.Interval.Get()));
        m_resetTimer->SetEndTime(_status.IntervalTracker.Get().ResetTime);
    }
}

// Locked wins over completed: a slot with WaitingForReset set whose condition does not hold reads
// "Locked" and shows no count-down. With the condition holding, the same record reads "Completed",
// and one not waiting reads "Returned".
void DailyMissionSlotSubController::SetSlotState()
{
    if (IsAvailable(_slot))
    {
        m_missionButtonEnabled = true;
        m_missionButton->SetInteractable(true);
        m_lockedPanel->SetActive(false);
        ShowResetCountdown();
        m_refreshRect->SetActive(false, false);
        m_timer->SetActive(false);
        if (_status.WaitingForReset)
        {
            SetStateWord(kCompletedText);
            m_missionCompleteRect->SetActive(true, false);
            m_missionDetailsRect->SetActive(false, false);
        }
        else
            SetStateWord(kReturnedText);
        // Both "Completed" and "Returned" use the complete colours.
        SetMissionSlotColors(true);
    }
    else
    {
        SetStateWord(kLockedText);
        m_lockedPanel->SetActive(true);
        // The flag is cleared along with the button's interactable state because OnMissionPressed
        // tests the flag, and claims from the content arrive there without passing through this
        // button.
        m_missionButtonEnabled = false;
        m_missionButton->SetInteractable(false);
        m_refreshButtonEnabled = false;
        m_refreshButton->SetInteractable(false);
        m_resetTimer->SetActive(false);
        m_resetLabel->SetActive(false);
    }
}

// Without a UI manager or colour config the images keep the colours they have.
void DailyMissionSlotSubController::SetMissionSlotColors(bool complete)
{
    const auto* ui = Core::Singleton<F::IUIManager>::Get(); // Get: without screens no colours
    const auto* colors = ui != nullptr ? ui->ColorConfig() : nullptr;
    if (colors == nullptr)
        return;
    m_backgroundImage->SetColor(complete ? colors->MissionComplete : colors->MissionInProgress);
    m_brushstrokeImage->SetColor(complete ? colors->MissionCompleteAccent1 : colors->MissionInProgressAccent1);
}

// The flag starts true, so a press is forwarded even while content is still loading. An empty
// callback is allowed and makes the press do nothing.
void DailyMissionSlotSubController::OnMissionPressed()
{
    if (m_missionButtonEnabled && _missionButtonAction)
        _missionButtonAction(_status.Id);
}

// Sends the record's id, as a mission press does, and stays silent once the locked state has
// cleared the flag.
void DailyMissionSlotSubController::OnRefreshPressed()
{
    if (m_refreshButtonEnabled && _refreshButtonAction)
        _refreshButtonAction(_status.Id);
}

// Takes the same path as the mission button, so a locked slot drops the claim, and the owner
// receives the slot record's id, not the quest's.
void DailyMissionSlotSubController::OnClaimQuest()
{
    OnMissionPressed();
}

} // namespace Ruvadi::Progression::Missions
