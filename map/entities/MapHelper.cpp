#include "map/entities/MapHelper.h"

#include "core/Format.h"
#include "core/Singleton.h"
#include "core/constants/GmtConst.h"
#include "map/api/ILocalMapEntityManager.h"
#include "map/api/IMapManager.h"
#include "map/entities/MapEntityThresholdRule.h"
#include "platform/mirrin/IGameEntityManager.h"
#include "platform/mirrin/IMirrinPlugin.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "protocol/world/PoiSettings.msg.h"
#include "state/api/IAltRealitiesManager.h"
#include "state/api/IClockManager.h"
#include "state/api/IGmtManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <type_traits>

namespace Ruvadi::Map::Entities
{

namespace
{

namespace Mirrin = Corvane::Platform::Mirrin;

constexpr float kNoDistance = std::numeric_limits<float>::infinity();

// The stream's record of that id and exact type, else the device-side entities' answer.
template <typename T, typename LocalLookup>
std::optional<T> StreamThenLocal(std::string_view id, LocalLookup localLookup)
{
    // An empty id names nothing, and the stream would read it as a guid.
    if (id.empty())
        return std::nullopt;
    // Without the plug-in or its entity store (a run without an entity parser) only device-side entities exist.
    if (auto* plugin = Core::Singleton<Mirrin::IMirrinPlugin>::Get())
        if (const auto* stream = plugin->GameEntityManager())
            if (auto found = stream->Find<T>(std::string(id)))
                return found;
    // Before boot makes the device-side entities there are none.
    if (const auto* local = Core::Singleton<ILocalMapEntityManager>::Get())
        return localLookup(*local, id);
    return std::nullopt;
}

template <typename T> MapEntityRecordValue AsValue(std::optional<T> record)
{
    if (record)
        return std::move(*record);
    return std::monostate{};
}

bool IsFinite(const Engine::Vector3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

} // namespace

const Core::LogGroup& MapHelper::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("map.map_helper", Core::LogLevel::Error);
    return s_log;
}

// --- Records

std::optional<Protos::ClientStaticMapObjectProto> MapHelper::GetPoiEntity(std::string_view id)
{
    return StreamThenLocal<Protos::ClientStaticMapObjectProto>(
        id, [](const ILocalMapEntityManager& local, std::string_view key) { return local.GetLocalPoi(key); });
}

std::optional<Protos::IncidentSpawnProto> MapHelper::GetIncidentEntity(std::string_view id)
{
    return StreamThenLocal<Protos::IncidentSpawnProto>(id, [](const ILocalMapEntityManager& local, std::string_view key)
                                                       { return local.GetLocalSpawn(key); });
}

std::optional<Protos::UpgradesMaterialBoxSpawnProto> MapHelper::GetUpgradeEntity(std::string_view id)
{
    return StreamThenLocal<Protos::UpgradesMaterialBoxSpawnProto>(
        id, [](const ILocalMapEntityManager& local, std::string_view key) { return local.GetLocalMaterialSpawn(key); });
}

std::optional<Protos::RiftRescueSpawnProto> MapHelper::GetRiftRescueEntity(std::string_view id)
{
    return StreamThenLocal<Protos::RiftRescueSpawnProto>(id,
                                                         [](const ILocalMapEntityManager& local, std::string_view key)
                                                         { return local.GetLocalRiftRescueSpawn(key); });
}

std::optional<Protos::EncounterSpawnProto> MapHelper::GetEncounterSpawnEntity(std::string_view id)
{
    return StreamThenLocal<Protos::EncounterSpawnProto>(id,
                                                        [](const ILocalMapEntityManager& local, std::string_view key)
                                                        { return local.GetLocalEncounterSpawn(key); });
}

std::optional<Protos::DebugSpawnPointProto> MapHelper::GetDebugSpawnPointEntity(std::string_view /*id*/)
{
    return std::nullopt;
}

MapEntityRecordValue MapHelper::GetSpawnFromId(std::string_view id, MapEntityKind kind)
{
    switch (kind)
    {
    case MapEntityKind::Poi:
        return AsValue(GetPoiEntity(id));
    case MapEntityKind::IncidentSpawn:
        return AsValue(GetIncidentEntity(id));
    case MapEntityKind::UpgradesBox:
        return AsValue(GetUpgradeEntity(id));
    case MapEntityKind::RiftRescueSpawn:
        return AsValue(GetRiftRescueEntity(id));
    case MapEntityKind::EncounterSpawn:
        return AsValue(GetEncounterSpawnEntity(id));
    default:
        // Face-off spawns and debug spawn points have no record lookup.
        return std::monostate{};
    }
}

// --- Locations

Mirrin::Location MapHelper::GetLocation(std::string_view id, const Protos::Point& point)
{
    // Before boot makes the device-side entities every id is a stream entity's.
    if (const auto* local = Core::Singleton<ILocalMapEntityManager>::Get(); local != nullptr && !id.empty())
        if (local->IsLocalMapEntity(id))
            return local->GetLocalMapEntityLocation(id);
    Mirrin::Location location;
    location.LatitudeDeg = point.LatDegrees;
    location.LongitudeDeg = point.LonDegrees;
    return location;
}

Mirrin::Location MapHelper::GetInteractionLocation(const EntityInteraction& interaction)
{
    const auto& id = interaction.EntityId;
    switch (interaction.EntityType)
    {
    case MapEntityKind::Poi:
    case MapEntityKind::IncidentSpawn:
    case MapEntityKind::UpgradesBox:
    case MapEntityKind::RiftRescueSpawn:
    case MapEntityKind::EncounterSpawn:
        break;
    default:
        // The sender's bug: only these kinds start an interaction with a place.
        throw std::out_of_range(Core::Format("no location for an interaction with a map entity of kind {0}",
                                             static_cast<int>(interaction.EntityType)));
    }
    const MapEntityRecordValue record = GetSpawnFromId(id, interaction.EntityType);
    if (std::holds_alternative<std::monostate>(record))
    {
        // The entity went between the tap and this question; its id may still name a device-side place.
        Log().Warning("No record of map entity '{0}' (kind {1}) for its interaction's location", id,
                      static_cast<int>(interaction.EntityType));
        return GetLocation(id, Protos::Point{});
    }
    return std::visit(
        [](const auto& value) -> Mirrin::Location
        {
            if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::monostate>)
                return {};
            else
                return GetLocation(value);
        },
        record);
}

// --- Distances

float MapHelper::DistanceFromPlayer(const Mirrin::Location& player, const Engine::Vector3& entityPosition)
{
    // A broken fix or position is never near anything.
    if (!std::isfinite(player.LatitudeDeg) || !std::isfinite(player.LongitudeDeg) || !IsFinite(entityPosition))
        return kNoDistance;
    // Without the map there is no scene to measure in.
    const auto* map = Core::Singleton<IMapManager>::Get();
    if (map == nullptr)
        return kNoDistance;
    const Engine::Vector3 playerPosition = map->World2Scene(player);
    const float dx = playerPosition.x - entityPosition.x;
    const float dy = playerPosition.y - entityPosition.y;
    const float dz = playerPosition.z - entityPosition.z;
    const float distance = std::sqrt(dx * dx + dy * dy + dz * dz);
    return std::isfinite(distance) ? distance : kNoDistance;
}

float MapHelper::DistanceFromPlayer(const Mirrin::Location& player, const Mirrin::Location& entity)
{
    if (!std::isfinite(entity.LatitudeDeg) || !std::isfinite(entity.LongitudeDeg))
        return kNoDistance;
    // Without the map there is no scene to measure in.
    const auto* map = Core::Singleton<IMapManager>::Get();
    if (map == nullptr)
        return kNoDistance;
    return DistanceFromPlayer(player, map->World2Scene(entity));
}

std::optional<Protos::Gmt::MapEntityThresholdSettings>
MapHelper::GetClosestToPlayerThresholdSetting(float distFromPlayer, std::string_view interactionSettingsId)
{
    // Without templates (a tool that loads none) no settings exist.
    const auto* templates = Core::Singleton<State::IGmtManager>::Get();
    const auto* settings = templates != nullptr
                               ? templates->TryGet<Protos::Gmt::MapEntityInteractionSettings>(interactionSettingsId)
                               : nullptr;
    if (settings == nullptr)
    {
        Log().Error("No interaction settings GMT found for id {0}", interactionSettingsId);
        return std::nullopt;
    }
    const auto* best = MapEntityThresholdRule::Closest(settings->MapEntityThresholdSettings, distFromPlayer);
    if (best == nullptr)
        return std::nullopt;
    return *best;
}

std::optional<Protos::Gmt::MapEntityThresholdSettings>
MapHelper::GetClosestToPlayerThresholdSetting(const Mirrin::Location& player, const Mirrin::Location& entity,
                                              std::string_view interactionSettingsId)
{
    return GetClosestToPlayerThresholdSetting(DistanceFromPlayer(player, entity), interactionSettingsId);
}

// --- Settings ids

std::optional<std::string> MapHelper::GetPoiInteractionSettingsId()
{
    // Without templates (a tool that loads none) the POI settings are as missing as with an empty set.
    const auto* templates = Core::Singleton<State::IGmtManager>::Get();
    const auto* settings = templates != nullptr ? templates->TryGet<Protos::Gmt::PoiGlobalSettingProto>(
                                                      Core::Constants::GmtConst::POI_GLOBAL_SETTINGS_GMT_ID)
                                                : nullptr;
    if (settings == nullptr)
    {
        Log().Error("Couldn't find default POI Global Settings GMT");
        return std::nullopt;
    }
    return settings->RefMeisInteractionSettingsId;
}

std::set<std::string, std::less<>> MapHelper::GetAllSpawnSettingsForCurrentReality()
{
    std::set<std::string, std::less<>> ids;
    // Without templates or the realities manager (a tool) there is no current reality.
    const auto* templates = Core::Singleton<State::IGmtManager>::Get();
    const auto* realities = Core::Singleton<State::IAltRealitiesManager>::Get(); // Get: none in a tool, as above
    if (templates == nullptr || realities == nullptr)
        return ids;
    const std::string reality = realities->CurrentRealityId();
    // No reality is not a reality: a settings list holding an empty id must not match it.
    if (reality.empty())
        return ids;
    for (const auto& [id, settings] : templates->GetAll<Protos::Gmt::SpawnSettingsProto>())
    {
        const auto& listed = settings.RefArpAltRealities;
        if (std::find(listed.begin(), listed.end(), reality) != listed.end())
            ids.insert(State::IGmtManager::TrimPrefix<Protos::Gmt::SpawnSettingsProto>(id));
    }
    return ids;
}

// --- Geography

double MapHelper::GetDistanceBetweenLatLng(double lat1, double lng1, double lat2, double lng2)
{
    if (!std::isfinite(lat1) || !std::isfinite(lng1) || !std::isfinite(lat2) || !std::isfinite(lng2))
        return std::numeric_limits<double>::infinity();
    const double sinLat = std::sin((lat2 - lat1) * DEG_TO_RAD / 2.0);
    const double sinLng = std::sin((lng2 - lng1) * DEG_TO_RAD / 2.0);
    const double a = sinLat * sinLat + std::cos(lat1 * DEG_TO_RAD) * std::cos(lat2 * DEG_TO_RAD) * (sinLng * sinLng);
    // Rounding can lift a just above 1 for nearly opposite points, where sqrt(1 - a) would be NaN.
    const double clamped = std::clamp(a, 0.0, 1.0);
    return 2.0 * std::atan2(std::sqrt(clamped), std::sqrt(1.0 - clamped)) * EARTH_RADIUS_METERS;
}

Mirrin::Location MapHelper::ToLocation(const Protos::Point& point)
{
    Mirrin::Location location;
    location.LatitudeDeg = point.LatDegrees;
    location.LongitudeDeg = point.LonDegrees;
    location.AltitudeM = 0;
    location.AccuracyM = 0.1;
    // Without a clock manager (a tool without state) the fix carries no time.
    if (const auto* clock = Core::Singleton<State::IClockManager>::Get())
        location.TimestampS = static_cast<double>(clock->GetNowUtcInSeconds());
    location.ProviderStatus = Mirrin::ProviderStatus::Running;
    location.LocationType = Mirrin::LocationType::Computed;
    return location;
}

Protos::Point MapHelper::ToPoint(const Mirrin::Location& location)
{
    Protos::Point point;
    point.LatDegrees = location.LatitudeDeg;
    point.LonDegrees = location.LongitudeDeg;
    return point;
}

} // namespace Ruvadi::Map::Entities
