#pragma once
// The transition data of an incident: what the incident overview's start hands the map's move into the incident
// (EvtEncounterStartMapTransition) once the player confirms it with a hero: the incident, the hero the transition
// shows, the spawn the incident stands at and the consumables used. A plain value. Main thread only.
//
//     auto data = std::make_shared<IncidentTransitionData>("inc_rescue", "Vexa", "incident-40", {});
//     Core::StaticCh<Map::EvtEncounterStartMapTransition>::Send({data});

#include "map/api/IEncounterTransitionData.h"

#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Activities
{

class IncidentTransitionData final : public Map::IEncounterTransitionData
{
public:
    IncidentTransitionData(std::string incidentId, std::string transitionCharacter, std::string spawnId,
                           std::vector<std::string> consumables)
        : IncidentId(std::move(incidentId)), Character(std::move(transitionCharacter)), SpawnId(std::move(spawnId)),
          Consumables(std::move(consumables))
    {
    }

    [[nodiscard]] Protos::Gmt::EncounterProto::TypeOneofCase TargetEncounterType() const override
    {
        return Protos::Gmt::EncounterProto::TypeOneofCase::RefIncIncident;
    }
    [[nodiscard]] std::string TransitionCharacter() const override { return Character; }

    std::string IncidentId;
    std::string Character;                // the hero's character id
    std::string SpawnId;                  // the selected spawn
    std::vector<std::string> Consumables; // ids of the consumables used
};

// Sent on its StaticCh by the incident manager when a map transition into an incident is preloaded: the incident
// starts with the transition's hero and consumables.
struct EvtIncidentStart
{
    std::string IncidentId;
    std::string Character;
    std::vector<std::string> Consumables;
};

} // namespace Ruvadi::Activities
