/*
 * Builds the screen's fixed elements once, then lets button presses and four static channel
 * subscriptions drive its handlers. The away list is never patched: a refresh disposes the old
 * rows, walks the inventory for away mission records, makes new rows and hands them to the list
 * element with their record ids. The tab handlers show one content element and hide the other.
 * Callbacks into the controller are bound through m_self, so one that arrives after destruction
 * does nothing.
 */
#include "progression/missions/MissionScreenController.h"

#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "progression/missions/DailyMissionEvents.h"
#include "protocol/inventory/AwayMissionIds.h"
#include "state/api/EvtNavigationRequested.h"
#include "state/api/IInventoryManager.h"
#include "ui/framework/api/EvtConsumablePopupClose.h"
#include "ui/framework/api/EvtScreenOpened.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/api/UIScreenData.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ListElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/framework/elements/TextReferenceList.h"

#include <utility>

namespace Ruvadi::Progression::Missions
{
namespace
{

namespace F = UI::Framework;
using Protos::Inventory::AwayMissionStatusProto;

} // namespace

MissionScreenController::MissionScreenController() : BaseController(CONTROLLER_ID)
{
    const std::string id(CONTROLLER_ID);
    // Captures id by reference, which holds because the lambda is used only inside this
    // constructor.
    const auto button = [&](const char* name, std::string label, std::string image, std::function<void()> onClick)
    {
        return F::MakeElement<F::ButtonElement>(std::string(name), id, std::move(label), std::move(image),
                                                std::move(onClick), F::TextReferenceList());
    };
    m_title = F::MakeElement<F::TextElement>(std::string("missions_txt_scenename"), id, std::string(kTitleKey),
                                             F::TextReferenceList());
    m_awayMissionsList = F::MakeElement<F::ListElement>(std::string("away_missions_list"), id);
    m_missionDetails = F::MakeElement<F::RectElement>(std::string("mission_details"), id, false);
    m_dailyContent = F::MakeElement<F::RectElement>(std::string("rect_daily_mission_content"), id, false);
    m_backButton = button("missions_btn_back", std::string(), std::string(),
                          m_self.Bind([](MissionScreenController& c) { c.OnBackClicked(); }));
    m_filterButton = button("missions_btn_filter", std::string(), kFilterImage,
                            m_self.Bind([](MissionScreenController& c) { c.OnFilterClicked(); }));
    m_dailyTabButton = button("daily_missions_btn", kDailyTabKey, std::string(),
                              m_self.Bind([](MissionScreenController& c) { c.OnDailyMissionTabButton(); }));
    m_awayTabButton = button("away_missions_btn", kAwayTabText, std::string(),
                             m_self.Bind([](MissionScreenController& c) { c.OnAwayMissionTabButton(); }));
    // The away tab button starts inactive, and no handler of this class activates it.
    m_awayTabButton->SetActive(false);

    _ch.Move(Core::StaticCh<State::EvtNavigationRequested>::Subscribe(
        m_self.Bind([](MissionScreenController& c, const State::EvtNavigationRequested& evt)
                    { c.OnNavigationRequested(evt.DeepLinkParameters); })));
    // The event's content is not read; the check asks the UI manager instead, so the opening of
    // another screen leaves the tabs as they were.
    _ch.Move(Core::StaticCh<F::EvtScreenOpened>::Subscribe(m_self.Bind(
        [](MissionScreenController& c, const F::EvtScreenOpened&)
        {
            if (IsMissionsCurrentScreen())
                c.OnDailyMissionTabButton();
        })));
    _ch.Move(Core::StaticCh<F::EvtConsumablePopupClose>::Subscribe(m_self.Bind(
        [](MissionScreenController& c, const F::EvtConsumablePopupClose&)
        {
            if (IsMissionsCurrentScreen())
                c.RefreshMissionSlots();
        })));
    // Unlike the two subscriptions above, this one has no screen check, so the rows are rebuilt
    // even while another screen is current.
    _ch.Move(Core::StaticCh<EvtDailyMissionSlotsUpdated>::Subscribe(
        m_self.Bind([](MissionScreenController& c, const EvtDailyMissionSlotsUpdated&) { c.RefreshMissionSlots(); })));
}

MissionScreenController::~MissionScreenController()
{
    DisposeAwayRows();
}

F::FieldElementList MissionScreenController::FieldElements() const
{
    // Lists the fixed elements only; away rows reach the UI through SetListData.
    return {m_title,      m_awayMissionsList, m_missionDetails, m_dailyContent,
            m_backButton, m_filterButton,     m_dailyTabButton, m_awayTabButton};
}

bool MissionScreenController::IsMissionsCurrentScreen()
{
    // A missing UI manager and a missing current screen both count as "not this screen".
    const auto* ui = Core::Singleton<F::IUIManager>::Get(); // Get: a run without screens
    const auto screen = ui != nullptr ? ui->CurrScreen() : nullptr;
    return screen != nullptr && screen->ScreenId() == kScreenId;
}

void MissionScreenController::UpdateMissionData()
{
    Core::StaticCh<EvtDailyMissionUpdateRequested>::Send(EvtDailyMissionUpdateRequested{});
}

void MissionScreenController::DisposeAwayRows()
{
    // Dispose is called explicitly because clearing the vector may not destroy a row: the list
    // element was given its own shared pointers, and AwayRows() lets callers copy them.
    for (const auto& row : _awayMissionSlots)
        row->Dispose();
    _awayMissionSlots.clear();
}

void MissionScreenController::RefreshMissionSlots()
{
    DisposeAwayRows();
    // Filled in step with _awayMissionSlots, so index i in both means the same mission.
    auto ids = std::make_shared<std::vector<std::string>>();
    const auto* inventory = Core::Singleton<State::IInventoryManager>::Get(); // Get: none before the login
    if (inventory != nullptr)
    {
        auto walk = inventory->Enumerate<AwayMissionStatusProto>();
        // The step must both hold a value and hold true; either an empty result or a false one
        // ends the walk.
        for (auto step = walk.MoveNext(); step && *step; step = walk.MoveNext())
        {
            const auto& record = walk.Current();
            const auto parts = Protos::Inventory::SplitAwayMissionId(record.Id);
            // The order matters: parts is tested before it is dereferenced. Records with an empty
            // id, an id that does not split, or no mission name get no row, nor do the daily
            // slots' own missions.
            if (record.Id.empty() || !parts || parts->MissionName.empty() ||
                Protos::Inventory::IsDailyMissionAwayMission(record.Id))
                continue;
            // The row number is the count of rows made so far, not of records walked, so names
            // stay consecutive: if the second of three records is skipped, the others end in 0 and
            // 1. The last callback only requests the daily update; the list is rebuilt later, when
            // EvtDailyMissionSlotsUpdated arrives.
            auto row = AwayMissionSlotSubController::Create(
                kAwayRowPrefix + std::to_string(_awayMissionSlots.size()), CONTROLLER_ID,
                std::string(parts->MissionName), record, [](const std::string&) {},
                m_self.Bind([](MissionScreenController& c) { c.UpdateMissionData(); }));
            // Create gives null for a mission without a template. Skipping it before either push
            // keeps rows and ids aligned.
            if (row == nullptr)
                continue;
            ids->push_back(record.Id);
            _awayMissionSlots.push_back(std::move(row));
        }
    }
    // Runs without an inventory too: the list then gets empty vectors, which replaces rows that
    // were just disposed.
    m_awayMissionsList->SetListData(std::make_shared<std::vector<std::shared_ptr<F::ISubController>>>(
                                        _awayMissionSlots.begin(), _awayMissionSlots.end()),
                                    std::move(ids));
}

void MissionScreenController::CloseMissionDetails()
{
    m_missionDetails->SetActive(false, false);
    _statusId.clear();
    RefreshMissionSlots();
}

void MissionScreenController::OnBackClicked()
{
    // With the details panel open, back only closes the panel and stays on the screen; a second
    // press leaves.
    if (m_missionDetails->Visible())
    {
        m_missionDetails->SetActive(false, false);
        CloseMissionDetails();
        return;
    }
    DisposeAwayRows();
    // Replaces the list's data so that it no longer points at the rows disposed above once the
    // screen is popped.
    m_awayMissionsList->SetListData(nullptr, nullptr);
    if (auto* ui = Core::Singleton<F::IUIManager>::Get()) // Get: a run without screens
        ui->Pop(false);
}

void MissionScreenController::OnDailyMissionTabButton()
{
    m_dailyContent->SetActive(true, false);
    m_awayMissionsList->SetActive(false);
}

void MissionScreenController::OnAwayMissionTabButton()
{
    m_awayMissionsList->SetActive(true);
    m_dailyContent->SetActive(false, false);
}

void MissionScreenController::OnNavigationRequested(const std::map<std::string, std::string>& deepLinkParameters)
{
    const auto action = deepLinkParameters.find("action");
    // A link without an action, or with a different one, is ignored here.
    if (action == deepLinkParameters.end() || action->second != kDeepLinkAction)
        return;
    if (auto* ui = Core::Singleton<F::IUIManager>::Get()) // Get: a run without screens
        ui->Push(std::make_shared<F::UIScreenData>(kScreenId, F::UIScreenData::ContextMap(), true, std::nullopt, false,
                                                   std::string()));
}

} // namespace Ruvadi::Progression::Missions
