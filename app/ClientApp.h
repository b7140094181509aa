#pragma once
// One headless run of the client: makes the services (engine runtime on a fixed-step clock, boot table, plug-in
// library, game RPC client, login platform), loads the first scene, lets the scripted player through the boot chain
// and the login, plays the main road, then shuts the systems down and quits. Everything
// it prints goes through the log system. Main thread; one run per process at a time.

#include "app/common/AppOptions.h"
#include "roads/base/RoadSteps.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::App
{

class AppScreenshot;
class Services;

// What one run did, for its caller and its tests.
struct RunReport
{
    int ExitCode = 0;
    std::int64_t Frames = 0;              // frames ticked before the shutdown
    int RoadSteps = 0;                    // systems of the signed-in game up at the end of the road
    bool RoadDone = false;                // every system of the signed-in game came up
    int Landings = 0;                     // times the landing ran
    std::vector<std::string> FailedSteps; // the steps asked for that did not do their work, in the order they failed
    // What became of each road's step once the frames were through (done, failed and why, or still pending), in the
    // order the steps were added.
    std::vector<RoadSteps::Result> Roads;
    std::vector<std::int32_t> Received; // method codes the fake backend received, in order
};

class ClientApp
{
public:
    // Frames a run may take to reach the landing before it gives up (at 30 frames a second, a minute of headless
    // time); --frames sets another budget.
    static constexpr std::int64_t kFrameBudget = 1800;
    // Frames the run goes on after the landing (and the steps after it) before it stops.
    static constexpr std::int64_t kFramesAfterLanding = 150;
    // The most frames the ccs-offline scenario adds for the configuration service's retry (a very short --dt
    // would otherwise make a run of millions of frames): the retry at a frame time of 1 ms.
    static constexpr std::int64_t kMaxRetryFrames = 60'000;

    // The frames the run may take: --frames, else kFrameBudget, and on top for the ccs-offline scenario the frames of
    // the configuration service's retry, so that its documented run lands, for the recentre scenario those of its
    // play and walk, and for --play-seconds those of its seconds.
    [[nodiscard]] static std::int64_t FrameBudget(const AppOptions& options);

    explicit ClientApp(AppOptions options) : m_options(std::move(options)) {}
    // The process exit code: 0 when the run did its job (the landing ran exactly once per login wanted, within the
    // budget; with --login none, the flow reached the provider choice, and every step an option asked for did its
    // work), and its last line is then "map ready at frame N (S s)" (after the map's counts, when a map runs); 1 when
    // the data folder cannot be used or is held by another client, a service cannot start (the plug-in missing), the
    // goal was not reached within the frames (every system's status is printed then), or a step asked for failed (an
    // unknown fight, quest or reality, a bundle not downloaded, the screenshot not written: the last lines are then
    // "step NAME failed: WHY"); 2 when the input script of --input cannot be used.
    [[nodiscard]] int Run() { return RunWithReport().ExitCode; }
    [[nodiscard]] RunReport RunWithReport();

private:
    struct Prepared; // what the run prepares before any service exists
    struct Road;     // what the frames follow: the main road, the landing, the scripted player, the goal

    // Each answers the exit code of a failure that ends the run, after logging why, or nothing.
    [[nodiscard]] std::optional<int> PrepareDataFolderAndDevice(Prepared& prepared) const;
    [[nodiscard]] std::optional<int> PrepareScreenAndCamera(Services& services, Prepared& prepared,
                                                            std::optional<AppScreenshot>& screenshot) const;
    [[nodiscard]] std::optional<int> Install(Services& services) const;
    void AttachRoads(Services& services) const;
    void RunFrames(Services& services, Road& road) const;
    // Whether the run did its job; the road's lines and, for a failed run, every system's status.
    [[nodiscard]] bool Judge(Services& services, Road& road, RunReport& report) const;
    void ShutDown(Services& services, Road& road, RunReport& report) const;
    void ReportEnd(const Road& road, const RunReport& report) const;

    AppOptions m_options;
};

} // namespace Ruvadi::App
