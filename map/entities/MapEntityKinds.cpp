/*
 * Ties each map-entity kind to the C++ type of its record and reads the id out of a type-erased
 * record. GetEntityType and GetEntityId switch over the same kinds and have to agree, or a record
 * accepted by type would yield no id. RecordTypeName starts from the type instead and covers the
 * same six types, so a new record kind needs an entry in all three.
 */
#include "map/entities/MapEntityKinds.h"

#include "protocol/inventory/MapObjectEntity.msg.h"
#include "protocol/inventory/UpgradeMaterials.msg.h"

namespace Ruvadi::Map::Entities
{
namespace
{

// A record of another type gives a null pointer and so no id. An Id that is empty still comes back
// as a present, empty string, so callers can tell the two apart.
template <typename T> std::optional<std::string> IdAs(const MapEntityRecord& record)
{
    if (const T* typed = record.As<T>())
        return typed->Id;
    return std::nullopt;
}

} // namespace

std::optional<std::type_index> GetEntityType(MapEntityKind kind)
{
    // Without a default case, compilers that check enum switches can warn about a kind left out;
    // the return after the switch catches values outside the enum.
    switch (kind)
    {
    case MapEntityKind::Poi:
        return std::type_index(typeid(Protos::ClientStaticMapObjectProto));
    case MapEntityKind::IncidentSpawn:
        return std::type_index(typeid(Protos::IncidentSpawnProto));
    case MapEntityKind::UpgradesBox:
        return std::type_index(typeid(Protos::UpgradesMaterialBoxSpawnProto));
    case MapEntityKind::RiftRescueSpawn:
        return std::type_index(typeid(Protos::RiftRescueSpawnProto));
    case MapEntityKind::EncounterSpawn:
        return std::type_index(typeid(Protos::EncounterSpawnProto));
    case MapEntityKind::DebugSpawnPointProto:
        return std::type_index(typeid(Protos::DebugSpawnPointProto));
    case MapEntityKind::FaceOffSpawn:
    case MapEntityKind::None:
        return std::nullopt;
    }
    return std::nullopt;
}

std::string_view RecordTypeName(std::type_index type)
{
    // A type_index can't be a case label, hence the chain of comparisons. The names are literals,
    // so the returned view stays valid for the whole run.
    if (type == std::type_index(typeid(Protos::ClientStaticMapObjectProto)))
        return "ClientStaticMapObjectProto";
    if (type == std::type_index(typeid(Protos::IncidentSpawnProto)))
        return "IncidentSpawnProto";
    if (type == std::type_index(typeid(Protos::UpgradesMaterialBoxSpawnProto)))
        return "UpgradesMaterialBoxSpawnProto";
    if (type == std::type_index(typeid(Protos::RiftRescueSpawnProto)))
        return "RiftRescueSpawnProto";
    if (type == std::type_index(typeid(Protos::EncounterSpawnProto)))
        return "EncounterSpawnProto";
    if (type == std::type_index(typeid(Protos::DebugSpawnPointProto)))
        return "DebugSpawnPointProto";
    return {};
}

std::optional<std::string> GetEntityId(const MapEntityRecord& record, MapEntityKind kind)
{
    // The kind picks the type to try, not the record: EncounterSpawn with an IncidentSpawnProto
    // record gives none.
    switch (kind)
    {
    case MapEntityKind::Poi:
        return IdAs<Protos::ClientStaticMapObjectProto>(record);
    case MapEntityKind::IncidentSpawn:
        return IdAs<Protos::IncidentSpawnProto>(record);
    case MapEntityKind::UpgradesBox:
        return IdAs<Protos::UpgradesMaterialBoxSpawnProto>(record);
    case MapEntityKind::RiftRescueSpawn:
        return IdAs<Protos::RiftRescueSpawnProto>(record);
    case MapEntityKind::EncounterSpawn:
        return IdAs<Protos::EncounterSpawnProto>(record);
    case MapEntityKind::DebugSpawnPointProto:
        return IdAs<Protos::DebugSpawnPointProto>(record);
    case MapEntityKind::FaceOffSpawn:
    case MapEntityKind::None:
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace Ruvadi::Map::Entities
