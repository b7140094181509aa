#pragma once
// A builder of one entity kind: a component of the "map_entity_builder" template. The map manager hands each
// entity update to the first builder that accepts its record, pushes the player's position and the visibility
// switch to every builder and reads their entities. The builder owns the entities it makes; the pointers that
// GetEntities and OnEntityVisible give stay valid until the builder's next update. Main thread only.

#include "engine/Vector3.h"
#include "map/api/IMapEntity.h"
#include "map/api/MapEntityRecord.h"

#include <functional>
#include <string>
#include <typeindex>
#include <vector>

namespace Ruvadi::Engine
{
class Transform;
} // namespace Ruvadi::Engine

namespace Ruvadi::Map
{

class IMapEntityBuilder
{
public:
    using PlayerPositionFn = std::function<Engine::Vector3()>;

    virtual ~IMapEntityBuilder() = default;

    // Whether the builder takes this record; type is the record type the caller declared.
    [[nodiscard]] virtual bool DoesEntityTypeMatch(std::type_index type, const MapEntityRecord& entity) = 0;
    // The entity made or refreshed for the record, under root; null when none was made.
    virtual IMapEntity* OnEntityVisible(const MapEntityRecord& entity, Engine::Transform& root) = 0;
    virtual void OnEntityUpdated(const MapEntityRecord& entity) = 0;
    virtual void OnEntityHidden(const MapEntityRecord& entity) = 0;
    virtual void OnEntityDeleted(const MapEntityRecord& entity) = 0;
    virtual void OnPlayerPosChanged() = 0;
    virtual void SetEntitiesVisible(bool visible) = 0;
    // Set by the map manager: the player's scene position.
    virtual void SetGetPlayerPosition(PlayerPositionFn getPlayerPosition) = 0;
    virtual void TryRemoveEntityImmediately(const std::string& entityId) = 0;
    virtual void UpdateEntities() = 0;
    [[nodiscard]] virtual std::vector<IMapEntity*> GetEntities() = 0;
    [[nodiscard]] virtual bool MoveEntitiesAwayFromOtherEntities() const = 0;
    [[nodiscard]] virtual float EntRadius() const = 0;
};

} // namespace Ruvadi::Map
