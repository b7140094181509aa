/*
 * Links the case of a map entity to its member type and reads the entity's id through that link.
 * GetEntityId first asks GetEntityType what the kind should hold, then accepts the entity only if
 * its descriptor is that very one. A new kind therefore needs a case in GetEntityType before its
 * ids can be read.
 */
#include "protocol/inventory/MapEntityTypes.h"

#include "protocol/inventory/MapObjectEntity.msg.h"
#include "protocol/inventory/UpgradeMaterials.msg.h"

namespace Ruvadi::Protos
{

std::optional<Protocol::MessageRef> OneofEntity(const PlexoMapEntity& entity) noexcept
{
    return Protocol::SelectedOneofMessage(&entity, PlexoMapEntity::kMessageInfo, 0);
}

const Protocol::MessageInfo* GetEntityType(MapEntityKind kind) noexcept
{
    switch (kind)
    {
    case MapEntityKind::Poi:
        return &ClientStaticMapObjectProto::kMessageInfo;
    case MapEntityKind::IncidentSpawn:
        return &IncidentSpawnProto::kMessageInfo;
    case MapEntityKind::UpgradesBox:
        return &UpgradesMaterialBoxSpawnProto::kMessageInfo;
    case MapEntityKind::RiftRescueSpawn:
        return &RiftRescueSpawnProto::kMessageInfo;
    case MapEntityKind::EncounterSpawn:
        return &EncounterSpawnProto::kMessageInfo;
    case MapEntityKind::DebugSpawnPointProto:
        return &DebugSpawnPointProto::kMessageInfo;
    // These two share the nullptr below with numbers that match no case.
    case MapEntityKind::None:
    case MapEntityKind::FaceOffSpawn:
        break;
    }
    return nullptr;
}

Protocol::OperationResult<std::string> GetEntityId(std::optional<Protocol::MessageRef> entity, MapEntityKind kind)
{
    using Result = Protocol::OperationResult<std::string>;
    const Protocol::MessageInfo* type = GetEntityType(kind);
    // Tested before the entity, so FaceOffSpawn with no entity gives an empty id and not
    // NullArgument.
    if (type == nullptr)
    {
        return std::string();
    }
    if (!entity || entity->Message == nullptr)
    {
        return Result::Failure(Protocol::OperationError::NullArgument, "no map entity");
    }
    // Every member type of the union carries the entity's id as its field 1.
    const std::string* id = entity->Type == type ? Protocol::StringField(*entity, 1) : nullptr;
    // Also covers an entity whose Type is null, which never equals type; the message then shows
    // "?" as its name.
    if (id == nullptr)
    {
        const std::string_view given = entity->Type != nullptr ? entity->Type->FullName : std::string_view("?");
        return Result::Failure(Protocol::OperationError::InvalidCast,
                               std::string(given) + " is not a " + std::string(type->FullName));
    }
    // The id is copied, so the result does not depend on the entity's lifetime.
    return *id;
}

} // namespace Ruvadi::Protos
