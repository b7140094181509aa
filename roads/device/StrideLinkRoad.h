#pragma once
// The step tracker on the app's road. At every start of "stride_link_manager": `stridelink: enabled S at start` and,
// for services enabled earlier, `stridelink: token refreshed` once the new token reached the tracker library. After
// the landing, with --stridelink enable|disable: the tracker switched on (as the map prompt's Yes) or off (as the
// settings toggle), with a line per dialog answered and per permission asked (its outcome and route: granted,
// refused by os, manual, settings), then `stridelink: enabled S`. With --fitness: the reports and the fitness
// week's start (local time). With --breadcrumbs: an in-process session "road" that follows the device while the
// server's side walks it east at a walking pace for the session's seconds, then what it sent. A component on a
// persistent object, a step of the run's RoadSteps. Main thread only.
//
//     StrideLinkRoad::Attach(runtime, options, &services.Scenario());

#include "roads/base/Road.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Corvane::Platform::StrideLink::Services::BreadcrumbService
{
class BreadcrumbSessionManager;
}

namespace Ruvadi::App
{

struct AppOptions;
class IScenarioServer;

class StrideLinkRoad final : public Road
{
public:
    static constexpr std::string_view kStep = "stridelink";
    // Frames the tracker may take to finish what the road asked before the step fails.
    static constexpr int kPatienceFrames = 1800;
    // Frames after the last dialog before the configured services are read (their server call lands meanwhile).
    static constexpr int kSettleFrames = 60;
    // Game seconds an ended breadcrumb session may take to send what it still holds (one retry period and more).
    static constexpr int kBreadcrumbDrainS = 90;

    static void Attach(Engine::Runtime& runtime, const AppOptions& options, IScenarioServer* scenario);

    // Asked::No: no --stridelink, --fitness or --breadcrumbs; its start and permission lines alone.
    explicit StrideLinkRoad(Asked asked);
    ~StrideLinkRoad() override;

    void LateUpdate() override;

    // The dialog lines' hand-over: a dialog that ends the flow (the final one, a declined initial one, the
    // switch-off question) lets the road read the result.
    void OnDialog(std::string line, bool ends);
    void OnManualPermission(std::string kind);

    struct Dialogs;

private:
    void WatchStart();
    void WatchPermissions();
    void RunAction();
    void RunFitness();
    void RunBreadcrumbs();

    const AppOptions* m_options = nullptr;
    IScenarioServer* m_scenario = nullptr;
    std::unique_ptr<Dialogs> m_dialogs;
    const void* m_startedProvider = nullptr; // the provider whose start line was printed
    bool m_tokenPending = false;
    std::size_t m_requestsSeen = 0;
    int m_settingsSeen = 0;
    std::string m_lastManual;
    enum class Phase
    {
        WaitingForLanding,
        Action,
        Settling,
        Fitness,
        Breadcrumbs,
    };
    Phase m_phase = Phase::WaitingForLanding;
    int m_frames = 0;
    bool m_actionDone = false;
    bool m_fitnessDone = false;
    bool m_breadcrumbsDone = false;
    int m_breadcrumbTicks = 0;
    double m_nextTickS = 0;
    std::unique_ptr<Corvane::Platform::StrideLink::Services::BreadcrumbService::BreadcrumbSessionManager> m_sessions;
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};

} // namespace Ruvadi::App
