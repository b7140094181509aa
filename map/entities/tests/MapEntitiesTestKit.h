#pragma once
// Doubles for the helpers' tests: the plug-in's entity stream, the device-side entities, the map's conversions, a
// fixed reality and clock, and templates built by name. Test-only.

#include "core/Singleton.h"
#include "map/api/ILocalMapEntityManager.h"
#include "map/api/IMapManager.h"
#include "map/api/MapEntityInteractionState.h"
#include "platform/mirrin/IGameEntityManager.h"
#include "platform/mirrin/IMirrinPlugin.h"
#include "platform/mirrin/tests/PluginDoubles.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "state/api/IAltRealitiesManager.h"
#include "state/api/IClockManager.h"
#include "state/api/IGmtManager.h"
#include "state/rules/GmtStore.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Map::Entities::Testing
{

namespace Mirrin = Corvane::Platform::Mirrin;

// The live entity store: records by guid; FindEntity is all the helpers use.
class FakeStream final : public Mirrin::IGameEntityManager
{
public:
    template <typename T> void Put(const std::string& guid, T record)
    {
        m_records[guid] = Mirrin::GameEntity::Of(std::move(record));
    }
    [[nodiscard]] Mirrin::GameEntity FindEntity(const std::string& guid) const override
    {
        ++Lookups;
        const auto found = m_records.find(guid);
        return found != m_records.end() ? found->second : Mirrin::GameEntity();
    }
    [[nodiscard]] std::string FindTag(const std::string& /*guid*/) const override { return {}; }
    [[nodiscard]] std::vector<std::string> FindEntities(std::int32_t /*viewId*/) override { return {}; }
    void Predict(const std::optional<std::string>& /*tag*/,
                 std::span<const Mirrin::GameEntityPrediction> /*predictions*/) override
    {
    }
    void Confirm(const std::optional<std::string>& /*tag*/,
                 const std::optional<std::vector<Mirrin::GameEntityCommit>>& /*commits*/,
                 const std::optional<std::vector<Mirrin::GameEntityRollback>>& /*rollbacks*/) override
    {
    }

    mutable int Lookups = 0;

protected:
    void AddListener(std::type_index /*type*/, UntypedListener /*listener*/) override {}

private:
    std::map<std::string, Mirrin::GameEntity> m_records;
};

// A plug-in of which the helpers use the entity store only.
class StreamOnlyPlugin final : public Mirrin::Testing::PartialPlugin
{
public:
    StreamOnlyPlugin() { Serve(Stream); }

    FakeStream Stream;
};

// Device-side entities: records by id, each with its place.
class FakeLocalEntities final : public ILocalMapEntityManager
{
public:
    struct Entry
    {
        std::optional<Protos::ClientStaticMapObjectProto> Poi;
        std::optional<Protos::IncidentSpawnProto> Incident;
        std::optional<Protos::RiftRescueSpawnProto> RiftRescue;
        std::optional<Protos::UpgradesMaterialBoxSpawnProto> Material;
        std::optional<Protos::EncounterSpawnProto> Encounter;
        Mirrin::Location Place;
    };

    [[nodiscard]] Mirrin::Location GetLocalMapEntityLocation(std::string_view id) const override
    {
        const auto* entry = Find(id);
        return entry != nullptr ? entry->Place : Mirrin::Location{};
    }
    [[nodiscard]] std::optional<Protos::ClientStaticMapObjectProto> GetLocalPoi(std::string_view id) const override
    {
        return Field(id, &Entry::Poi);
    }
    [[nodiscard]] std::optional<Protos::IncidentSpawnProto> GetLocalSpawn(std::string_view id) const override
    {
        return Field(id, &Entry::Incident);
    }
    [[nodiscard]] std::optional<Protos::RiftRescueSpawnProto>
    GetLocalRiftRescueSpawn(std::string_view id) const override
    {
        return Field(id, &Entry::RiftRescue);
    }
    [[nodiscard]] std::optional<Protos::UpgradesMaterialBoxSpawnProto>
    GetLocalMaterialSpawn(std::string_view id) const override
    {
        return Field(id, &Entry::Material);
    }
    [[nodiscard]] std::optional<Protos::EncounterSpawnProto> GetLocalEncounterSpawn(std::string_view id) const override
    {
        return Field(id, &Entry::Encounter);
    }
    [[nodiscard]] std::optional<Protos::Inventory::LocalMapEntity>
    GetLocalMapEntity(std::string_view /*id*/) const override
    {
        return std::nullopt;
    }
    [[nodiscard]] std::optional<Protos::Gmt::LocalMapEntityTemplate>
    GetLocalMapEntityTemplate(std::string_view /*itemId*/) const override
    {
        return std::nullopt;
    }
    [[nodiscard]] bool IsLocalMapEntity(std::string_view id) const override { return Find(id) != nullptr; }
    [[nodiscard]] Protos::Point GetCurrentPlayerLocationInPoint() const override { return {}; }
    void SetRoadObserver(ILocalMapEntityRoadObserver*) override {}

    std::map<std::string, Entry, std::less<>> Entries;
    mutable int Lookups = 0;

private:
    [[nodiscard]] const Entry* Find(std::string_view id) const
    {
        const auto found = Entries.find(id);
        return found != Entries.end() ? &found->second : nullptr;
    }
    template <typename T> std::optional<T> Field(std::string_view id, std::optional<T> Entry::*member) const
    {
        ++Lookups;
        const auto* entry = Find(id);
        return entry != nullptr ? entry->*member : std::nullopt;
    }
};

// The map's conversions as a plain scale: 100 scene metres per degree, x east and z north.
class ScaleMap final : public IMapManager
{
public:
    [[nodiscard]] int MapVisible() const override { return 0; }
    void SetMapVisible(int /*value*/) override {}
    [[nodiscard]] int EntitiesVisible() const override { return 0; }
    void SetEntitiesVisible(int /*value*/) override {}
    [[nodiscard]] float VisionRadius() const override { return 886; }
    void SetVisionRadius(float /*metres*/) override {}
    [[nodiscard]] float GameRadius() const override { return 500; }
    void SetGameRadius(float /*metres*/) override {}
    [[nodiscard]] Engine::Vector3 World2Scene(const Mirrin::Location& loc) const override
    {
        return {static_cast<float>(loc.LongitudeDeg * 100.0) + EastShiftM, 0.0f,
                static_cast<float>(loc.LatitudeDeg * 100.0)};
    }
    // Metres added to every east position (a moved origin).
    float EastShiftM = 0.0f;
    [[nodiscard]] Mirrin::Location Scene2World(const Engine::Vector3& /*pos*/) const override { return {}; }
    void ReplaceMaterial(Corvane::Platform::Keelmark::LayerKind /*mapLayer*/,
                         std::shared_ptr<Engine::Material> /*material*/) override
    {
    }
    void EntityUpdateRecord(const MapEntityRecord& /*entity*/, Mirrin::GameEventType /*gameEventType*/) override {}
    [[nodiscard]] std::vector<IMapEntity*> GetAllEntities() override { return {}; }
    void SetMapEntitiesVisible(bool /*visible*/) override {}
    void SetRoadObserver(IMapRoadObserver* /*observer*/) override {}
    [[nodiscard]] MapTileCounts TileCounts() const override { return {}; }
    [[nodiscard]] bool KitFailed() const override { return false; }
};

class FixedReality final : public State::IAltRealitiesManager
{
public:
    explicit FixedReality(std::string reality) : m_reality(std::move(reality)) {}
    [[nodiscard]] std::string CurrentRealityId() const override { return m_reality; }
    [[nodiscard]] RealityData AvailableRealityData() const override { return {}; }
    void SwitchReality(std::string_view, Callback, Callback onFailure) override
    {
        if (onFailure)
            onFailure();
    }

private:
    std::string m_reality;
};

// A clock that stands at one instant.
class FixedClock final : public State::IClockManager
{
public:
    explicit FixedClock(std::uint64_t nowS) : m_nowS(nowS) {}
    [[nodiscard]] State::ClockDateTime GetNow() const override { return {}; }
    [[nodiscard]] State::ClockDateTime GetNowUtc() const override { return {}; }
    [[nodiscard]] std::uint64_t GetNowUtcInSeconds() const override { return m_nowS; }
    [[nodiscard]] std::uint64_t GetNowUtcInMilliseconds() const override { return m_nowS * 1000; }
    [[nodiscard]] std::int64_t GetDiff(std::uint64_t lhs, std::uint64_t rhs) const override
    {
        return static_cast<std::int64_t>(lhs - rhs);
    }
    [[nodiscard]] std::string GetTimeLeftStr(std::int64_t /*timeLeftSeconds*/) const override { return {}; }
    [[nodiscard]] std::int64_t DateTimeToMs(State::ClockDateTime /*dateTime*/) const override { return 0; }
    [[nodiscard]] State::ClockDateTime MsToDateTime(std::int64_t /*ms*/) const override { return {}; }

private:
    std::uint64_t m_nowS;
};

// Templates built by name, each under its kind's prefix; Into hands them to a store.
class Templates
{
public:
    // The envelope of kind T named name, for the caller to fill.
    template <class T> Protos::Gmt::RuvadiGMTProto& Add(const std::string& name)
    {
        auto& envelope = m_envelopes.emplace_back();
        envelope.TemplateId = State::IGmtManager::KeyOf<T>(name);
        return envelope;
    }
    void Into(State::Rules::GmtStore& store) { store.SetTemplates(std::move(m_envelopes)); }

    // Interaction settings of that name with the bands NEAR below 40 m, MID_1 below 120 m and MID_2 below 300 m (FAR
    // beyond), as the spawns of the tests and benchmarks name them.
    void AddSpawnSettings(const std::string& name)
    {
        auto& settings = Add<Protos::Gmt::MapEntityInteractionSettings>(name).MutableMapEntityInteractionSettings();
        for (const auto& [band, range] : {std::pair{MapEntityInteractionState::NEAR, 40},
                                          {MapEntityInteractionState::MID_1, 120},
                                          {MapEntityInteractionState::MID_2, 300}})
        {
            auto& threshold = settings.MapEntityThresholdSettings.emplace_back();
            threshold.MapEntityInteractionState = band;
            threshold.ExclusiveMaximumRange = range;
        }
    }

private:
    std::vector<Protos::Gmt::RuvadiGMTProto> m_envelopes;
};

// The stream and the device-side entities in the locator for one test.
class Sources
{
public:
    StreamOnlyPlugin Plugin;
    FakeLocalEntities Local;

private:
    Core::Singleton<Mirrin::IMirrinPlugin>::Restore m_pluginSlot = Core::Singleton<Mirrin::IMirrinPlugin>::Temp(Plugin);
    Core::Singleton<ILocalMapEntityManager>::Restore m_localSlot = Core::Singleton<ILocalMapEntityManager>::Temp(Local);
};

} // namespace Ruvadi::Map::Entities::Testing
