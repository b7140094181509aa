#pragma once
// One headless run of the client: makes the services (engine runtime on a fixed-step clock, boot table, plug-in
// library, game RPC client, login platform), loads the first scene, lets the scripted player through the boot chain
// and the login, plays the main road, then shuts the systems down and quits. Everything
// it prints goes through the log system. Main thread; one run per process at a time.

#include "app/AppOptions.h"

#include <cstdint>
#include <vector>

namespace Ruvadi::App
{

// What one run did, for its caller and its tests.
struct RunReport
{
    int ExitCode = 0;
    std::int64_t Frames = 0;            // frames ticked before the shutdown
    int RoadSteps = 0;                  // systems of the signed-in game up at the end of the road
    bool RoadDone = false;              // every system of the signed-in game came up
    std::vector<std::int32_t> Received; // method codes the fake backend received, in order
};

class ClientApp
{
public:
    // Frames a run without a frame count may take to finish the road before it gives up (at 30 frames a second,
    // well over a minute of headless time).
    static constexpr std::int64_t kRoadFrameBudget = 3000;

    explicit ClientApp(AppOptions options) : m_options(std::move(options)) {}
    // The process exit code: 0 when the run did its job (the player logged in: "auth_manager" came up within the
    // frames; with --login none, "boot_sequence_manager" did); 1 when the data folder cannot be used or is held by
    // another client, a service cannot start (the plug-in missing), or the goal was not reached within the frames
    // (every system's status is printed then); 2 when the input script of --input cannot be used.
    [[nodiscard]] int Run() { return RunWithReport().ExitCode; }
    [[nodiscard]] RunReport RunWithReport();

private:
    AppOptions m_options;
};

} // namespace Ruvadi::App
