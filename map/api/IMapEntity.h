#pragma once
// One object on the map made from a map-entity record (a live stream entity or a device-side one), owned by the
// entity builder that made it. Main thread only.

#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "map/api/MapEntityRecord.h"
#include "platform/mirrin/ViewPoint.h"
#include "protocol/inventory/PlexoEntity.msg.h"
#include "protocol/world/Spawns.msg.h"

#include <string>

namespace Ruvadi::Engine
{
class GameObject;
} // namespace Ruvadi::Engine

namespace Ruvadi::Boot::Services
{
class RuntimeTagHelper;
} // namespace Ruvadi::Boot::Services

namespace Ruvadi::Map
{

using MapEntityKind = Protos::PlexoMapEntity::EntityOneofCase;

class IMapEntity
{
public:
    virtual ~IMapEntity() = default;

    [[nodiscard]] virtual Engine::GameObject* SceneObject() = 0;
    [[nodiscard]] virtual std::string EntityId() const = 0;
    [[nodiscard]] virtual MapEntityKind EntityType() const = 0;
    // Latitude and longitude in degrees.
    [[nodiscard]] virtual Corvane::Platform::Mirrin::Location Location() const = 0;
    // The scene position of Location plus PositionOffset.
    [[nodiscard]] virtual Engine::Vector3 Position() const = 0;
    [[nodiscard]] virtual Engine::Vector3 PositionOffset() const = 0;
    // Moves the object at once.
    virtual void SetPositionOffset(const Engine::Vector3& offset) = 0;
    // Scene distance from the original position to the player at the last update.
    [[nodiscard]] virtual float DistanceFromPlayer() const = 0;
    // The band that applies now; null when none does (the entity is FAR).
    [[nodiscard]] virtual const Protos::Gmt::MapEntityThresholdSettings* GetCurrentThresholdSettings() = 0;
    // Created on first use.
    [[nodiscard]] virtual Boot::Services::RuntimeTagHelper* GetRuntimeTagHelper() = 0;
    // (distance of the zoom camera from the entity, look-at height)
    [[nodiscard]] virtual Engine::Vector2 CameraZoomOffset() const = 0;
    virtual void OnPlayerPositionUpdated(const Engine::Vector3& playerPos) = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual void Created(MapEntityKind entityType, const MapEntityRecord& data) = 0;
    virtual void Updated(MapEntityKind entityType, const MapEntityRecord& data) = 0;
    virtual void Hidden() = 0;
    virtual void Deleted() = 0;
    // One step of loading the visuals; true when done.
    virtual bool UpdateEntityVisuals() = 0;
    [[nodiscard]] virtual bool IsInteractionAvailable() = 0;
};

} // namespace Ruvadi::Map
