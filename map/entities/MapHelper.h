#pragma once
// The operations every map part shares: the live record of a map entity by id (the plug-in's entity stream first,
// then the device-side entities), entity locations, distances on the ground and in the map scene, the interaction
// band of a distance, and the interaction-settings ids of POIs and spawns. Static operations over the services in
// the locator; main thread only.
//
//     if (const auto spawn = MapHelper::GetEncounterSpawnEntity(id))
//     {
//         const float metres = MapHelper::DistanceFromPlayer(fix, MapHelper::GetLocation(*spawn));
//         const auto band = MapHelper::GetClosestToPlayerThresholdSetting(metres, spawn->RefMeisInteractionSettingsId);
//     }
//
// Great-circle distances here use a radius of 6367000 m, unlike Corvane::Platform::MapMath's 6378137 m: the two
// differ by about 0.17 %, and each caller keeps the one its figures were tuned with.

#include "core/LogGroup.h"
#include "engine/Vector3.h"
#include "map/api/EntityInteraction.h"
#include "map/api/IMapEntity.h"
#include "platform/mirrin/ViewPoint.h"
#include "protocol/inventory/MapObjectEntity.msg.h"
#include "protocol/inventory/UpgradeMaterials.msg.h"
#include "protocol/world/Spawns.msg.h"

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>

namespace Ruvadi::Map::Entities
{

// The record of one map entity as GetSpawnFromId finds it: monostate for none.
using MapEntityRecordValue =
    std::variant<std::monostate, Protos::ClientStaticMapObjectProto, Protos::IncidentSpawnProto,
                 Protos::UpgradesMaterialBoxSpawnProto, Protos::RiftRescueSpawnProto, Protos::EncounterSpawnProto>;

class MapHelper
{
public:
    MapHelper() = delete;

    // The client spawn-point settings template (read by the map manager and the incident feature).
    static constexpr std::string_view SpawnPointSettingClientGmtId = "Spawn_Point_Setting_Client";
    static constexpr double EARTH_RADIUS_METERS = 6367000.0;
    // pi/180 rounded to single precision, then used in double precision: the distances' figures were made so.
    static constexpr double DEG_TO_RAD = static_cast<double>(static_cast<float>(3.14159265358979323846 / 180.0));

    // "map.map_helper", from Error.
    [[nodiscard]] static const Core::LogGroup& Log();

    // The record of kind with that id: the stream's when it has one, else the device-side entity's. None for an
    // empty id, an id neither knows and every kind without a record lookup (FaceOffSpawn, DebugSpawnPointProto).
    [[nodiscard]] static MapEntityRecordValue GetSpawnFromId(std::string_view id, MapEntityKind kind);
    [[nodiscard]] static std::optional<Protos::ClientStaticMapObjectProto> GetPoiEntity(std::string_view id);
    [[nodiscard]] static std::optional<Protos::IncidentSpawnProto> GetIncidentEntity(std::string_view id);
    [[nodiscard]] static std::optional<Protos::UpgradesMaterialBoxSpawnProto> GetUpgradeEntity(std::string_view id);
    [[nodiscard]] static std::optional<Protos::RiftRescueSpawnProto> GetRiftRescueEntity(std::string_view id);
    [[nodiscard]] static std::optional<Protos::EncounterSpawnProto> GetEncounterSpawnEntity(std::string_view id);
    // Debug spawn points are never looked up: always none.
    [[nodiscard]] static std::optional<Protos::DebugSpawnPointProto> GetDebugSpawnPointEntity(std::string_view id);

    // A device-side entity's place from the local map entities; otherwise the point's latitude and longitude with
    // every other field zero.
    [[nodiscard]] static Corvane::Platform::Mirrin::Location GetLocation(std::string_view id,
                                                                         const Protos::Point& point);
    // For a record of any of the six kinds.
    template <typename Record>
    [[nodiscard]] static Corvane::Platform::Mirrin::Location GetLocation(const Record& record)
    {
        return GetLocation(record.Id, record.Location.Get());
    }
    // The location of the interaction's entity by its kind. A kind without a record lookup throws
    // std::out_of_range, as it is the sender's bug; an entity whose record is gone gives what GetLocation gives
    // for its id alone (a device-side entity's place, else all zero) and one Warning.
    [[nodiscard]] static Corvane::Platform::Mirrin::Location
    GetInteractionLocation(const EntityInteraction& interaction);

    // Scene metres between the player's fix and a scene position. Infinity when there is no map manager or a
    // position is not finite, so a broken fix never counts as near.
    [[nodiscard]] static float DistanceFromPlayer(const Corvane::Platform::Mirrin::Location& player,
                                                  const Engine::Vector3& entityPosition);
    [[nodiscard]] static float DistanceFromPlayer(const Corvane::Platform::Mirrin::Location& player,
                                                  const Corvane::Platform::Mirrin::Location& entity);
    // The threshold with the smallest range above the distance (the first of equal ranges); none when the distance
    // reaches every range or the settings template is missing (logged).
    [[nodiscard]] static std::optional<Protos::Gmt::MapEntityThresholdSettings>
    GetClosestToPlayerThresholdSetting(float distFromPlayer, std::string_view interactionSettingsId);
    [[nodiscard]] static std::optional<Protos::Gmt::MapEntityThresholdSettings>
    GetClosestToPlayerThresholdSetting(const Corvane::Platform::Mirrin::Location& player,
                                       const Corvane::Platform::Mirrin::Location& entity,
                                       std::string_view interactionSettingsId);

    // The interaction settings of every POI, from the POI global settings "DefaultPoiSettings"; none (logged)
    // without them.
    [[nodiscard]] static std::optional<std::string> GetPoiInteractionSettingsId();
    // The names (without kind prefix) of the spawn settings that list the current reality; empty when there is no
    // current reality.
    [[nodiscard]] static std::set<std::string, std::less<>> GetAllSpawnSettingsForCurrentReality();

    // Metres along the great circle between two positions in degrees. Infinity when a coordinate is not finite.
    [[nodiscard]] static double GetDistanceBetweenLatLng(double lat1, double lng1, double lat2, double lng2);
    [[nodiscard]] static double Deg2rad(double degrees) { return degrees * DEG_TO_RAD; }
    // -90 to 90 and -180 to 180, both ends included; NaN is neither.
    [[nodiscard]] static bool IsLatValid(double latitude) { return latitude >= -90.0 && latitude <= 90.0; }
    [[nodiscard]] static bool IsLngValid(double longitude) { return longitude >= -180.0 && longitude <= 180.0; }
    // A computed fix at the point: altitude 0, accuracy 0.1 m, timestamp the clock manager's Unix seconds (0
    // without one), provider Running.
    [[nodiscard]] static Corvane::Platform::Mirrin::Location ToLocation(const Protos::Point& point);
    [[nodiscard]] static Protos::Point ToPoint(const Corvane::Platform::Mirrin::Location& location);
};

} // namespace Ruvadi::Map::Entities
