#pragma once
// The step tracker's probe on the app's road. With --stridelink-probe, once landed, the road starts the tracker's
// bridge as the tracker provider does (on the library the Android loader brings in) and tries each service once,
// printing a line for each: the native client's start (`stridelink: client STATUS`), what the device offers and has
// configured, ConfigureServices(3) with the server (`... -> true by upload|download, configured 3`), the token
// hand-over, the Location permission (with the frame its completion landed in), the initial dialog and the settings
// page. A logout (--scenario logout) runs the bridge's OnLogout and prints what it left. A component on a
// persistent object, a step of the run's RoadSteps until the last line. Main thread only.
//
//     StrideLinkProbeRoad::Attach(runtime, options, &services.Scenario());

#include "core/ChList.h"
#include "roads/base/Road.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Corvane::Platform::StrideLink
{
class BackgroundApiServiceImpl;
class StrideLinkEntryPoints;
} // namespace Corvane::Platform::StrideLink

namespace Ruvadi::App
{

struct AppOptions;
class IScenarioServer;

class StrideLinkProbeRoad final : public Road
{
public:
    static constexpr std::string_view kStep = "stridelink-probe";
    // Frames a probe step may wait for its answer before the step fails.
    static constexpr int kPatienceFrames = 600;

    static void Attach(Engine::Runtime& runtime, const AppOptions& options, IScenarioServer* scenario);

    StrideLinkProbeRoad() : Road(kStep) {}

    void LateUpdate() override;

private:
    enum class Phase
    {
        WaitingForLanding,
        Configuring,
        Token,
        Permission,
        Dialog,
        Settings,
    };

    void StartProbe();
    void Next(Phase phase);
    void OnLogout();

    Phase m_phase = Phase::WaitingForLanding;
    int m_framesInPhase = 0;
    IScenarioServer* m_scenario = nullptr;
    std::shared_ptr<Corvane::Platform::StrideLink::StrideLinkEntryPoints> m_entryPoints;
    Corvane::Platform::StrideLink::BackgroundApiServiceImpl* m_bridge = nullptr;
    std::shared_ptr<int> m_life = std::make_shared<int>(0); // completions after the road went find it expired
    Core::ChList m_subscriptions;
};

} // namespace Ruvadi::App
