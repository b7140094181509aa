/*
 * Resolves a tapped map entity to its encounter id and template, with one lookup on the map and
 * one by id.
 */
#include "activities/SpawnEncounter.h"

#include "combat/presentation/api/IEncounterHelper.h"
#include "core/Singleton.h"
#include "map/api/EntityInteraction.h"
#include "map/entities/MapHelper.h"

namespace Ruvadi::Activities
{

std::optional<SpawnEncounter> FindSpawnEncounter(const Map::EntityInteraction& interaction)
{
    if (interaction.EntityType != Map::MapEntityKind::EncounterSpawn)
        return std::nullopt;
    const auto spawn = Map::Entities::MapHelper::GetEncounterSpawnEntity(interaction.EntityId);
    if (!spawn)
        return std::nullopt;
    // The id is returned even when the template lookup finds nothing, so callers must test
    // Encounter on its own.
    return SpawnEncounter{spawn->RefEncEncounterId,
                          Core::Singleton<Combat::Presentation::IEncounterHelper>::Require().GetEncounterProtoById(
                              spawn->RefEncEncounterId)};
}

} // namespace Ruvadi::Activities
