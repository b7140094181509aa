#pragma once
// The transition data of an incident: what the incident overview's go hands the map's move into the incident
// (EvtEncounterStartMapTransition) once the player confirms it with a hero: the incident, the hero the transition
// shows, the spawn the incident stands at and the consumables used with their counts. A plain value. Main thread
// only.
//
//     auto data = std::make_shared<IncidentTransitionData>("inc-40", "Vexa", "inc-40", ConsumableUses{{"CHARGE", 1}});
//     Core::StaticCh<Map::EvtEncounterStartMapTransition>::Send({data});

#include "map/api/IEncounterTransitionData.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Activities
{

// One consumable the player marked for an incident, with how many of it.
struct ConsumableUse
{
    std::string VaultItemId;
    std::int32_t Count = 0;

    bool operator==(const ConsumableUse&) const = default;
};
// The consumables marked for an incident, each item once, in the order they were first marked (the resolve request
// lists them in this order).
using ConsumableUses = std::vector<ConsumableUse>;

class IncidentTransitionData final : public Map::IEncounterTransitionData
{
public:
    IncidentTransitionData(std::string incidentId, std::string transitionCharacter, std::string spawnId,
                           ConsumableUses consumables)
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
    std::string Character;      // the hero's character id
    std::string SpawnId;        // the selected spawn
    ConsumableUses Consumables; // the consumables used
};

// Sent on its StaticCh by the incident manager when a map transition into an incident is preloaded: the incident
// starts with the transition's hero and consumables. RunWhenLoadingIsDone plays the incident as soon as it has
// loaded, without waiting for the end of the map's transition.
struct EvtIncidentStart
{
    std::string IncidentId;
    std::string Character;
    ConsumableUses Consumables;
    bool RunWhenLoadingIsDone = false;
};

} // namespace Ruvadi::Activities
