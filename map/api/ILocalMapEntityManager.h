#pragma once
// The device-side map entities, in the service locator: the player's LocalMapEntity records, each naming a
// LocalMapEntityTemplate that says what the entity is and whether it stands still or follows the player. The
// system "local_map_entity_manager" chooses each entity's place once per run, feeds it to the map through
// IMapManager::EntityUpdate<T> like the live stream's entities, and polls the server every 15 s for new records;
// these queries answer the other map parts' questions about them. Main thread only.
//
//     const auto* local = Core::Singleton<Map::ILocalMapEntityManager>::Get();   // null before boot
//     if (local != nullptr && local->IsLocalMapEntity(id))
//     {
//         const auto where = local->GetLocalMapEntityLocation(id);               // all zero: not placed yet
//         if (const auto spawn = local->GetLocalEncounterSpawn(id))
//             Use(*spawn, where);
//     }
//
// Every answer is a copy: the records and templates behind it change with each inventory delta.

#include "platform/mirrin/ViewPoint.h"
#include "protocol/inventory/MapEntities.msg.h"
#include "protocol/inventory/MapObjectEntity.msg.h"
#include "protocol/inventory/UpgradeMaterials.msg.h"
#include "protocol/world/LocalEntites.msg.h"

#include <optional>
#include <string_view>

namespace Ruvadi::Map
{

class ILocalMapEntityRoadObserver;

class ILocalMapEntityManager
{
public:
    virtual ~ILocalMapEntityManager() = default;

    // The place chosen for the record this run, as a computed fix (altitude 0, accuracy 0.1 m, timestamp now in
    // Unix seconds, provider Running); an all-zero Location when none has been chosen.
    [[nodiscard]] virtual Corvane::Platform::Mirrin::Location GetLocalMapEntityLocation(std::string_view id) const = 0;
    // The map's record of a POI entity (its Id, and its active crime scene when the template has one; no
    // location: the map asks GetLocalMapEntityLocation). None when the inventory holds no such record or its
    // template is not a POI.
    [[nodiscard]] virtual std::optional<Protos::ClientStaticMapObjectProto> GetLocalPoi(std::string_view id) const = 0;
    // The template's entity when it is of the asked kind; none when the record, its template or that kind is
    // missing.
    [[nodiscard]] virtual std::optional<Protos::IncidentSpawnProto> GetLocalSpawn(std::string_view id) const = 0;
    [[nodiscard]] virtual std::optional<Protos::RiftRescueSpawnProto>
    GetLocalRiftRescueSpawn(std::string_view id) const = 0;
    [[nodiscard]] virtual std::optional<Protos::UpgradesMaterialBoxSpawnProto>
    GetLocalMaterialSpawn(std::string_view id) const = 0;
    [[nodiscard]] virtual std::optional<Protos::EncounterSpawnProto>
    GetLocalEncounterSpawn(std::string_view id) const = 0;
    // The inventory's record of that id, or none.
    [[nodiscard]] virtual std::optional<Protos::Inventory::LocalMapEntity>
    GetLocalMapEntity(std::string_view id) const = 0;
    // The template of the record of that id. A record without a template name gets one made from the record (a
    // static place at its LocationOverride, and a material spawn when it carries upgrades metadata); no record
    // gets an empty template with an empty static behaviour. None when the record names a template the set does
    // not hold.
    [[nodiscard]] virtual std::optional<Protos::Gmt::LocalMapEntityTemplate>
    GetLocalMapEntityTemplate(std::string_view itemId) const = 0;
    // Whether the inventory holds a LocalMapEntity of that id.
    [[nodiscard]] virtual bool IsLocalMapEntity(std::string_view id) const = 0;
    // Latitude and longitude of the last fix; zero before the first.
    [[nodiscard]] virtual Protos::Point GetCurrentPlayerLocationInPoint() const = 0;

    // The app's road: null for none. Not owned.
    virtual void SetRoadObserver(ILocalMapEntityRoadObserver* observer) = 0;
};

} // namespace Ruvadi::Map
