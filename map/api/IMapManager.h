#pragma once
// The map system "map_manager", in the service locator: the visibility counters of the tile and entity roots, the
// streamed radii, the conversions between geographic locations and map scene positions (x east, z north, y up,
// metres at the origin's latitude), the routing of map-entity updates to the entity builders, and the counters the
// app's road reports. Main thread only.

#include "engine/Vector3.h"
#include "map/api/IMapEntity.h"
#include "map/api/IMapRoadObserver.h"
#include "map/api/MapEntityRecord.h"
#include "mapskit/LayerKind.h"
#include "platform/mirrin/GameEntityUpdate.h"
#include "platform/mirrin/ViewPoint.h"

#include <memory>
#include <vector>

namespace Ruvadi::Engine
{
class Material;
} // namespace Ruvadi::Engine

namespace Ruvadi::Map
{

// Tiles built and deleted since start-up, and tiles waiting for their turn now.
struct MapTileCounts
{
    int built = 0;
    int queued = 0;
    int deleted = 0;

    friend bool operator==(const MapTileCounts&, const MapTileCounts&) = default;
};

class IMapManager
{
public:
    virtual ~IMapManager() = default;

    // Visibility counters: each root is active exactly while its counter is above 0.
    [[nodiscard]] virtual int MapVisible() const = 0;
    virtual void SetMapVisible(int value) = 0;
    [[nodiscard]] virtual int EntitiesVisible() const = 0;
    virtual void SetEntitiesVisible(int value) = 0;
    // Metres: the map area streamed around the player, and the area whose game entities are streamed.
    [[nodiscard]] virtual float VisionRadius() const = 0;
    virtual void SetVisionRadius(float metres) = 0;
    [[nodiscard]] virtual float GameRadius() const = 0;
    virtual void SetGameRadius(float metres) = 0;
    [[nodiscard]] virtual Engine::Vector3 World2Scene(const Corvane::Platform::Mirrin::Location& loc) const = 0;
    [[nodiscard]] virtual Corvane::Platform::Mirrin::Location Scene2World(const Engine::Vector3& pos) const = 0;
    // Gives every tile builder of the layer the new material, and the built tiles' meshes of that layer.
    virtual void ReplaceMaterial(Corvane::Platform::Keelmark::LayerKind mapLayer,
                                 std::shared_ptr<Engine::Material> material) = 0;
    // Hands one entity update to the first entity builder that accepts it; nothing when none does.
    template <typename T> void EntityUpdate(const T& entity, Corvane::Platform::Mirrin::GameEventType gameEventType)
    {
        EntityUpdateRecord(MapEntityRecord::Of(entity), gameEventType);
    }
    virtual void EntityUpdateRecord(const MapEntityRecord& entity,
                                    Corvane::Platform::Mirrin::GameEventType gameEventType) = 0;
    // Every entity of every entity builder, in builder order.
    [[nodiscard]] virtual std::vector<IMapEntity*> GetAllEntities() = 0;
    virtual void SetMapEntitiesVisible(bool visible) = 0;

    // The app's road: null for none. Not owned.
    virtual void SetRoadObserver(IMapRoadObserver* observer) = 0;
    [[nodiscard]] virtual MapTileCounts TileCounts() const = 0;
    // The maps kit failed to start: entities and conversions work, no tile ever comes.
    [[nodiscard]] virtual bool KitFailed() const = 0;
};

} // namespace Ruvadi::Map
