#pragma once
// A ring match on its own on the app's road (--ring-match ID): once the game has landed and no other road step is
// pending, the display "minigame_ringmatch_ui" is instantiated over the map with the developer component
// (RingMatchTester) playing the template, and the scripted player taps each ring when it reaches the target ring.
// Lines: the taps' "ring match {id}: ring {k} {band} +{points}, total {total}" for each ring, then "ring match
// {id}: finished, {n} rings, points {p}"; a template that makes no game or a display that does not come fails the
// step. A component on a persistent object; main thread only.
//
//     RingMatchRoad::Attach(runtime, options);

#include "engine/ObjectRef.h"
#include "roads/activities/RingMatchTaps.h"
#include "roads/base/Road.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Ruvadi::App
{

struct AppOptions;

class RingMatchRoad final : public Road
{
public:
    static constexpr std::string_view kStep = "ring-match";

    static void Attach(Engine::Runtime& runtime, const AppOptions& options);

    RingMatchRoad() : Road(kStep) {}

    void LateUpdate() override;

private:
    enum class Phase
    {
        WaitForLanding,
        WaitForDisplay,
        Playing,
    };

    void Begin();

    std::string m_id;
    Phase m_phase = Phase::WaitForLanding;
    std::unique_ptr<RingMatchTaps> m_taps;
    Engine::ObjectRef m_display;
    bool m_displayCame = false;
    int m_rings = 0;
    int m_points = 0;
    Core::ChList m_subscriptions;
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};

} // namespace Ruvadi::App
