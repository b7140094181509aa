#pragma once
// The incident's road (--incident ID): once landed, with the map scene up, it hands the player's incident spawn ID
// (as the server's side holds it) to the incident manager, as the manager's own handler does for a tapped incident
// spawn, and plays the player on: on the overview it opens, with --incident-panels, the hero grid, the consumables
// and the rewards in turn (kOverviewFrames each), picks --incident-hero from the hero grid when given, presses the
// leading card and go; in each ring match it taps each ring as --ring-taps says (RingMatchTaps: when its radius
// reaches the target ring, 30 units early, or never, printing each scored ring); and it prints the incident's lines
// (Activities::Incident::IIncidentRoadObserver):
//
//     incident ID: selected, skill SKILL, goal POWER, heroes [A, B]      the overview is up (leading card first)
//     incident road: hero grid|consumables|rewards shown                 --incident-panels: each panel opened
//     incident ID: go with HERO, consumables N                           go was pressed
//     incident state STATE                                               each state the runner enters
//     incident ID: points P, stars S                                     the cutscene ended
//     resolve incident ID: hero HERO, stars S -> STATUS, R reward boxes  the server answered the resolve
//     rewards: NAME xCOUNT, ...                                          after a SUCCESS, the boxes' items
//                                                                        (RewardsLine)
//
// The step "incident" keeps the run going from the start until the runner is back in Idle (or gives up after
// kGiveUpAfterFrames). The reward screens the map shows are closed by the road's reward presses
// (roads/base/PopupScreensWatch), whose close ends the reward sequence. A component on a persistent object; the
// incidents' observer from its Attach to its destruction. Main thread only.
//
//     IncidentStartRoad::Attach(runtime, options, scenario);

#include "activities/incident/IncidentRoad.h"
#include "app/common/AppOptions.h"
#include "roads/activities/RingMatchTaps.h"
#include "roads/base/Road.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Ruvadi::App
{

class IScenarioServer;

class IncidentStartRoad final : public Road, public Activities::Incident::IIncidentRoadObserver
{
public:
    static constexpr std::string_view kStep = "incident";
    static constexpr std::int64_t kGiveUpAfterFrames = 3600;
    // Frames the map's prompts stay closed before the incident starts, and frames the overview shows before the
    // road plays it.
    static constexpr int kPromptsSettleFrames = 10;
    static constexpr std::int64_t kOverviewFrames = 10;

    // Nothing without --incident. scenario may be null (no server's side: the spawn cannot be found).
    static void Attach(Engine::Runtime& runtime, const AppOptions& options, IScenarioServer* scenario);

    IncidentStartRoad() : Road(kStep) {}

    void OnIncidentSelected(std::string_view incident, std::string_view skill, std::int32_t goalPower,
                            const std::vector<std::string>& heroes) override;
    void OnIncidentGo(std::string_view incident, std::string_view hero, std::int32_t consumables) override;
    void OnIncidentState(std::string_view state) override;
    void OnIncidentStars(std::string_view incident, std::int32_t points, std::int32_t stars) override;
    void OnIncidentResolved(std::string_view incident, std::string_view hero, std::int32_t stars,
                            std::string_view status,
                            const std::vector<Protos::Rpc::RewardBoxResultsProto>& rewards) override;

    void LateUpdate() override;

protected:
    void OnDestroy() override;

private:
    enum class Wait
    {
        ForLanding,
        ForStart,
        Running,
    };

    void TryStart();
    // "incident road: overview shown, C cards, H heroes in the grid, N consumables, R rewards", while it shows.
    void DescribeOverview() const;
    void PlayOverview();
    // --incident-panels: closes the panel open and opens the next; false once every panel has been shown.
    bool ShowNextPanel();
    void TapRings();

    std::string m_incident;
    std::string m_hero;
    std::string m_ringTaps;
    bool m_showPanels = false;
    std::size_t m_panelsShown = 0; // --incident-panels: how many panels the road has opened
    IScenarioServer* m_scenario = nullptr;
    Wait m_wait = Wait::ForLanding;
    std::int64_t m_startedAt = 0;
    int m_settledFrames = 0;
    std::optional<std::int64_t> m_overviewAt; // the frame the road plays the overview
    bool m_playing = false;                   // the runner plays the incident's cutscene
    std::unique_ptr<RingMatchTaps> m_taps;    // while it plays
};

} // namespace Ruvadi::App
