#pragma once
// The member type and entity id of a map entity of the live entity stream, by the kind (case) under which it
// was delivered. The map keys its entity builders and objects by these. Pure; any thread.

#include "protocol/core/MessageRef.h"
#include "protocol/core/OperationResult.h"
#include "protocol/inventory/PlexoEntity.msg.h"

#include <optional>
#include <string>

namespace Ruvadi::Protos
{

using MapEntityKind = PlexoMapEntity::EntityOneofCase;

// The selected member itself, borrowed from entity; nothing when the case is None.
[[nodiscard]] std::optional<Protocol::MessageRef> OneofEntity(const PlexoMapEntity& entity) noexcept;

// The member type of kind; nullptr (no type) for None, FaceOffSpawn and numbers that name no member. The map
// builds no face-off spawns, so they stay without a type as without an id.
[[nodiscard]] const Protocol::MessageInfo* GetEntityType(MapEntityKind kind) noexcept;

// The Id of entity read as the member type of kind; "" for a kind without a type, without looking at entity.
// Fails with InvalidCast for an entity of another type and NullArgument for no entity.
[[nodiscard]] Protocol::OperationResult<std::string> GetEntityId(std::optional<Protocol::MessageRef> entity,
                                                                 MapEntityKind kind);

} // namespace Ruvadi::Protos
