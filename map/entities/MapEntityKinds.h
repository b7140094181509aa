#pragma once
// The record types of the map-entity kinds: which record type each kind of the map-entity union carries, the message
// name the road writes for a record type, and the id of a record of any of them. Pure functions; any thread.

#include "map/api/IMapEntity.h"
#include "map/api/MapEntityRecord.h"

#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

namespace Ruvadi::Map::Entities
{

// None for FaceOffSpawn and None, which carry no record of their own.
[[nodiscard]] std::optional<std::type_index> GetEntityType(MapEntityKind kind);
// The record's message name ("ClientStaticMapObjectProto", "EncounterSpawnProto", ...); empty for a type that is no
// map-entity record.
[[nodiscard]] std::string_view RecordTypeName(std::type_index type);
// The record's Id when it is a record of the kind's type; none otherwise.
[[nodiscard]] std::optional<std::string> GetEntityId(const MapEntityRecord& record, MapEntityKind kind);

} // namespace Ruvadi::Map::Entities
