#pragma once
// The reality switch on the app's road (--switch-reality ID): once the game has landed, prints "current reality:
// ID", asks to switch and prints "reality switch to ID succeeded" (or "... failed"); it listens on the switch event's
// channel as the map's reality visuals do and prints "EvtRealitySwitched received", then the new current reality. A
// switch that fails, or a boot without the realities manager, fails the step. The switch waits for the map's first
// look of the current reality (the sticky EvtCurrentReality), so that the switch shows as a change of look, for at most
// kLookWaitFrames frames after the landing (a map without looks switches then).
// A component on a persistent object, a step of the run's RoadSteps until its work is done. Main thread only.
//
//     RealityRoad::Attach(runtime, options);   // after the boot methods ran

#include "app/common/AppOptions.h"
#include "core/ChList.h"
#include "roads/base/Road.h"

#include <memory>
#include <string>
#include <string_view>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Ruvadi::App
{

class RealityRoad final : public Road
{
public:
    // Its step in the run's RoadSteps while its work is pending.
    static constexpr std::string_view kStep = "reality switch";
    static constexpr int kLookWaitFrames = 300;
    static void Attach(Engine::Runtime& runtime, const AppOptions& options);

    RealityRoad() : Road(kStep) {}

    void LateUpdate() override;

private:
    enum class Step
    {
        WaitForLanding,
        WaitForSwitch,
        WaitForEvent,
    };

    void Begin();
    static void PrintCurrent();

    std::string m_target;
    Step m_step = Step::WaitForLanding;
    int m_framesSinceLanding = 0;
    Core::ChList m_events;
    // A reply may come after the component is gone (the run ends first): it holds this weakly.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace Ruvadi::App
