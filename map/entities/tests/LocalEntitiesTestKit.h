/*
 * Builds inputs for the entity manager and records its outputs in plain public fields. PointAt
 * turns metres into degrees and FlatMap::World2Scene turns them back, both using the same origin
 * constants, so a test can think in metres throughout. Records name a template, and the template
 * builders fill the envelope that name refers to; Item wraps a record as an inventory item. What
 * the manager then does lands in FlatMap::Updates and in RecordingRoad's lists in call order, and
 * stays there until a test clears it. TestClock and SwitchConditions are read at the moment of
 * each call, so changing their fields notifies nobody.
 */
#pragma once
// What the device-side entities' tests and benchmarks share: a map whose scene is metres east and north of a fixed
// origin (a flat projection, exact enough for hundreds of metres) and which records every entity update, a clock
// the test sets, a condition manager that answers what the test says, a road observer that records what it is
// told, and the records and templates of the three kinds the fake server hands out. Free of the test framework.

#include "engine/Vector3.h"
#include "map/api/ILocalMapEntityRoadObserver.h"
#include "map/api/IMapManager.h"
#include "protocol/gmt/Conditional.msg.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "protocol/inventory/MapEntities.msg.h"
#include "protocol/inventory/MapObjectEntity.msg.h"
#include "protocol/inventory/RuvadiInventory.msg.h"
#include "protocol/world/LocalEntites.msg.h"
#include "state/api/IClockManager.h"
#include "state/api/IConditionalManager.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Map::Entities::Testing
{

namespace Mirrin = Corvane::Platform::Mirrin;

// PointAt and FlatMap both measure from this pair. At this latitude a degree of longitude is about
// 0.62 of a degree of latitude in metres, so mixing up the axes shows in the distances.
inline constexpr double kOriginLatDeg = 51.5074;
inline constexpr double kOriginLngDeg = -0.1278;
// Metres of one degree of latitude on the maps' sphere (6,378,137 m).
inline constexpr double kMetresPerDegree = 6378137.0 * std::numbers::pi / 180.0;

// The accuracy, status and type are the same for each fix built here; a test that depends on
// another provider status has to change the result itself.
inline Mirrin::Location Fix(double latitudeDeg, double longitudeDeg)
{
    Mirrin::Location fix;
    fix.LatitudeDeg = latitudeDeg;
    fix.LongitudeDeg = longitudeDeg;
    fix.AccuracyM = 10;
    fix.ProviderStatus = Mirrin::ProviderStatus::Running;
    fix.LocationType = Mirrin::LocationType::Measured;
    return fix;
}

// The point eastM and northM metres from the origin.
inline Protos::Point PointAt(double eastM, double northM)
{
    Protos::Point point;
    // A degree is about 111,319 m here, so 100 m north adds roughly 0.000898 degrees.
    point.LatDegrees = kOriginLatDeg + northM / kMetresPerDegree;
    // Meridians close up towards the poles, so the same 100 m east takes more degrees: 100 /
    // (111,319 * 0.6224) is about 0.001443. The cosine is the origin's, not the point's, which
    // keeps the grid flat and exactly reversible.
    point.LonDegrees = kOriginLngDeg + eastM / (kMetresPerDegree * std::cos(kOriginLatDeg * std::numbers::pi / 180.0));
    return point;
}

inline Mirrin::Location FixAt(double eastM, double northM)
{
    const auto point = PointAt(eastM, northM);
    return Fix(point.LatDegrees, point.LonDegrees);
}

// Visibility and radius setters are ignored and the getters give constants, so nothing a caller
// sets here changes later answers. The parts with behaviour are the projection and the recording
// of updates.
class FlatMap final : public IMapManager
{
public:
    struct Update
    {
        std::string Type; // "Poi" or "EncounterSpawn"; "Other" for any other record
        std::string Id;
        Mirrin::GameEventType Kind = Mirrin::GameEventType::Unknown;

        // Compares all three fields, which lets tests match whole lists of updates including their
        // order.
        friend bool operator==(const Update&, const Update&) = default;
        // For the test framework's messages.
        friend std::ostream& operator<<(std::ostream& out, const Update& update)
        {
            return out << update.Type << " " << update.Id << " " << static_cast<int>(update.Kind);
        }
    };

    [[nodiscard]] int MapVisible() const override { return 1; }
    void SetMapVisible(int) override {}
    [[nodiscard]] int EntitiesVisible() const override { return 1; }
    void SetEntitiesVisible(int) override {}
    [[nodiscard]] float VisionRadius() const override { return 886; }
    void SetVisionRadius(float) override {}
    [[nodiscard]] float GameRadius() const override { return 500; }
    void SetGameRadius(float) override {}
    [[nodiscard]] Engine::Vector3 World2Scene(const Mirrin::Location& loc) const override
    {
        const double east = (loc.LongitudeDeg - kOriginLngDeg) * kMetresPerDegree * CosOrigin();
        // The origin is subtracted in double before narrowing to float. A float near 51.5 degrees
        // moves in steps of about 0.4 m, while a float near 50 m is exact to a few thousandths of
        // a millimetre.
        const double north = (loc.LatitudeDeg - kOriginLatDeg) * kMetresPerDegree;
        // Scene x is east and z is north; the height is fixed at 0 and the altitude of the fix is
        // dropped.
        return Engine::Vector3{static_cast<float>(east), 0.0f, static_cast<float>(north)};
    }
    [[nodiscard]] Mirrin::Location Scene2World(const Engine::Vector3& pos) const override
    {
        // The inverse of World2Scene for x and z. The height is ignored, and the result carries
        // the constant accuracy and status of Fix.
        const auto point = PointAt(pos.x, pos.z);
        return Fix(point.LatDegrees, point.LonDegrees);
    }
    void ReplaceMaterial(Corvane::Platform::Keelmark::LayerKind, std::shared_ptr<Engine::Material>) override {}
    void EntityUpdateRecord(const MapEntityRecord& entity, Mirrin::GameEventType kind) override
    {
        // The record's kind is found by trying one type after the other. A record of neither type
        // keeps an empty Id, so it counts in whole-list comparisons but not in a search by id.
        if (const auto* poi = entity.As<Protos::ClientStaticMapObjectProto>())
            Updates.push_back({"Poi", poi->Id, kind});
        else if (const auto* spawn = entity.As<Protos::EncounterSpawnProto>())
            Updates.push_back({"EncounterSpawn", spawn->Id, kind});
        else
            Updates.push_back({"Other", {}, kind});
    }
    [[nodiscard]] std::vector<IMapEntity*> GetAllEntities() override { return {}; }
    void SetMapEntitiesVisible(bool) override {}
    void SetRoadObserver(IMapRoadObserver*) override {}
    [[nodiscard]] MapTileCounts TileCounts() const override { return {}; }
    [[nodiscard]] bool KitFailed() const override { return false; }

    // Metres between the scene positions of two points.
    [[nodiscard]] float MetresBetween(const Protos::Point& a, const Protos::Point& b) const
    {
        // Goes through the scene, so the result has float precision; tests therefore compare it
        // with a small tolerance.
        return Engine::Vector3::Distance(World2Scene(Fix(a.LatDegrees, a.LonDegrees)),
                                         World2Scene(Fix(b.LatDegrees, b.LonDegrees)));
    }

    // Grows for the life of the map. A test that restarts the manager in a loop must clear it
    // between rounds.
    std::vector<Update> Updates;

private:
    // Must stay the same cosine PointAt divides by, or points would not return to the metres they
    // were made from.
    static double CosOrigin() { return std::cos(kOriginLatDeg * std::numbers::pi / 180.0); }
};

// Both integer readings come from Millis, so they cannot disagree. The calendar functions give
// empty values and do not follow the clock.
class TestClock final : public State::IClockManager
{
public:
    [[nodiscard]] State::ClockDateTime GetNow() const override { return {}; }
    [[nodiscard]] State::ClockDateTime GetNowUtc() const override { return {}; }
    // Drops the fraction: 1,999 ms reads as 1 s. Intervals measured in whole seconds can thus be
    // off by almost a second.
    [[nodiscard]] std::uint64_t GetNowUtcInSeconds() const override { return Millis / 1000; }
    [[nodiscard]] std::uint64_t GetNowUtcInMilliseconds() const override { return Millis; }
    [[nodiscard]] std::int64_t GetDiff(std::uint64_t lhs, std::uint64_t rhs) const override
    {
        // The unsigned difference wraps when rhs is later and the cast turns it into a negative
        // number: 5 - 8 gives -3.
        return static_cast<std::int64_t>(lhs - rhs);
    }
    [[nodiscard]] std::string GetTimeLeftStr(std::int64_t) const override { return {}; }
    [[nodiscard]] std::int64_t DateTimeToMs(State::ClockDateTime) const override { return 0; }
    [[nodiscard]] State::ClockDateTime MsToDateTime(std::int64_t) const override { return {}; }

    // Replaces the whole time, including any milliseconds, and may move the clock back.
    void SetSeconds(std::uint64_t seconds) { Millis = seconds * 1000; }

    std::uint64_t Millis = 1'800'000'000'000;
};

// Every condition holds exactly while Holds is true.
class SwitchConditions final : public State::IConditionalManager
{
public:
    [[nodiscard]] Core::Result<bool> Evaluate(const Protos::Gmt::ConditionalProto&,
                                              const State::IExpressionVariableProvider*) const override
    {
        return Holds;
    }
    [[nodiscard]] Core::Result<bool> Evaluate(std::string_view,
                                              const State::IExpressionVariableProvider*) const override
    {
        return Holds;
    }
    // The set comes back whole whatever Holds says; the switch acts on Evaluate alone.
    [[nodiscard]] std::vector<std::string>
    FilterCharacterSetByCondition(const std::vector<std::string>& set,
                                  const Protos::Gmt::ConditionalProto&) const override
    {
        return set;
    }

    bool Holds = true;
};

// Keeps what it is told as values in call order, so a test can look after the manager has moved on
// or been restarted.
class RecordingRoad final : public ILocalMapEntityRoadObserver
{
public:
    struct Placed
    {
        std::string Id;
        std::string Kind;
        double LatitudeDeg = 0;
        double LongitudeDeg = 0;
        bool Follows = false;
    };

    void OnLocalEntityPlaced(std::string_view id, std::string_view kind, double latitudeDeg, double longitudeDeg,
                             bool follows) override
    {
        // The id and kind arrive as views, so they are copied into strings that outlive the call.
        Places.push_back({std::string(id), std::string(kind), latitudeDeg, longitudeDeg, follows});
    }
    void OnLocalEntityHidden(std::string_view id, LocalEntityHiddenReason reason) override
    {
        Hidden.emplace_back(std::string(id), reason);
    }
    void OnLocalMapPollSent() override { ++Polls; }

    std::vector<Placed> Places;
    std::vector<std::pair<std::string, LocalEntityHiddenReason>> Hidden;
    int Polls = 0;
};

// --- Records and templates ---------------------------------------------------------------------------------------

inline Protos::Inventory::LocalMapEntity Record(std::string id, std::string templateName)
{
    // Leaves LocationOverride unset, which suits a following template; with a static one the place
    // has to come from the template.
    Protos::Inventory::LocalMapEntity record;
    record.Id = std::move(id);
    record.RefLmeEntity = std::move(templateName);
    return record;
}

inline Protos::Inventory::LocalMapEntity StaticRecord(std::string id, std::string templateName, double eastM,
                                                      double northM)
{
    auto record = Record(std::move(id), std::move(templateName));
    record.LocationOverride = PointAt(eastM, northM);
    return record;
}

// Expiry and claim are in milliseconds like TestClock::Millis, and the tests pass 0 as claimedAtMs
// for an unclaimed box. The fixed place (30, 30) is about 42 m from the origin.
inline Protos::Inventory::LocalMapEntity UpgradesRecord(std::string id, std::string templateName,
                                                        std::uint64_t expiryMs, std::uint64_t claimedAtMs)
{
    auto record = StaticRecord(std::move(id), std::move(templateName), 30, 30);
    auto& metadata = record.MutableUpgradesSpawnMetadata();
    metadata.RewardBoxId = "UpgradesBox";
    metadata.Expiry = expiryMs;
    metadata.ClaimedAt = claimedAtMs;
    return record;
}

inline Protos::Inventory::RuvadiInventoryItemProto Item(const Protos::Inventory::LocalMapEntity& record)
{
    Protos::Inventory::RuvadiInventoryItemProto item;
    item.SetLocalMapEntity(record);
    return item;
}

// A static POI template (a crime scene when crimeScene).
inline Protos::Gmt::RuvadiGMTProto StaticPoiTemplate(const std::string& name, bool crimeScene = false)
{
    Protos::Gmt::RuvadiGMTProto envelope;
    // The envelope's id carries the prefix, while records refer to the bare name: a record naming
    // "Poi" belongs with "LME_Poi".
    envelope.TemplateId = "LME_" + name;
    auto& lme = envelope.MutableLocalMapEntityTemplate();
    auto& poi = lme.MutablePoi();
    poi.RefRbBasicInteractionBox = "PoiBox";
    if (crimeScene)
        poi.MutableLocalCrimeScene();
    // Asking for the mutable member is enough to select the behaviour. Its location stays unset,
    // so a record needs its own override unless the test fills this in.
    lme.MutableStaticMapBehavior();
    return envelope;
}

// A following encounter spawn template.
inline Protos::Gmt::RuvadiGMTProto FollowSpawnTemplate(const std::string& name, float maxDistance, float minRadius,
                                                       float maxRadius)
{
    Protos::Gmt::RuvadiGMTProto envelope;
    envelope.TemplateId = "LME_" + name;
    auto& lme = envelope.MutableLocalMapEntityTemplate();
    auto& spawn = lme.MutableEncounterSpawn();
    // This is the template's own id, shared by all records that name it; the map is expected to
    // see the record's id instead.
    spawn.Id = name;
    spawn.RefEncEncounterId = "LocalEncounter";
    auto& follow = lme.MutableFollowMapBehavior();
    // The three distances are passed on unchecked, so tests can hand in zero, reversed or NaN
    // values.
    follow.MaxDistanceFromPlayer = maxDistance;
    follow.MinRespawnRadius = minRadius;
    follow.MaxRespawnRadius = maxRadius;
    return envelope;
}

// A static upgrades box template.
inline Protos::Gmt::RuvadiGMTProto StaticBoxTemplate(const std::string& name)
{
    Protos::Gmt::RuvadiGMTProto envelope;
    envelope.TemplateId = "LME_" + name;
    auto& lme = envelope.MutableLocalMapEntityTemplate();
    lme.MutableMaterialSpawn().RewardBoxId = "UpgradesBox";
    lme.MutableStaticMapBehavior();
    return envelope;
}

} // namespace Ruvadi::Map::Entities::Testing
