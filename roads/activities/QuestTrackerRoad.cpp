/*
 * Plays a scripted list of quest tracker steps one after another by pressing the buttons a player
 * would tap, and logs what comes back. LateUpdate runs three phases: it waits until the tracker
 * can be opened, starts the step at m_next, then waits for its answer. Open hangs two observers on
 * the tracker, and these, or StartCurrent itself for the campaign tab, call Answered, which lets
 * the next LateUpdate move on. Anything that goes wrong ends the road through Fail. The observers
 * capture the component, so OnDestroy has to take them off again.
 */
#include "roads/activities/QuestTrackerRoad.h"

#include "app/common/AppLog.h"
#include "core/Format.h"
#include "core/Singleton.h"
#include "core/constants/UIScreenConst.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "map/screens/UniversalHubController.h"
#include "progression/questtracker/QuestTrackerController.h"
#include "protocol/gamerpc/QuestGiverRpc.msg.h"
#include "protocol/runtime/EnumNames.h"
#include "roads/activities/QuestRoad.h"
#include "roads/base/IScenarioServer.h"
#include "roads/base/RewardsLine.h"
#include "ui/framework/api/IPopupManager.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/api/UIScreenData.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/RectElement.h"

#include <algorithm>

namespace Ruvadi::App
{
namespace
{

using Step = AppOptions::QuestTrackerStep;
using Tracker = Progression::QuestTracker::QuestTrackerController;
using Core::Constants::UIScreenConst;

constexpr const char* kObjectName = "[quest-tracker-road]";
// Positions in the tracker's QuestLists(). Claim and remove search by these, so they must follow
// the order in which the tracker builds its lists.
constexpr std::size_t kReadyList = 0;
constexpr std::size_t kSpawnList = 2;

// Looked up at each use and not kept between frames. Null without a UI manager or when the
// controller under that id has another type, so every caller checks it.
Tracker* TheTracker()
{
    auto* ui = Core::Singleton<UI::Framework::IUIManager>::Get(); // Get: a failed boot has none
    return ui != nullptr ? dynamic_cast<Tracker*>(ui->GetController(Tracker::CONTROLLER_ID)) : nullptr;
}

// What the button's control reports on a tap.
void Press(UI::Framework::ButtonElement& button)
{
    button.OnInteraction(button.FullId(), UI::Framework::InteractionType::Click);
}

// A missing popup manager counts as idle, while a missing UI manager or current screen does not.
bool MapIsIdle()
{
    const auto* ui = Core::Singleton<UI::Framework::IUIManager>::Get(); // Get: a failed boot has none
    const auto current = ui != nullptr ? ui->CurrScreen() : nullptr;
    const auto* popups = Core::Singleton<UI::Framework::IPopupManager>::Get(); // Get: a run without popups
    return current != nullptr && current->ScreenId() == UIScreenConst::MapId &&
           (popups == nullptr || popups->GetPopupState() == UI::Framework::PopupState::IDLE);
}

// Two quests a and b give "a, b"; a kind without an entry in the map gives an empty text, printed
// as [].
std::string Ids(const Tracker::QuestMap& map, Tracker::SourceKind key)
{
    std::string text;
    if (const auto found = map.find(key); found != map.end())
        for (const auto& quest : found->second)
            text += (text.empty() ? "" : ", ") + quest->Id();
    return text;
}

// Null when the list is not built or no row matches. Empty rows and rows without a quest are
// passed over before an id is read. The caller does not own the row.
Progression::QuestTracker::QuestListItemSubController* RowOf(const Tracker& tracker, std::size_t list,
                                                             const std::string& questId)
{
    if (list >= tracker.QuestLists().size())
        return nullptr;
    for (const auto& row : tracker.QuestLists()[list]->Rows())
        if (!row->IsEmpty() && row->Quest() != nullptr && row->Quest()->Id() == questId)
            return row.get();
    return nullptr;
}

} // namespace

void QuestTrackerRoad::Attach(Engine::Runtime& runtime, const AppOptions& options, IScenarioServer* scenario)
{
    // Without the option no component is created, so nothing of this road runs.
    if (!options.QuestTrackerRequested)
        return;
    auto& road = runtime.CreateObject(kObjectName, &runtime.PersistentScene()).AddComponent<QuestTrackerRoad>();
    road.m_steps = options.QuestTracker;
    road.m_scenario = scenario;
}

void QuestTrackerRoad::OnDestroy()
{
    if (auto* tracker = TheTracker())
    {
        // Empty observers replace the ones capturing this, so that a later rebuild or answer does
        // not call into a destroyed component.
        tracker->SetAnswerObserver({});
        tracker->SetRebuildObserver({});
    }
}

void QuestTrackerRoad::PrintLists() const
{
    const auto* tracker = TheTracker();
    if (tracker == nullptr)
        return;
    const auto& map = tracker->CurrentQuestMap();
    const auto& lists = tracker->QuestLists();
    // The limit prints as -1 while there are too few lists to hold the spawn list.
    const int max = lists.size() > kSpawnList ? lists[kSpawnList]->MaxItemCount() : -1;
    AppLog().Info("quest tracker: ready [{0}], campaign [{1}], spawn [{2}] (max {3})",
                  Ids(map, Tracker::SourceKind::None), Ids(map, Tracker::SourceKind::Campaign),
                  Ids(map, Tracker::SourceKind::Spawn), max);
}

void QuestTrackerRoad::LateUpdate()
{
    if (Finished())
        return;
    switch (m_phase)
    {
    case Phase::WaitForLanding:
    {
        // Opens once landed, on the idle map, when every other step of the road is over.
        const bool others = OtherStepsPending();
        // The tracker's first build comes with the campaign data after the landing.
        const auto* tracker = TheTracker();
        // Asked anew each frame, so a popup or another step's work only delays the opening.
        if (Landed() && !others && MapIsIdle() && tracker != nullptr && !tracker->QuestLists().empty())
            Open();
        return;
    }
    case Phase::WaitForStep:
        if (!MapIsIdle())
            return;
        // An empty script ends here too: the tracker is opened, its lists are printed and the road
        // finishes.
        if (m_next >= m_steps.size())
        {
            Finish();
            return;
        }
        StartCurrent();
        return;
    case Phase::WaitForAnswer:
        if (m_answered)
        {
            // The index moves here and not in Answered, so that during the tracker's callbacks
            // m_steps[m_next] is still the step being answered.
            ++m_next;
            m_phase = Phase::WaitForStep;
        }
        return;
    }
}

void QuestTrackerRoad::Open()
{
    auto* tracker = TheTracker();
    auto* ui = Core::Singleton<UI::Framework::IUIManager>::Get(); // Get: a failed boot has none
    auto* hub = ui != nullptr ? dynamic_cast<Map::Screens::UniversalHubController*>(
                                    ui->GetController(Map::Screens::UniversalHubController::kId))
                              : nullptr;
    // Checked before any observer is set, so this failure leaves none behind.
    if (tracker == nullptr || hub == nullptr)
    {
        Fail("no quest tracker or hub");
        return;
    }
    // Set before the button is pressed, so a rebuild caused by the opening is printed as well.
    // Only a complete step ends on a rebuild: complete:q1 is over when q1 is listed under
    // SourceKind::None. Rebuilds during a claim or remove only print.
    tracker->SetRebuildObserver(
        [this]
        {
            PrintLists();
            // A completed task is over once the rebuild that its pushed record brought lists it as ready.
            if (!Finished() && m_phase == Phase::WaitForAnswer && m_next < m_steps.size() &&
                m_steps[m_next].Kind == Step::Action::Complete)
                if (const auto* shown = TheTracker(); shown != nullptr)
                    if (const auto ready = shown->CurrentQuestMap().find(Tracker::SourceKind::None);
                        ready != shown->CurrentQuestMap().end() &&
                        std::any_of(ready->second.begin(), ready->second.end(),
                                    [&](const auto& quest) { return quest->Id() == m_steps[m_next].Id; }))
                        Answered();
        });
    // An answer ends the step whatever its status: a refused claim is logged and the script goes
    // on with the next step.
    tracker->SetAnswerObserver(
        [this](const Tracker::Answer& answer)
        {
            const std::string status =
                answer.Status ? Protocol::EnumNameOrNumber(*answer.Status) : std::string("failed");
            if (answer.Call == "claim")
            {
                // Built only because RewardsText takes a whole reply; just the rewards are filled
                // in.
                Protos::Rpc::ClaimQuestGiverRewardResponseProto reply;
                reply.Rewards = answer.Rewards;
                AppLog().Info("quest tracker: claim {0} -> {1}, rewards {2}", answer.QuestId, status,
                              QuestRoad::RewardsText(reply));
                if (answer.Status == Protos::StatusCode::SUCCESS)
                    AppLog().Info("{0}", RewardsLine::Of(answer.Rewards));
            }
            else
                AppLog().Info("quest tracker: remove {0} -> {1}", answer.QuestId, status);
            Answered();
        });
    Press(hub->MissionsButton());
    // Read straight after the press, so the tracker has to open within that call.
    if (!tracker->IsQuestTrackerOpen())
    {
        Fail("the missions button opened no quest tracker");
        return;
    }
    PrintLists();
    m_phase = Phase::WaitForStep;
}

void QuestTrackerRoad::StartCurrent()
{
    auto* tracker = TheTracker();
    if (tracker == nullptr)
    {
        Fail("no quest tracker");
        return;
    }
    const Step& step = m_steps[m_next];
    // Flag and phase are set before the step acts. An answer may arrive inside the press itself;
    // resetting the flag afterwards would lose it and leave the road waiting.
    m_answered = false;
    m_phase = Phase::WaitForAnswer;
    switch (step.Kind)
    {
    case Step::Action::Complete:
        // Without a scenario server the step fails in the same way as for a quest the server does
        // not hold.
        if (m_scenario == nullptr || !m_scenario->CompleteQuestTask(step.Id))
        {
            Fail(Core::Format("the server holds no quest {0} to complete", step.Id));
            return;
        }
        return; // the pushed record's rebuild ends the step
    case Step::Action::Claim:
        if (auto* row = RowOf(*tracker, kReadyList, step.Id))
        {
            Press(*row->View().ClickAreaFull);
            return;
        }
        Fail(Core::Format("the ready list holds no {0}", step.Id));
        return;
    case Step::Action::Remove:
        if (auto* row = RowOf(*tracker, kSpawnList, step.Id); row != nullptr && row->IsRemovable())
        {
            Press(*row->View().RemoveQuestButton);
            // The confirm button is pressed only once the confirmation is seen to be showing.
            if (!tracker->RemoveConfirmationRect().Visible())
            {
                Fail(Core::Format("no confirmation for removing {0}", step.Id));
                return;
            }
            Press(tracker->ConfirmRemoveButton());
            return;
        }
        Fail(Core::Format("the spawn list holds no removable {0}", step.Id));
        return;
    case Step::Action::Campaign:
        Press(tracker->CampaignTabButton());
        AppLog().Info("quest tracker: campaign tab, {0} campaigns, selected {1}", tracker->CampaignDotCount(),
                      tracker->SelectedCampaignId().empty() ? std::string("none") : tracker->SelectedCampaignId());
        // No observer ends a campaign step, so it answers itself.
        Answered();
        return;
    }
}

// Only raises the flag. The next step is started from LateUpdate, not from within a tracker
// callback.
void QuestTrackerRoad::Answered()
{
    m_answered = true;
}

void QuestTrackerRoad::Fail(std::string_view reason)
{
    // The first ending counts; a later failure is neither printed nor passed on.
    if (Finished())
        return;
    AppLog().Info("quest tracker: {0}", reason);
    Finish(reason);
}

} // namespace Ruvadi::App
