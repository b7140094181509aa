#include "plugin/fakegame/FakeMapWorld.h"

#include "protocol/inventory/PlexoEntity.msg.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Ruvadi::Plugin::FakeGame
{
namespace
{
namespace Native = Corvane::Platform::Mirrin::Native;
using Native::GameEvent;

// Metres: the sphere of the maps' Web Mercator, so distances agree with the map's own to well under a metre here.
constexpr double kEarthRadiusM = 6378137.0;
// The ProviderStatus and LocationType of a fix a running location service measured.
constexpr std::uint32_t kProviderRunning = 3;
constexpr std::uint32_t kFixMeasured = 1;
// Every record of the world is the first and only version the server holds.
constexpr std::uint64_t kRecordTimestamp = 1;

constexpr double Radians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}
constexpr double Degrees(double radians)
{
    return radians * 180.0 / std::numbers::pi;
}

// How the world is laid out around the starting fix: metres and degrees clockwise from north.
constexpr const char* kEntryCostBox = "Spawn_Entry";

struct Placement
{
    const char* Id;
    FakeMapWorld::Kind What;
    double DistanceM;
    double BearingDeg;
};
constexpr Placement kPlacements[] = {
    {"spawn-30", FakeMapWorld::Kind::EncounterSpawn, 30.0, 45.0},
    {"spawn-120", FakeMapWorld::Kind::EncounterSpawn, 120.0, 225.0},
    {"spawn-300", FakeMapWorld::Kind::EncounterSpawn, 300.0, 45.0},
    {"base-50", FakeMapWorld::Kind::StaticMapObject, 50.0, 135.0},
    {"site-450", FakeMapWorld::Kind::StaticMapObject, 450.0, 135.0},
    {"debug-200", FakeMapWorld::Kind::DebugSpawnPoint, 200.0, 315.0},
    {"giver-90", FakeMapWorld::Kind::EncounterSpawn, 90.0, 270.0},
    {"rift-150", FakeMapWorld::Kind::EncounterSpawn, 150.0, 315.0},
    {"choice-180", FakeMapWorld::Kind::EncounterSpawn, 180.0, 90.0},
    // The quest giver and the heroic choice within the near band, where their screens can be played.
    {"giver-35", FakeMapWorld::Kind::EncounterSpawn, 35.0, 180.0},
    {"choice-38", FakeMapWorld::Kind::EncounterSpawn, 38.0, 10.0},
    // The rift rescue within the near band, where it can be played.
    {"rift-35", FakeMapWorld::Kind::EncounterSpawn, 35.0, 300.0},
};

Protos::Point PointAt(double latDeg, double lngDeg)
{
    Protos::Point point;
    point.LatDegrees = latDeg;
    point.LonDegrees = lngDeg;
    return point;
}

// The record the stream carries for the entity: spawns of the starting reality with the spawn interaction
// settings of the fixtures and the hero Gavrin as their enemy (the quest giver shown as its quest's hero Vexa, the
// rift rescue of rare rarity, the spawn 300 m away with the entry cost "Spawn_Entry" of the map templates), a faction
// base and a construction site, a debug spawn point of a combat spawn.
std::string PayloadOf(const FakeMapWorld::Entity& entity)
{
    Protos::PlexoMapEntity wrapped;
    switch (entity.What)
    {
    case FakeMapWorld::Kind::EncounterSpawn:
    {
        auto& spawn = wrapped.MutableEncounterSpawn();
        spawn.Id = entity.Id;
        spawn.Location = PointAt(entity.LatitudeDeg, entity.LongitudeDeg);
        spawn.RefArpRealityId = "Prime";
        spawn.RefMeisInteractionSettingsId = "SpawnInteraction";
        // Each streamed spawn leads to the encounter of its own name in the map templates.
        spawn.RefEncEncounterId = entity.Id;
        // The enemy each spawn shows on the map; the quest giver shows the hero of its quest.
        spawn.VisualReferences.emplace_back().MutableVisualObjectActor().RefCiCharacter =
            entity.Id == "giver-90" || entity.Id == "giver-35" ? "Vexa" : "Gavrin";
        if (entity.Id == "rift-150")
            spawn.Rarity = Protos::Gmt::RarityType::Rare;
        // The far fight asks an entry cost the fixture player can afford.
        if (entity.Id == "spawn-300")
            spawn.RefCbpCostBoxEntry = kEntryCostBox;
        break;
    }
    case FakeMapWorld::Kind::StaticMapObject:
    {
        auto& poi = wrapped.MutablePoi();
        poi.Id = entity.Id;
        poi.Location = PointAt(entity.LatitudeDeg, entity.LongitudeDeg);
        if (entity.Id == "base-50")
        {
            poi.Name = "Fixture faction base";
            Protos::StaticFactionBase base;
            base.Name = poi.Name;
            base.RefFacDefendingFactionProto = "Wardens";
            base.RefFacAttackingFactionProto = "Umbra";
            poi.SetFactionBase(std::move(base));
        }
        else
        {
            poi.Name = "Fixture construction site";
            Protos::StaticConstructionSite site;
            site.Name = poi.Name;
            site.RefFacFactionBaseChoices = {"Wardens", "Umbra"};
            poi.SetConstructionSite(std::move(site));
        }
        break;
    }
    case FakeMapWorld::Kind::DebugSpawnPoint:
    {
        auto& point = wrapped.MutableDebugSpawnPointProto();
        point.Id = entity.Id;
        point.Location = PointAt(entity.LatitudeDeg, entity.LongitudeDeg);
        point.State = Protos::DebugSpawnPointProto_DebugSpawnPointState::COMBAT;
        break;
    }
    }
    return wrapped.ToByteArray();
}

} // namespace

FakeMapWorld::FakeMapWorld(const Native::KestroFakeControl& control) : m_control(control)
{
    for (const auto& placed : kPlacements)
    {
        const auto at = Offset(kStartLatitudeDeg, kStartLongitudeDeg, placed.DistanceM, placed.BearingDeg);
        Entity entity{placed.Id, placed.What, at.LatitudeDeg, at.LongitudeDeg, {}};
        entity.Payload = PayloadOf(entity);
        m_entities.push_back(std::move(entity));
    }
    m_visible.assign(m_entities.size(), false);
}

void FakeMapWorld::Step(double timestampS)
{
    if (m_walkTarget)
        StepTowardsTarget(timestampS);
    else if (m_walkLeftM > 0.0 && (m_nextWalkStepAtS < 0.0 || timestampS >= m_nextWalkStepAtS))
    {
        const double step = std::min(m_walkStepM, m_walkLeftM);
        m_latitudeDeg = Offset(m_latitudeDeg, m_longitudeDeg, step, 0.0).LatitudeDeg;
        m_walkLeftM -= step;
        m_nextWalkStepAtS = timestampS + m_walkEveryS;
    }
    if (m_holdForS)
    {
        m_heldUntilS = timestampS + *m_holdForS;
        m_holdForS.reset();
    }
    if (m_heldUntilS && timestampS >= *m_heldUntilS)
        m_heldUntilS.reset();
    if (!m_heldUntilS)
        PushFix(timestampS);
    Native::ViewPointData view{};
    if (m_control.ReadView != nullptr && m_control.ReadView(kMainViewId, &view) != 0)
        StreamForView(view);
}

void FakeMapWorld::HoldFixes(double seconds)
{
    // The negated comparison also takes NaN as no hold.
    if (!(seconds > 0.0))
    {
        m_holdForS.reset();
        m_heldUntilS.reset();
        return;
    }
    m_holdForS = seconds;
}

void FakeMapWorld::StartWalk(double northMetres, double stepMetres, double stepEverySeconds)
{
    m_walkTarget.reset();
    // The negated comparisons also refuse NaN.
    if (!(northMetres > 0.0) || !(stepMetres > 0.0) || !std::isfinite(northMetres) || !std::isfinite(stepMetres))
    {
        m_walkLeftM = 0.0;
        return;
    }
    m_walkLeftM = northMetres;
    m_walkStepM = stepMetres;
    m_walkEveryS = std::isfinite(stepEverySeconds) && stepEverySeconds > 0.0 ? stepEverySeconds : 0.0;
    m_nextWalkStepAtS = -1.0;
}

bool FakeMapWorld::StartWalkTo(double latitudeDeg, double longitudeDeg, double metresPerSecond, double stepEverySeconds)
{
    m_walkLeftM = 0.0;
    m_walkTarget.reset();
    // The negated comparisons also refuse NaN.
    if (!(std::abs(latitudeDeg) <= 90.0) || !(std::abs(longitudeDeg) <= 180.0) || !(metresPerSecond > 0.0) ||
        !std::isfinite(metresPerSecond))
        return false;
    m_walkTarget = Point{latitudeDeg, longitudeDeg};
    m_walkSpeedMps = metresPerSecond;
    m_walkEveryS = std::isfinite(stepEverySeconds) && stepEverySeconds > 0.0 ? stepEverySeconds : 0.0;
    m_lastWalkAtS = -1.0;
    return true;
}

void FakeMapWorld::StepTowardsTarget(double timestampS)
{
    if (m_lastWalkAtS < 0.0)
    {
        m_lastWalkAtS = timestampS;
        return;
    }
    const double since = timestampS - m_lastWalkAtS;
    if (!(since > 0.0) || since < m_walkEveryS)
        return;
    m_lastWalkAtS = timestampS;
    const double metres = m_walkSpeedMps * since;
    const double left = DistanceM(m_latitudeDeg, m_longitudeDeg, m_walkTarget->LatitudeDeg, m_walkTarget->LongitudeDeg);
    if (left <= metres)
    {
        m_latitudeDeg = m_walkTarget->LatitudeDeg;
        m_longitudeDeg = m_walkTarget->LongitudeDeg;
        m_walkTarget.reset();
        return;
    }
    // Along the great circle to the point: its bearing is taken anew at every step.
    const auto next =
        Offset(m_latitudeDeg, m_longitudeDeg, metres,
               BearingDeg(m_latitudeDeg, m_longitudeDeg, m_walkTarget->LatitudeDeg, m_walkTarget->LongitudeDeg));
    m_latitudeDeg = next.LatitudeDeg;
    m_longitudeDeg = next.LongitudeDeg;
}

std::vector<Protos::IncidentSpawnProto> FakeMapWorld::IncidentSpawns()
{
    Protos::IncidentSpawnProto spawn;
    spawn.Id = "inc-40";
    const auto at = Offset(kStartLatitudeDeg, kStartLongitudeDeg, 40.0, 90.0);
    spawn.Location = PointAt(at.LatitudeDeg, at.LongitudeDeg);
    spawn.RefIncIncidentDataProto = "Fixture";
    spawn.RefCiRewardCharacter = "Vexa";
    spawn.SkillPower = 40;
    auto& npc = spawn.EntityOverrides.emplace_back();
    npc.SceneActorName = "NPC1";
    npc.AssetId = "Gavrin";
    spawn.U3DCutsceneVisuals = "cine_Incident_Fixture";
    spawn.RefRtRewards = "Incident_Fixture";
    auto& difficulty = spawn.CrDifficulty.Mutable();
    difficulty.CrType = Protos::Gmt::CRDifficulty_CrType::Dynamic;
    difficulty.SetEncounterLevelDelta(1);
    return {spawn};
}

std::vector<std::string> FakeMapWorld::VisibleIds() const
{
    std::vector<std::string> ids;
    for (std::size_t i = 0; i < m_entities.size(); ++i)
        if (m_visible[i])
            ids.push_back(m_entities[i].Id);
    return ids;
}

double FakeMapWorld::DistanceM(double latADeg, double lngADeg, double latBDeg, double lngBDeg)
{
    // Haversine: well-conditioned at the few metres between neighbouring entities.
    const double dLat = Radians(latBDeg - latADeg);
    const double dLng = Radians(lngBDeg - lngADeg);
    const double h = std::sin(dLat / 2) * std::sin(dLat / 2) +
                     std::cos(Radians(latADeg)) * std::cos(Radians(latBDeg)) * std::sin(dLng / 2) * std::sin(dLng / 2);
    return 2.0 * kEarthRadiusM * std::asin(std::min(1.0, std::sqrt(h)));
}

FakeMapWorld::Point FakeMapWorld::Offset(double latDeg, double lngDeg, double distanceM, double bearingDeg)
{
    const double angular = distanceM / kEarthRadiusM;
    const double bearing = Radians(bearingDeg);
    const double lat = Radians(latDeg);
    const double lat2 =
        std::asin(std::sin(lat) * std::cos(angular) + std::cos(lat) * std::sin(angular) * std::cos(bearing));
    const double lng2 = Radians(lngDeg) + std::atan2(std::sin(bearing) * std::sin(angular) * std::cos(lat),
                                                     std::cos(angular) - std::sin(lat) * std::sin(lat2));
    return {Degrees(lat2), Degrees(lng2)};
}

double FakeMapWorld::BearingDeg(double latADeg, double lngADeg, double latBDeg, double lngBDeg)
{
    const double latA = Radians(latADeg);
    const double latB = Radians(latBDeg);
    const double dLng = Radians(lngBDeg - lngADeg);
    const double bearing =
        Degrees(std::atan2(std::sin(dLng) * std::cos(latB),
                           std::cos(latA) * std::sin(latB) - std::sin(latA) * std::cos(latB) * std::cos(dLng)));
    return bearing < 0.0 ? bearing + 360.0 : bearing;
}

void FakeMapWorld::PushFix(double timestampS) const
{
    if (m_control.PushLocation == nullptr)
        return;
    Native::LocationData fix{};
    fix.LatitudeDeg = m_latitudeDeg;
    fix.LongitudeDeg = m_longitudeDeg;
    fix.AccuracyM = kFixAccuracyM;
    fix.TimestampS = timestampS;
    fix.ProviderStatus = kProviderRunning;
    fix.LocationType = kFixMeasured;
    m_control.PushLocation(&fix);
}

void FakeMapWorld::StreamForView(const Native::ViewPointData& view)
{
    struct Change
    {
        std::size_t Index;
        bool Visible;
    };
    std::vector<Change> changes;
    for (std::size_t i = 0; i < m_entities.size(); ++i)
    {
        const auto& entity = m_entities[i];
        const bool inside = DistanceM(view.latitudeDeg, view.longitudeDeg, entity.LatitudeDeg, entity.LongitudeDeg) <=
                            view.gameAreaRadiusM;
        if (inside != m_visible[i])
            changes.push_back({i, inside});
    }
    if (changes.empty() || m_control.QueueGameEvent == nullptr)
        return;
    const auto queue = [this](GameEvent event, const char* guid, const std::string& payload = {})
    {
        m_control.QueueGameEvent(static_cast<std::int32_t>(event), guid, kRecordTimestamp,
                                 reinterpret_cast<const std::uint8_t*>(payload.data()),
                                 static_cast<std::int32_t>(payload.size()));
    };
    queue(GameEvent::SCENE_BEGIN, nullptr);
    for (const auto& change : changes)
    {
        const auto& entity = m_entities[change.Index];
        if (change.Visible)
        {
            queue(GameEvent::GAME_ENTITY_TRANSLATE, entity.Id.c_str(), entity.Payload);
            queue(GameEvent::GAME_ENTITY_VISIBLE, entity.Id.c_str());
        }
        else
        {
            queue(GameEvent::GAME_ENTITY_HIDDEN, entity.Id.c_str());
        }
        m_visible[change.Index] = change.Visible;
    }
    queue(GameEvent::SCENE_END, nullptr);
}

} // namespace Ruvadi::Plugin::FakeGame
