#pragma once
// The incident manager's part in the map's move into an incident, until the map activities exist: on a preloaded
// transition into an incident it starts the incident (EvtIncidentStart with the transition's hero) and reports the
// encounter loaded (EvtEncounterEventLoaded) kLoadSeconds of game time later, as the incident runner would once its
// scene is up. Other transitions are left to their own managers. A component on a persistent object made by its
// boot method; main thread only.

#include "core/ChList.h"
#include "engine/Component.h"

#include <optional>

namespace Ruvadi::App
{

class IncidentManagerStandIn final : public Engine::Component
{
public:
    static constexpr double kLoadSeconds = 2.0;

    // The boot method: the stand-in's object (none in a boot test without an engine).
    static void Create();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    Core::ChList m_subscriptions;
    std::optional<double> m_loadedAt; // game time of the pending loaded report
};

} // namespace Ruvadi::App
