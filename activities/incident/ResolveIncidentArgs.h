#pragma once
// What the player chose for an incident on its overview: the hero sent (its character info id) and the consumables
// used with their counts. The runner keeps its own copy for the resolve request. A plain value; main thread only.
//
//     runner.Resolve(ResolveIncidentArgs("Vexa", {{"CHARGE_Small", 2}}));

#include "activities/api/IncidentTransitionData.h"

#include <string>
#include <utility>

namespace Ruvadi::Activities::Incident
{

struct ResolveIncidentArgs
{
    ResolveIncidentArgs() = default;
    ResolveIncidentArgs(std::string incidentCharacterId, Activities::ConsumableUses consumables)
        : IncidentCharacterID(std::move(incidentCharacterId)), Consumables(std::move(consumables))
    {
    }

    std::string IncidentCharacterID;
    Activities::ConsumableUses Consumables; // vault item id and count, in the order first marked
};

} // namespace Ruvadi::Activities::Incident
