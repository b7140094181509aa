#pragma once
// The system "local_map_entity_manager" (after "gmt_manager" and "map_manager"): the player's device-side map
// entities. Each LocalMapEntity record of the inventory names a LocalMapEntityTemplate; the manager chooses the
// entity's place once per run (a static entity at its record's LocationOverride, moved off the player when it
// would stand on them; a following entity at a random distance between its respawn radii, placed anew when the
// player walks beyond its limit), and hands POIs and encounter spawns to the map through
// IMapManager::EntityUpdate<T> as they come into the 100 m circle, move, expire, get claimed or go. Every 15 clock
// seconds it asks the server for new records (GET_LOCAL_MAP_OBJECTS; the records come back in the reply's delta).
// Installed as Singleton<ILocalMapEntityManager>; main thread only.
//
//     LocalMapEntityManager::Create();   // from the boot table
//
// Records are the server's data: one that names no template, has no usable place or an empty id is skipped with
// one log line (per record and run) while the others go on; a failed poll is told apart from an empty answer and
// only repeated, so no entity goes away because the server could not be reached.

#include "core/ChList.h"
#include "core/ISystem.h"
#include "core/RepeatCall.h"
#include "map/api/ILocalMapEntityManager.h"
#include "map/api/ILocalMapEntityRoadObserver.h"
#include "platform/mirrin/GameEntityUpdate.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace Ruvadi::Core
{
class IUpdateManager;
} // namespace Ruvadi::Core

namespace Ruvadi::Engine
{
class RandomSource;
struct Vector3;
} // namespace Ruvadi::Engine

namespace Ruvadi::Platform::Network
{
class IGameRpc;
} // namespace Ruvadi::Platform::Network

namespace Ruvadi::State
{
class IClockManager;
class IConditionalManager;
class IGmtManager;
class IInventoryManager;
} // namespace Ruvadi::State

namespace Ruvadi::Map
{
class IMapManager;
} // namespace Ruvadi::Map

namespace Ruvadi::Map::Entities
{

class LocalMapEntityManager final : public ILocalMapEntityManager, public Core::ISystem
{
public:
    static constexpr const char* kSystemName = "local_map_entity_manager";
    static constexpr const char* kLogGroup = "manager.local_map_entity_manager";
    // Clock seconds: a poll goes out once more than this has passed since the last one.
    static constexpr std::int64_t kPollIntervalS = 15;
    // Metres (scene units).
    static constexpr float kDefaultMaxDistanceFromPlayer = 100.0f;
    static constexpr float kDefaultMinRespawnRadius = 10.0f;
    static constexpr float kDefaultMaxRespawnRadius = 80.0f;
    // A static entity closer than this to the player is moved up to kStaticNudgeM along each axis.
    static constexpr float kStaticTooCloseM = 10.0f;
    static constexpr float kStaticNudgeM = 20.0f;

    // The services it reads; a null one is read from the service locator at each use.
    struct Services
    {
        IMapManager* Map = nullptr;
        const State::IInventoryManager* Inventory = nullptr;
        const State::IGmtManager* Gmt = nullptr;
        const State::IConditionalManager* Conditions = nullptr;
        const State::IClockManager* Clock = nullptr;
        Platform::Network::IGameRpc* Rpc = nullptr;
        Core::IUpdateManager* Updates = nullptr;
        Engine::RandomSource* Random = nullptr; // null: the runtime's shared source
    };

    // Registers the system and its dependencies with the system manager of the locator; every service from the
    // locator, or those given.
    LocalMapEntityManager();
    explicit LocalMapEntityManager(Services services);
    ~LocalMapEntityManager() override;
    LocalMapEntityManager(const LocalMapEntityManager&) = delete;
    LocalMapEntityManager& operator=(const LocalMapEntityManager&) = delete;

    // Installs a manager as Singleton<ILocalMapEntityManager>.
    static void Create();

    void SetRoadObserver(ILocalMapEntityRoadObserver* observer) override { m_observer = observer; }
    [[nodiscard]] ILocalMapEntityRoadObserver* RoadObserver() const { return m_observer; }

    // ILocalMapEntityManager
    [[nodiscard]] Corvane::Platform::Mirrin::Location GetLocalMapEntityLocation(std::string_view id) const override;
    [[nodiscard]] std::optional<Protos::ClientStaticMapObjectProto> GetLocalPoi(std::string_view id) const override;
    [[nodiscard]] std::optional<Protos::IncidentSpawnProto> GetLocalSpawn(std::string_view id) const override;
    [[nodiscard]] std::optional<Protos::RiftRescueSpawnProto>
    GetLocalRiftRescueSpawn(std::string_view id) const override;
    [[nodiscard]] std::optional<Protos::UpgradesMaterialBoxSpawnProto>
    GetLocalMaterialSpawn(std::string_view id) const override;
    [[nodiscard]] std::optional<Protos::EncounterSpawnProto> GetLocalEncounterSpawn(std::string_view id) const override;
    [[nodiscard]] std::optional<Protos::Inventory::LocalMapEntity>
    GetLocalMapEntity(std::string_view id) const override;
    [[nodiscard]] std::optional<Protos::Gmt::LocalMapEntityTemplate>
    GetLocalMapEntityTemplate(std::string_view itemId) const override;
    [[nodiscard]] bool IsLocalMapEntity(std::string_view id) const override;
    [[nodiscard]] Protos::Point GetCurrentPlayerLocationInPoint() const override;

    // ISystem
    Core::RepeatCall Startup(float deltaTime) override;
    Core::RepeatCall Shutdown(float deltaTime) override;
    void AfterStartup() override {}
    void BeforeShutdown() override;
    void Dispose() override;

    // The per-frame poll (registered by Startup).
    Core::RepeatCall Poll(float frameTime);
    // Re-evaluates every record of the inventory against the last fix, in the inventory's order.
    void ReevaluateAllLocalEntities();

    // The template of a record, as GetLocalMapEntityTemplate answers it.
    [[nodiscard]] std::optional<Protos::Gmt::LocalMapEntityTemplate>
    GetTemplate(const Protos::Inventory::LocalMapEntity* item) const;
    // The map's record of a POI entity; none unless the template's entity is a POI.
    [[nodiscard]] static std::optional<Protos::ClientStaticMapObjectProto>
    PoiRecord(const Protos::Gmt::LocalMapEntityTemplate& entityTemplate, const Protos::Inventory::LocalMapEntity& item);
    // The map's record of an encounter spawn entity: the template's spawn under the record's id; none unless the
    // template's entity is an encounter spawn.
    [[nodiscard]] static std::optional<Protos::EncounterSpawnProto>
    EncounterSpawnRecord(const Protos::Gmt::LocalMapEntityTemplate& entityTemplate, std::string_view recordId);
    // An upgrades box built from a record's metadata; none without metadata.
    [[nodiscard]] static std::optional<Protos::UpgradesMaterialBoxSpawnProto>
    GetUpgradesSpawnProto(const Protos::Inventory::LocalMapEntity& item);
    // The name of the template's entity kind, as the road prints it.
    [[nodiscard]] static std::string_view EntityKindName(const Protos::Gmt::LocalMapEntityTemplate& entityTemplate);

    // Places chosen this run, by record id.
    [[nodiscard]] const std::map<std::string, Protos::Point, std::less<>>& CreatedEntities() const
    {
        return m_createdEntities;
    }

private:
    // Each given service, or the locator's, which the boot rows fill before the manager's first start.
    [[nodiscard]] IMapManager& Map() const;
    [[nodiscard]] const State::IInventoryManager& Inventory() const;
    [[nodiscard]] const State::IGmtManager& Gmt() const;
    [[nodiscard]] const State::IConditionalManager& Conditions() const;
    [[nodiscard]] const State::IClockManager& Clock() const;
    [[nodiscard]] Platform::Network::IGameRpc& Rpc() const;
    [[nodiscard]] Core::IUpdateManager& Updates() const;
    [[nodiscard]] Engine::RandomSource& Random() const;

    void Init();
    void OnLocationUpdate(const Corvane::Platform::Mirrin::Location& fix);
    void OnRecordChanged(const Protos::Inventory::LocalMapEntity& item);
    void OnRecordDeleted(const Protos::Inventory::LocalMapEntity& item);
    // What a record whose visibility condition does not hold does: the re-evaluation of all records takes its
    // entity off the map; a change of the record alone leaves it.
    enum class ConditionFalse
    {
        Delete,
        Stop,
    };
    // One record: skipped (one log line) when it cannot be handled, so the others still update.
    void Reevaluate(const Protos::Inventory::LocalMapEntity& item, ConditionFalse whenFalse);
    void CreateOrUpdateEntity(const Protos::Inventory::LocalMapEntity& item,
                              const Protos::Gmt::LocalMapEntityTemplate& entityTemplate);
    void DeleteEntity(const Protos::Inventory::LocalMapEntity& item);
    void SendEntityUpdate(const Protos::Inventory::LocalMapEntity& item,
                          const Protos::Gmt::LocalMapEntityTemplate& entityTemplate,
                          Corvane::Platform::Mirrin::GameEventType kind);
    [[nodiscard]] bool IsVisibleByCondition(const Protos::Gmt::LocalMapEntityTemplate& entityTemplate) const;
    [[nodiscard]] std::optional<Protos::Point> NewLocationNear(const Protos::Gmt::FollowMapBehavior& follow,
                                                               const Engine::Vector3& cur);
    [[nodiscard]] Engine::Vector3 Scene(const Protos::Point& point) const;
    [[nodiscard]] Protos::Point PointOf(const Engine::Vector3& scene) const;
    // Logs the problem of one record once per run.
    void Skip(const std::string& id, std::string_view why);
    void Unsubscribe();

    Services m_services;
    ILocalMapEntityRoadObserver* m_observer = nullptr;
    Core::ChList m_chList;
    Core::ChList m_chListInventoryReceived;
    Corvane::Platform::Mirrin::Location m_oldPlayerLocation;
    Corvane::Platform::Mirrin::Location m_currPlayerLocation;
    int m_fixes = 0;
    std::map<std::string, Protos::Point, std::less<>> m_createdEntities;
    // Records told to the road as hidden (expired or claimed), so the road hears of each turn once.
    std::map<std::string, LocalEntityHiddenReason, std::less<>> m_hiddenTold;
    std::set<std::string, std::less<>> m_skipped; // record problems logged this run
    std::optional<std::int64_t> m_lastPollTimeS;  // clock seconds of the last poll sent
    bool m_polling = false;
};

} // namespace Ruvadi::Map::Entities
