#pragma once
// The developer's test fight on the app's road (--debug-combat HEROES, a development build only). Once the signed-in
// game has landed and the combat visuals manager is ready, it sets up the developer's combat menu
// (Combat::Presentation::CombatDebugMenu) with the friendly heroes given, in their order, and starts its fight: the
// template "LargeWaveTest" with those heroes at level 1, played on the board like any fight (CombatFightRoad) and
// reported to nobody. It prints
//   "debug combat: LargeWaveTest with [{A}, {B}]" once the fight is started,
//   "debug combat: finished, nothing reported" when the runner finishes it,
// and fails its step with "debug combat: not started" when the menu starts nothing (the reason is in the log), or
// when the fight does not finish within kFinishWithinFrames. A component on a persistent object, a step of the run's
// RoadSteps until the fight has finished. Main thread only.
//
//     DebugCombatRoad::Attach(runtime, options);   // after the boot methods ran

#include "app/common/AppOptions.h"
#include "core/ChList.h"
#include "roads/base/Road.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Engine
{
class Runtime;
} // namespace Ruvadi::Engine

namespace Ruvadi::App
{

class DebugCombatRoad final : public Road
{
public:
    static constexpr std::string_view kStep = "debug-combat";
    // Frames the combat visuals manager is given to be ready once landed.
    static constexpr std::int64_t kReadyWithinFrames = 300;
    // Frames the fight is given to finish once started.
    static constexpr std::int64_t kFinishWithinFrames = 9000;

    DebugCombatRoad();
    ~DebugCombatRoad() override;

    static void Attach(Engine::Runtime& runtime, const AppOptions& options);

    void LateUpdate() override;

protected:
    void OnDestroy() override;

private:
    enum class Step
    {
        ForReady,
        ForFinish,
    };

    void FailWithLine(const std::string& why);
    void StartFight();

    Step m_step = Step::ForReady;
    std::vector<std::string> m_heroes;
    std::int64_t m_waitFrom = -1;
    bool m_finished = false;
    Ruvadi::Core::ChList m_subscriptions;
};

} // namespace Ruvadi::App
