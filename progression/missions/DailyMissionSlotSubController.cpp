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
    static const Core::LogGroup& s_log =
        Core::LogGroup::Create(DailyMissionSlotSubController::kLogGroup, Core::LogLevel::Error);
    return s_log;
}

const State::IGmtManager* Templates()
{
    return Core::Singleton<State::IGmtManager>::Get(); // Get: none before the templates' manager is up
}

} // namespace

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
    const auto cost = RefreshCost(_slot).value_or(0);
    _categoryText = make.Text("category_txt", std::string());
    _reqText = make.Text("req_txt", kRequirementText);
    _refreshCostText = make.Text("refresh_cost_txt", "x" + std::to_string(cost));
    _resetLabel = make.Text("reset_label_txt", kResetLabelText);
    _resetTimer = make.CountDown("reset_timer_cdt", {});
    _timer = make.CountDown("timer_cdt", {});
    _backgroundImage = make.Image("background_img");
    _brushstrokeImage = make.Image("brushstroke_img");
    _lockedPanel = make.Image("locked_panel_img");
    _refreshRect = make.Rect("refresh_rect", false);
    _missionCompleteRect = make.Rect("mission_complete_rect", false);
    _missionDetailsRect = make.Rect("mission_details_rect", true);
    _missionButton = make.Button("mission_btn", std::string(),
                                 m_self.Bind([](DailyMissionSlotSubController& row) { row.OnMissionPressed(); }));
    _refreshButton = make.Button("refresh_btn", kRefreshText,
                                 m_self.Bind([](DailyMissionSlotSubController& row) { row.OnRefreshPressed(); }));
    _content = F::MakeElement<F::PrefabLoaderElement>(ElementId("content_ps"), parentControllerId);
    Init();
}

DailyMissionSlotSubController::~DailyMissionSlotSubController()
{
    if (m_completeAll)
        m_completeAll->Dispose();
    if (m_quest)
        m_quest->Dispose();
}

void DailyMissionSlotSubController::LoadContent(const char* address, const char* subControllerId)
{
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
        m_completeAll = std::make_shared<CompleteAllMissionSubController>(
            _content->Id() + ".complete_all_mission", _parentControllerId, _status,
            m_self.Bind([](DailyMissionSlotSubController& row) { row.OnMissionPressed(); }));
        LoadContent(kCompleteAllAddress, "complete_all_mission");
        break;
    case DataCase::Quest:
    {
        if (_status.WaitingForReset)
        {
            SetSlotState();
            break;
        }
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
        const auto source =
            quest->Source.HasValue() ? quest->Source->SourceTypeCase() : QuestUIDataWrapper::SourceKind{};
        auto wrapper = std::make_shared<const QuestUIDataWrapper>(
            quest->Id, source, quest->RefRbRewardBox,
            std::make_shared<const QuestTracker::TaskInfoObject>(quest->RefTaTaskProto, *task, quest->Progress),
            nullptr);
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
    case DataCase::None:
    default:
        // No content: the row keeps the state it was made with, unless its slot is locked or done, which it shows
        // like every other row ("Locked", or "Completed" with the complete panel).
        if (!IsAvailable(_slot) || _status.WaitingForReset)
            SetSlotState();
        break;
    }
}

void DailyMissionSlotSubController::SetStateWord(std::string word)
{
    m_stateWord = std::move(word);
    _categoryText->SetText(m_stateWord, F::TextReferenceList());
}

void DailyMissionSlotSubController::OnContentLoaded()
{
    m_contentPending = false;
    SetSlotState();
}

void DailyMissionSlotSubController::SetSlotState()
{
    if (IsAvailable(_slot))
    {
        m_missionButtonEnabled = true;
        _missionButton->SetInteractable(true);
        _lockedPanel->SetActive(false);
        const bool countsDown = Protos::Inventory::HasResetCountdown(_status);
        _resetTimer->SetActive(countsDown);
        _resetLabel->SetActive(countsDown);
        if (countsDown)
        {
            _resetTimer->SetDaysVisible(_slot.Interval && ResetCountdownShowsDays(_slot.Interval.Get()));
            _resetTimer->SetEndTime(_status.IntervalTracker.Get().ResetTime);
        }
        _refreshRect->SetActive(false, false);
        _timer->SetActive(false);
        if (_status.WaitingForReset)
        {
            SetStateWord(kCompletedText);
            _missionCompleteRect->SetActive(true, false);
            _missionDetailsRect->SetActive(false, false);
        }
        else
            SetStateWord(kReturnedText);
        SetMissionSlotColors(true);
    }
    else
    {
        SetStateWord(kLockedText);
        _lockedPanel->SetActive(true);
        m_missionButtonEnabled = false;
        _missionButton->SetInteractable(false);
        m_refreshButtonEnabled = false;
        _refreshButton->SetInteractable(false);
        _resetTimer->SetActive(false);
        _resetLabel->SetActive(false);
    }
}

void DailyMissionSlotSubController::SetMissionSlotColors(bool complete)
{
    const auto* ui = Core::Singleton<F::IUIManager>::Get(); // Get: without screens no colours
    const auto* colors = ui != nullptr ? ui->ColorConfig() : nullptr;
    if (colors == nullptr)
        return;
    _backgroundImage->SetColor(complete ? colors->MissionComplete : colors->MissionInProgress);
    _brushstrokeImage->SetColor(complete ? colors->MissionCompleteAccent1 : colors->MissionInProgressAccent1);
}

void DailyMissionSlotSubController::OnMissionPressed()
{
    if (m_missionButtonEnabled && _missionButtonAction)
        _missionButtonAction(_status.Id);
}

void DailyMissionSlotSubController::OnRefreshPressed()
{
    if (m_refreshButtonEnabled && _refreshButtonAction)
        _refreshButtonAction(_status.Id);
}

void DailyMissionSlotSubController::OnClaimQuest()
{
    OnMissionPressed();
}

} // namespace Ruvadi::Progression::Missions
