/*
 * Drives one incident from the landing to its end, by polling in LateUpdate and by listening as
 * the incidents' observer. m_wait goes from landing to start to running, and TryStart makes the
 * last move once the map is quiet. The observer calls print their lines; OnIncidentSelected and
 * OnIncidentState also set m_overviewAt and m_playing, which a later LateUpdate acts on. The road
 * ends when the state returns to Idle, when the incident cannot be started or when the frame limit
 * passes.
 */
#include "roads/activities/IncidentStartRoad.h"

#include "activities/api/IIncidentManager.h"
#include "activities/incident/IncidentManager.h"
#include "activities/incident/IncidentRunner.h"
#include "activities/incident/cutscene/IncidentCutsceneInstanceContext.h"
#include "activities/incident/ui/IncidentCharacterSubController.h"
#include "activities/incident/ui/IncidentOverviewController.h"
#include "app/common/AppLog.h"
#include "boot/ISceneManager.h"
#include "core/Format.h"
#include "core/Singleton.h"
#include "core/Utf8.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "roads/base/IScenarioServer.h"
#include "roads/base/KnownNames.h"
#include "roads/base/PopupScreensWatch.h"
#include "roads/base/RewardsLine.h"
#include "roads/map/MapTapRoad.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/screens/TopCharacterSubcontroller.h"

#include <algorithm>

namespace Ruvadi::App
{
namespace
{

// Null when there is no UI manager or the id gives no controller of this type; the callers check
// for it.
Activities::Incident::IncidentOverviewController* Overview()
{
    const auto* ui = Core::Singleton<UI::Framework::IUIManager>::Get(); // Get: no UI manager, no screen
    return ui != nullptr ? dynamic_cast<Activities::Incident::IncidentOverviewController*>(
                               ui->GetController(Activities::Incident::IncidentOverviewController::kId))
                         : nullptr;
}

// What a tap on the button does: its element's click action, when it has one.
bool Press(const UI::Framework::ButtonElement& button)
{
    // Copied out before the call, so a click that changes the button's data does not destroy the
    // action while it runs.
    const auto action = button.Data()._actionClick;
    if (action)
        action();
    return static_cast<bool>(action);
}

std::string Joined(const std::vector<std::string>& ids)
{
    std::string text;
    for (const auto& id : ids)
        text += (text.empty() ? "" : ", ") + id;
    return text;
}

} // namespace

void IncidentStartRoad::Attach(Engine::Runtime& runtime, const AppOptions& options, IScenarioServer* scenario)
{
    if (options.Incident.empty())
        return;
    auto& road = runtime.CreateObject("[incident]", &runtime.PersistentScene()).AddComponent<IncidentStartRoad>();
    road.m_incident = options.Incident;
    road.m_hero = options.IncidentHero;
    road.m_showPanels = options.IncidentPanels;
    // An empty option becomes "exact" here; TapRings also falls back to Exact for a text that
    // ParseMode does not accept.
    road.m_ringTaps = options.RingTaps.empty() ? std::string("exact") : options.RingTaps;
    road.m_scenario = scenario;
    // The observer is a plain pointer to this component, so OnDestroy has to withdraw it, and does
    // so only if no other observer has been set since.
    Activities::Incident::IncidentRoad::SetObserver(&road);
}

void IncidentStartRoad::OnDestroy()
{
    if (Activities::Incident::IncidentRoad::Observer() == this)
        Activities::Incident::IncidentRoad::SetObserver(nullptr);
}

// Runs each frame until m_wait turns to Running; every return before that means another try next
// frame.
void IncidentStartRoad::TryStart()
{
    if (!Core::Singleton<Boot::ISceneManager>::Require().IsSceneActive(MapTapRoad::kMapScene))
        return;
    // The scripted player answers the map's prompts; the incident waits until they have stayed closed.
    m_settledFrames = PopupScreensShown::Now().MapPrompt ? 0 : m_settledFrames + 1;
    // An open prompt puts the count back to 0, so the 10 frames must be unbroken: with a prompt
    // last seen at frame 100, the start goes through at frame 110.
    if (m_settledFrames < kPromptsSettleFrames)
        return;
    auto* incidents = Core::Singleton<Activities::IIncidentManager>::Get(); // Get: none before the boot installs it
    if (incidents == nullptr)
        return;
    // Set before StartIncident, since OnIncidentState ends the road only while Running. It also
    // means that a failed start is not tried again.
    m_wait = Wait::Running;
    m_startedAt = GetRuntime().FrameCount();
    const auto spawns =
        m_scenario != nullptr ? m_scenario->IncidentSpawns() : std::vector<Protos::IncidentSpawnProto>{};
    const auto spawn = std::find_if(spawns.begin(), spawns.end(),
                                    [this](const Protos::IncidentSpawnProto& held) { return held.Id == m_incident; });
    // Without a scenario the list is empty, so that case ends here too, with the same message as
    // an unknown id.
    if (spawn == spawns.end())
    {
        std::vector<std::string> ids;
        for (const auto& held : spawns)
            ids.push_back(held.Id);
        Finish(Core::Format("the server holds no incident {0}; {1}", Core::Echo(m_incident),
                            KnownNames("incidents", ids)));
        return;
    }
    if (!incidents->StartIncident(*spawn))
        Finish(Core::Format("the incident {0} did not start", m_incident));
}

void IncidentStartRoad::OnIncidentSelected(std::string_view incident, std::string_view skill, std::int32_t goalPower,
                                           const std::vector<std::string>& heroes)
{
    AppLog().Info("incident {0}: selected, skill {1}, goal {2}, heroes [{3}]", incident, skill, goalPower,
                  Joined(heroes));
    // Played some frames on, not within the screen's own call, once the overview has shown.
    m_overviewAt = GetRuntime().FrameCount() + kOverviewFrames;
}

void IncidentStartRoad::DescribeOverview() const
{
    if (const auto* overview = Overview())
        AppLog().Info("incident road: overview shown, {0} cards, {1} heroes in the grid, {2} consumables, {3} rewards",
                      overview->CardHeroes().size(), overview->CharacterCardCount(), overview->ConsumableCount(),
                      overview->RewardCount());
}

bool IncidentStartRoad::ShowNextPanel()
{
    auto* overview = Overview();
    // Checked before the switch raises m_panelsShown, which therefore stays 0 without
    // --incident-panels.
    if (overview == nullptr || !m_showPanels)
        return false;
    // The overview's three panels, as its buttons open them; each is closed before the next opens.
    switch (m_panelsShown++)
    {
    case 0:
        overview->ShowCharacterPanel(true);
        AppLog().Info("incident road: hero grid shown");
        return true;
    case 1:
        overview->ShowCharacterPanel(false);
        overview->ShowConsumables(true);
        AppLog().Info("incident road: consumables shown");
        return true;
    case 2:
        overview->ShowConsumables(false);
        overview->ToggleRewardPanel();
        AppLog().Info("incident road: rewards shown");
        return true;
    // The fourth call only closes the rewards; its false lets PlayOverview go on to the hero in
    // the same frame.
    case 3:
        overview->ToggleRewardPanel();
        return false;
    default:
        return false;
    }
}

void IncidentStartRoad::PlayOverview()
{
    auto* overview = Overview();
    if (overview == nullptr)
        return;
    if (ShowNextPanel())
    {
        // Comes back for the next panel: with the incident selected at frame 100, the panels open
        // at 110, 120 and 130, and the hero is sent at 140.
        m_overviewAt = GetRuntime().FrameCount() + kOverviewFrames;
        return;
    }
    if (!m_hero.empty())
    {
        bool picked = false;
        for (std::size_t i = 0; i < overview->CharacterCardCount() && !picked; ++i)
            if (overview->CharacterCard(i).CharKey() == m_hero)
            {
                overview->CharacterCard(i).OnButtonPress();
                picked = true;
            }
        // A hero missing from the grid does not stop the road, which goes on with the card already
        // leading.
        if (!picked)
            AppLog().Warning("incident road: {0} is not in the overview's hero grid", m_hero);
    }
    // The leading card is the last slot: press it, then go.
    const auto cards = overview->CardHeroes();
    // The cards are read after the pick, since it may have changed the leading one. With nobody to
    // send, the incident is deselected and go is not pressed.
    if (cards.empty() || cards.back().empty())
    {
        AppLog().Warning("incident road: the overview has no hero to send");
        overview->OnIncidentDeselect();
        return;
    }
    overview->OnTopCharacterPressed(cards.back());
    if (!Press(overview->GoButton()))
        AppLog().Warning("incident road: incident_btn_go has no action");
}

void IncidentStartRoad::OnIncidentGo(std::string_view incident, std::string_view hero, std::int32_t consumables)
{
    AppLog().Info("incident {0}: go with {1}, consumables {2}", incident, hero, consumables);
}

void IncidentStartRoad::OnIncidentState(std::string_view state)
{
    AppLog().Info("incident state {0}", state);
    // Rings are tapped in this one state only. Leaving it drops the taps, so a later cutscene gets
    // a RingMatchTaps built from its own games.
    m_playing = state == "AnimateResults";
    if (!m_playing)
        m_taps.reset();
    if (state == "Idle" && m_wait == Wait::Running)
        Finish();
}

void IncidentStartRoad::OnIncidentStars(std::string_view incident, std::int32_t points, std::int32_t stars)
{
    AppLog().Info("incident {0}: points {1}, stars {2}", incident, points, stars);
}

// Only prints: the road ends on the return to Idle, not on the server's answer.
void IncidentStartRoad::OnIncidentResolved(std::string_view incident, std::string_view hero, std::int32_t stars,
                                           std::string_view status,
                                           const std::vector<Protos::Rpc::RewardBoxResultsProto>& rewards)
{
    AppLog().Info("resolve incident {0}: hero {1}, stars {2} -> {3}, {4} reward boxes", incident, hero, stars, status,
                  rewards.size());
    if (status == "SUCCESS")
        AppLog().Info("{0}", RewardsLine::Of(rewards));
}

void IncidentStartRoad::TapRings()
{
    if (!m_playing)
        return;
    // Built on the first playing frame, because the ids come from the context of the incident
    // being played.
    if (m_taps == nullptr)
    {
        // The incident's ring matches in play order: the cutscene's mini-game actions take them in this order.
        std::vector<std::string> ids;
        auto* manager = dynamic_cast<Activities::Incident::IncidentManager*>(
            &Core::Singleton<Activities::IIncidentManager>::Require());
        // Another type of manager or a missing context leaves the list empty. Games of other kinds
        // are skipped: a ring match, another game and a ring match give two ids.
        if (manager != nullptr && manager->Runner().IncidentInstanceContext() != nullptr)
            for (const auto& game : manager->Runner().IncidentInstanceContext()->MiniGameData())
                if (game.MiniGameTypeCase() == Protos::Gmt::GenericGameplayProto::MiniGameTypeOneofCase::Ringmatch)
                    ids.push_back(game.Ringmatch().RefMgrmGameplay);
        m_taps = std::make_unique<RingMatchTaps>(
            RingMatchTaps::ParseMode(m_ringTaps).value_or(RingMatchTaps::Mode::Exact), std::move(ids));
    }
    (void)m_taps->Step(GetRuntime());
}

void IncidentStartRoad::LateUpdate()
{
    if (Finished())
        return;
    auto& runtime = GetRuntime();
    switch (m_wait)
    {
    case Wait::ForLanding:
        if (!Landed())
            return;
        m_wait = Wait::ForStart;
        TryStart();
        return;
    case Wait::ForStart:
        TryStart();
        return;
    case Wait::Running:
        // Halfway through the wait: selected at frame 100, the overview is described at 105 and
        // played at 110. The panel count keeps the line from being printed again between panels.
        if (m_overviewAt && m_panelsShown == 0 && runtime.FrameCount() == *m_overviewAt - kOverviewFrames / 2)
            DescribeOverview();
        if (m_overviewAt && runtime.FrameCount() >= *m_overviewAt)
        {
            // Cleared before the call, since PlayOverview may set a new frame for the next panel;
            // clearing afterwards would lose it.
            m_overviewAt.reset();
            PlayOverview();
        }
        TapRings();
        // Counted from TryStart's start, so the time spent landing or waiting on prompts is left
        // out: a start at frame 500 gives up at 4100.
        if (runtime.FrameCount() - m_startedAt >= kGiveUpAfterFrames)
            Finish(Core::Format("the incident {0} had not ended {1} frames after its start", m_incident,
                                kGiveUpAfterFrames));
        return;
    }
}

} // namespace Ruvadi::App
