#pragma once
// The encounter of a tapped encounter spawn, as the activities' screens check whether an interaction is theirs.
// Main thread only.
//
//     if (const auto found = FindSpawnEncounter(interaction); found && IsQuestGiver(found->Encounter)) ...

#include "protocol/world/Encounter.msg.h"

#include <optional>
#include <string>

namespace Ruvadi::Map
{
struct EntityInteraction;
}

namespace Ruvadi::Activities
{

struct SpawnEncounter
{
    std::string EncounterId;                              // the spawn's encounter template id
    std::optional<Protos::Gmt::EncounterProto> Encounter; // none when the id names no template
};

// None for another kind of entity, a spawn the map does not hold, or without the encounter lookups.
[[nodiscard]] std::optional<SpawnEncounter> FindSpawnEncounter(const Map::EntityInteraction& interaction);

} // namespace Ruvadi::Activities
