#pragma once
// The system "map_manager" (IMapManager): starts the maps kit, keeps the scene's geographic origin and moves it once
// the player is about a kilometre from it, tells the kit and the plug-in every frame which area to stream, meshes
// the kit's tiles with the tile builders one tile a frame, routes every map-entity update to the first entity
// builder that takes it, publishes the primary interaction radius of the current reality, and converts between
// locations and scene positions (x east, z north, y up, metres at the origin's latitude). Main thread only.
//
//     MapManager::Create();                                   // boot: installs it under IMapManager
//     auto& map = Singleton<IMapManager>::Require();
//     const Engine::Vector3 where = map.World2Scene(fix);

#include "core/ChList.h"
#include "core/IChListener.h"
#include "core/ISystem.h"
#include "core/LogGroup.h"
#include "engine/AsyncOperationHandle.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "map/api/IMapEntityBuilder.h"
#include "map/api/IMapManager.h"
#include "map/tiles/IMapTileBuilder.h"
#include "mapskit/IKeelmarkMapsSystem.h"
#include "mapskit/ITileStreamService.h"
#include "mapskit/ViewPoint.h"
#include "platform/mirrin/ViewPoint.h"

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Ruvadi::Engine
{
class GameObject;
class ObjectTemplate;
class Transform;
} // namespace Ruvadi::Engine

namespace Ruvadi::Map::Tiles
{

class MapManager final : public IMapManager,
                         public Core::ISystem,
                         public Core::IChListener<Corvane::Platform::Mirrin::Location>
{
public:
    static constexpr const char* kSystemName = "map_manager";
    static constexpr const char* kLogGroup = "core.map_manager";
    // In this order.
    static constexpr std::array<const char*, 4> kDependencies{"game_entity_listener", "addressables_manager",
                                                              "mirrin_manager", "auth_manager"};

    static constexpr float DefaultVisionRadius = 886.0f; // metres
    static constexpr float DefaultGameRadius = 500.0f;   // metres
    // 1,000 m of arc on a sphere of the earth's equatorial radius, in degrees.
    static constexpr double MAX_ANGLE_DELTA = 0.008983152841195215;
    static constexpr const char* TILE_BUILDER_ASSET = "map_tile_builder";
    static constexpr const char* ENTITY_BUILDER_ASSET = "map_entity_builder";
    static constexpr int MAX_BUILDERS = 2;
    static constexpr std::int32_t DEFAULT_PRIMARY_THRESHOLD = 60;
    static constexpr const char* ShaderPlayableAreaLocation = "PLAYABLE_AREA_LOC";
    static constexpr const char* ShaderPlayableAreaRadius = "PLAYABLE_AREA_RADIUS";
    // Tile objects kept for later tiles: about the tiles a walk across one tile drops from a side of the view
    // while it brings as many in at the other.
    static constexpr std::size_t kMaxKeptTiles = 8;

    // One delivered tile: the kit's data, its own object under the tile root and what its build left.
    class Tile
    {
    public:
        Tile(std::shared_ptr<const Corvane::Platform::Keelmark::IMapTile> data, Engine::GameObject& view);
        ~Tile();
        Tile(const Tile&) = delete;
        Tile& operator=(const Tile&) = delete;

        [[nodiscard]] const Corvane::Platform::Keelmark::IMapTile& Data() const { return *m_data; }
        [[nodiscard]] bool IsBuilt() const { return m_built; }
        // The tile's object, or null once it is gone (destroyed with the tile root).
        [[nodiscard]] Engine::GameObject* View() const;
        // Runs every builder in list order. A builder that throws leaves the tile unbuilt: what the earlier
        // builders made is released and the tile's object emptied, then the exception goes on to the caller.
        void Build(const std::vector<IMapTileBuilder*>& builders);
        void Reposition(double orgX, double orgY, double metersPerWeb);
        // Releases the build (when there was one) and destroys the tile's object.
        void Dispose();
        // Keeps the tile's object for a later tile instead: the build's data released (each builder's OnRecycle),
        // whatever no builder kept destroyed, the object inactive and the kit's data let go. False when there is
        // nothing to keep (the object is gone) or a builder failed; the caller disposes of the tile then.
        [[nodiscard]] bool Park();
        // Makes a parked tile the tile of data, its object renamed; it stays out of sight until its build, which
        // the builders make into what they kept.
        void Reuse(std::shared_ptr<const Corvane::Platform::Keelmark::IMapTile> data, std::string name);
        // The built context of each builder, for material switches.
        [[nodiscard]] const std::vector<IMapTileBuilder*>& Builders() const { return m_builders; }
        [[nodiscard]] const std::vector<TileBuildContext>& Context() const { return m_context; }

    private:
        void ReleaseBuild();

        std::shared_ptr<const Corvane::Platform::Keelmark::IMapTile> m_data;
        Engine::GameObject* m_view;
        std::weak_ptr<const void> m_viewLife;
        std::vector<IMapTileBuilder*> m_builders;
        std::vector<TileBuildContext> m_context;
        bool m_built = false;
        bool m_disposed = false;
        // m_builders and m_context are what the builders kept for a rebuild.
        bool m_kept = false;
    };

    // The tile's corrected origin: its south-west corner in web units (x east, z the web y, growing south).
    [[nodiscard]] static Engine::Vector3 FixTileOrigin(const Corvane::Platform::Keelmark::IMapTile& tile);

    // A manager that is not a system (tests); the boot's registers itself as "map_manager".
    MapManager();
    struct RegisterAsSystem
    {
    };
    explicit MapManager(RegisterAsSystem);
    ~MapManager() override;
    MapManager(const MapManager&) = delete;
    MapManager& operator=(const MapManager&) = delete;

    // Boot method: constructs the manager and installs it under IMapManager.
    static void Create();
    [[nodiscard]] static const Core::LogGroup& Log();

    // IMapManager
    [[nodiscard]] int MapVisible() const override { return m_mapVisible; }
    void SetMapVisible(int value) override;
    [[nodiscard]] int EntitiesVisible() const override { return m_entitiesVisible; }
    void SetEntitiesVisible(int value) override;
    [[nodiscard]] float VisionRadius() const override { return m_visionRadius; }
    void SetVisionRadius(float metres) override { m_visionRadius = metres; }
    [[nodiscard]] float GameRadius() const override { return m_gameRadius; }
    void SetGameRadius(float metres) override { m_gameRadius = metres; }
    [[nodiscard]] Engine::Vector3 World2Scene(const Corvane::Platform::Mirrin::Location& loc) const override;
    [[nodiscard]] Corvane::Platform::Mirrin::Location Scene2World(const Engine::Vector3& pos) const override;
    void ReplaceMaterial(Corvane::Platform::Keelmark::LayerKind mapLayer,
                         std::shared_ptr<Engine::Material> material) override;
    void EntityUpdateRecord(const MapEntityRecord& entity,
                            Corvane::Platform::Mirrin::GameEventType gameEventType) override;
    [[nodiscard]] std::vector<IMapEntity*> GetAllEntities() override;
    void SetMapEntitiesVisible(bool visible) override;
    void SetRoadObserver(IMapRoadObserver* observer) override;
    [[nodiscard]] MapTileCounts TileCounts() const override;
    [[nodiscard]] bool KitFailed() const override { return m_kitFailed; }

    // ISystem
    Core::RepeatCall Startup(float deltaTime) override;
    Core::RepeatCall Shutdown(float deltaTime) override;
    void AfterStartup() override {}
    void BeforeShutdown() override;
    void Dispose() override;

    // The manager as listener of the Location channel: the view point, the first fix's work, the re-centre.
    Core::ChListenerResult OnChannel(const Corvane::Platform::Mirrin::Location& loc) override;

    // The per-frame ticks, added to the update manager once their builder template has loaded.
    Core::RepeatCall OnTick(float dt);
    Core::RepeatCall OnEntityTick(float dt);

    // Recomputes the radii of PrimaryThresholdRadius and "PLAYABLE_AREA_RADIUS".
    void UpdatePrimaryThreshold();
    // Places every tile again against the current origin (a re-centre does it).
    void RepositionTiles();

    // What the map holds now, for the road, tools and tests.
    [[nodiscard]] Engine::GameObject* TileRoot() const;
    [[nodiscard]] Engine::GameObject* EntityRoot() const;
    [[nodiscard]] const Tile* FindTile(std::uint64_t id) const;
    [[nodiscard]] std::size_t TileCount() const { return m_tiles.size(); }
    // Tile objects of deleted tiles waiting for new ones.
    [[nodiscard]] std::size_t KeptTileCount() const { return m_keptTiles.size(); }
    [[nodiscard]] const Corvane::Platform::Mirrin::Location& ViewOrigin() const { return m_viewOrg; }
    [[nodiscard]] const Corvane::Platform::Keelmark::ViewPoint& KitViewPoint() const { return m_ferrovaneViewpoint; }
    [[nodiscard]] const Corvane::Platform::Mirrin::ViewPoint& PluginViewPoint() const { return m_mirrinViewPoint; }
    [[nodiscard]] Engine::Vector3 PlayerPosition() const { return _playerPos; }
    [[nodiscard]] Engine::Vector2 AvatarPosition() const { return _avatarPos; }
    [[nodiscard]] bool HaveViewpoint() const { return m_haveViewpoint; }
    [[nodiscard]] int BuildersLoadedCount() const { return m_buildersLoadedCount; }
    [[nodiscard]] std::size_t TileBuilderCount() const { return m_builder.size(); }
    [[nodiscard]] std::size_t EntityBuilderCount() const { return m_entityBuilders.size(); }
    // Whether the spawns' radius is drawn: a debug value, off in every build that has no debug window.
    [[nodiscard]] static bool ShowSpawnsRadius() { return false; }

private:
    // Which builder template a load is for; each is retried once before the map comes up without it.
    enum class BuilderAsset
    {
        Tile,
        Entity,
    };

    void FirstStartup();
    void StartKit();
    void CreateRoots();
    void Subscribe();
    void ChangeViewOrg(const Corvane::Platform::Mirrin::Location& loc);
    void OnInitDone();
    void LoadBuilder(BuilderAsset asset, int attempt);
    void OnTileBuilderLoaded(const Engine::ObjectTemplate& tileTemplate);
    void OnEntityBuilderLoaded(const Engine::ObjectTemplate& entityTemplate);
    void OnBuilderFailed(BuilderAsset asset, int attempt);
    void OnMapTileDataReady(const std::shared_ptr<const Corvane::Platform::Keelmark::IMapTile>& tile);
    void OnMapTileDeleted(const std::shared_ptr<const Corvane::Platform::Keelmark::IMapTile>& tile);
    void SendViews();
    void BuildNextTile();
    void OnPlayerLocation(const Corvane::Platform::Mirrin::Location& loc);
    void OnAvatarPosition(Engine::Vector2 position);
    void OnCompletedSpawn(const std::string& spawnId);
    void UpdatePositionOffset(IMapEntity& e, IMapEntityBuilder& builder);
    void RemoveTileHandlers();
    void RemoveTicks();
    void SetRootActive(Engine::GameObject* root, const std::weak_ptr<const void>& life, int before, int after);

    float m_visionRadius = DefaultVisionRadius;
    float m_gameRadius = DefaultGameRadius;
    Engine::Vector3 _playerPos;
    Engine::Vector2 _avatarPos;
    Corvane::Platform::Keelmark::ITileStreamService* _tileStreamService = nullptr;
    Corvane::Platform::Keelmark::IMapViewManager* _mapViewManager = nullptr;
    Core::ChList m_subscriptions;
    bool m_haveViewpoint = false;
    Corvane::Platform::Mirrin::Location m_viewOrg;
    double m_viewOrgX = 0;
    double m_viewOrgY = 0;
    double m_metersPerWeb = 0;
    double m_invMetersPerWeb = 0;
    Corvane::Platform::Keelmark::ViewPoint m_ferrovaneViewpoint;
    Corvane::Platform::Mirrin::ViewPoint m_mirrinViewPoint;
    Engine::Transform* m_tileRoot = nullptr;
    Engine::Transform* m_entityRoot = nullptr;
    int m_mapVisible = 0;
    int m_entitiesVisible = 0;
    std::unordered_map<std::uint64_t, std::unique_ptr<Tile>> m_tiles;
    // Parked tiles (Tile::Park), the latest last: a new tile takes one before it makes an object of its own.
    std::vector<std::unique_ptr<Tile>> m_keptTiles;
    std::vector<IMapTileBuilder*> m_builder;
    std::deque<std::uint64_t> m_toBuild;
    // The ids in m_toBuild: a tile deleted and delivered again before its turn keeps its one place in the queue.
    std::unordered_set<std::uint64_t> m_queuedIds;
    std::vector<IMapEntityBuilder*> m_entityBuilders;
    int m_buildersLoadedCount = 0;
    Engine::GameObject* _tiles = nullptr;
    Engine::GameObject* _entities = nullptr;
    std::weak_ptr<const void> m_tilesLife;
    std::weak_ptr<const void> m_entitiesLife;
    std::unique_ptr<Corvane::Platform::Keelmark::IKeelmarkMapsSystem> _keelmarkMapsSystem;
    bool _gameListenerInit = false;

    // Our templates are builders of an object tree: the one instance of each stands for the loaded template object.
    Engine::GameObject* m_tileBuilderObject = nullptr;
    Engine::GameObject* m_entityBuilderObject = nullptr;
    std::weak_ptr<const void> m_tileBuilderLife;
    std::weak_ptr<const void> m_entityBuilderLife;
    std::vector<Engine::AsyncOperationHandle<Engine::ObjectTemplate>> m_loads;
    // Loads that report after a shutdown find this gone.
    std::shared_ptr<int> m_loadToken;

    std::optional<Corvane::Platform::Keelmark::ITileStreamService::HandlerId> m_readyHandler;
    std::optional<Corvane::Platform::Keelmark::ITileStreamService::HandlerId> m_deletedHandler;
    bool m_tileTickAdded = false;
    bool m_entityTickAdded = false;
    // Start-up's first-call work runs once per start on this flag, never on a frame time of 0.
    bool m_started = false;
    bool m_kitFailed = false;
    std::string m_kitFailure;
    IMapRoadObserver* m_roadObserver = nullptr;
    bool m_viewReported = false;
    int m_tilesBuilt = 0;
    int m_tilesDeleted = 0;
    // Running number in the tiles' object names; never reset.
    int m_tileIndex = 0;
};

} // namespace Ruvadi::Map::Tiles
