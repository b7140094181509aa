#pragma once
// The scripted move from the map into an incident (--map-transition): once landed, with the scene "map" active and
// every map entity's visuals loaded (or given up; shown or not, as no map camera may be on), it sends
// EvtEncounterStartMapTransition with an incident's transition data (the hero "Vexa"), as the incident overview's start
// does (the incident is the road's own: no template stands behind it, so the road reports it loaded 2 s of game time
// after the preload, as the incident runner would once its loads arrived), and prints the road of the transition
// cinematic: `transition: preloaded` (the preload event sent), `transition:
// running` (RunEncounter waiting for the encounter), `transition: finished` (EvtEncounterFinishMapTransition sent) and,
// the frame after, `map cameras on` (the map camera controller switches them on from the same event). Its step keeps
// the run going until then and fails when the transition has not finished kGiveUpAfterFrames after the landing. A
// component on a persistent object; main thread only.
//
//     MapTransitionRoad::Attach(runtime, options);

#include "app/common/AppOptions.h"
#include "core/ChList.h"
#include "map/screens/cutscenes/EncounterTransitionActions.h"
#include "roads/base/Road.h"
#include "standin/AvatarAppContent.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Ruvadi::Engine
{
class Runtime;
} // namespace Ruvadi::Engine

namespace Ruvadi::App
{

class MapTransitionRoad final : public Road, public Map::Screens::Cutscenes::IRunEncounterRoadObserver
{
public:
    static constexpr std::string_view kStep = "map transition";
    static constexpr std::string_view kHero = AvatarAppContent::kMapTransitionHero;
    static constexpr std::string_view kIncident = "inc_map_transition";
    // The run's own time-out (30 s at 30 frames a second) and the time to get there.
    static constexpr std::int64_t kGiveUpAfterFrames = 1500;
    // Game seconds from the preload to the road's incident reporting itself loaded.
    static constexpr double kLoadSeconds = 2.0;

    static void Attach(Engine::Runtime& runtime, const AppOptions& options);

    MapTransitionRoad() : Road(kStep) {}

    void OnRunEncounterWaiting() override;
    void LateUpdate() override;

protected:
    void OnDestroy() override;

private:
    enum class Wait
    {
        ForLanding,
        ForVisuals,
        ForFinish,
        ForCameras,
    };

    void TryStart();

    Wait m_wait = Wait::ForLanding;
    std::int64_t m_landedAt = 0;
    std::string m_waitingFor;         // an entity whose visuals have not loaded yet
    std::optional<double> m_loadedAt; // game time of the pending loaded report
    Core::ChList m_subscriptions;
};

} // namespace Ruvadi::App
