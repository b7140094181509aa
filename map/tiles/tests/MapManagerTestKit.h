#pragma once
// What the map manager's tests share: a runtime stepped frame by frame with a manual clock and a frame loop of its
// own, the two builder templates made of recording builders, a plug-in whose map views are recorded, an entity
// listener that records the types it is given, the map's log lines and a scratch data folder. Test-only.

#include "core/ChList.h"
#include "core/IUpdateManager.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/UpdateManager.h"
#include "core/tests/GroupLog.h"
#include "engine/AppInfo.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "map/api/IGameEntityListener.h"
#include "map/api/IMapEntityBuilder.h"
#include "map/api/IMapRoadObserver.h"
#include "map/api/PrimaryThresholdRadius.h"
#include "map/api/WorldOrigin.h"
#include "map/tiles/IMapTileBuilder.h"
#include "map/tiles/MapManager.h"
#include "mapskit/IMapTile.h"
#include "mapskit/KeelmarkControl.h"
#include "mapskit/TileId.h"
#include "platform/mirrin/IMapViewManager.h"
#include "platform/mirrin/IMirrinPlugin.h"
#include "platform/mirrin/ViewPoint.h"
#include "platform/mirrin/tests/PluginDoubles.h"
#include "ui/screens/api/PromptEvents.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace Ruvadi::Map::Tiles::Testing
{

namespace Mirrin = Corvane::Platform::Mirrin;
namespace Keelmark = Corvane::Platform::Keelmark;

// The stand-in kit's fix, the centre of its installed tile set.
inline Mirrin::Location Fix(double latitudeDeg = 51.5074, double longitudeDeg = -0.1278)
{
    Mirrin::Location fix;
    fix.LatitudeDeg = latitudeDeg;
    fix.LongitudeDeg = longitudeDeg;
    fix.AccuracyM = 10;
    fix.ProviderStatus = Mirrin::ProviderStatus::Running;
    fix.LocationType = Mirrin::LocationType::Measured;
    return fix;
}

// A folder of its own for one test, removed with it.
class ScratchFolder
{
public:
    ScratchFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "map-manager-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("no scratch folder");
        m_path = pattern;
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    [[nodiscard]] const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// The frame loop without the engine's component: passed by the fixture after each engine tick.
class TestUpdates final : public Core::IUpdateManager
{
public:
    void Add(Core::UpdateFunc f) override { m_impl.Add(f); }
    void Remove(Core::UpdateFunc f) override { m_impl.Remove(f); }
    Engine::Component& GetMonoBehavior() override { throw std::logic_error("the map does not ask for it"); }
    void Pass(float frameTime) { m_impl.Pass(frameTime); }
    // Callbacks registered now (a removed one leaves an empty slot until the next pass).
    [[nodiscard]] std::size_t Count() const
    {
        std::size_t live = 0;
        for (const auto& slot : m_impl.Slots())
            live += slot ? 1 : 0;
        return live;
    }

private:
    Core::UpdateManager::Impl m_impl;
};

// The plug-in's main view as the map sets it.
class RecordingViews final : public Mirrin::IMapViewManager
{
public:
    [[nodiscard]] std::int32_t MaxViews() const override { return 1; }
    [[nodiscard]] std::int32_t NumViews() const override { return 1; }
    std::int32_t AddView(const Mirrin::ViewPoint&) override { return InvalidViewId(); }
    [[nodiscard]] Mirrin::ViewPoint GetView(std::int32_t) const override
    {
        return Sent.empty() ? Mirrin::ViewPoint{} : Sent.back();
    }
    void RemoveView(std::int32_t) override {}
    void SetView(std::int32_t id, const Mirrin::ViewPoint& view) override
    {
        if (id != MainViewId())
            throw std::invalid_argument("not the main view");
        Sent.push_back(view);
    }
    std::vector<Mirrin::ViewPoint> Sent;
};

// A plug-in of which the map uses the views only.
class ViewsOnlyPlugin final : public Mirrin::Testing::PartialPlugin
{
public:
    ViewsOnlyPlugin() { Serve(Views); }

    RecordingViews Views;
};

// The entity listener's double: the record types the map asked for, in order.
class RecordingEntityListener final : public IGameEntityListener
{
public:
    void AddListener(std::type_index type, ListenFn) override { Types.push_back(type); }
    std::vector<std::type_index> Types;
};

// What the road would print, as calls.
class RecordingRoad final : public IMapRoadObserver
{
public:
    struct View
    {
        double LatitudeDeg;
        double LongitudeDeg;
        float MapRadiusM;
        float GameRadiusM;
    };
    void OnMapViewSent(double latitudeDeg, double longitudeDeg, float mapRadiusM, float gameRadiusM) override
    {
        Views.push_back({latitudeDeg, longitudeDeg, mapRadiusM, gameRadiusM});
    }
    void OnMapTileBuilt(std::uint64_t tileId, int, int, int) override { Built.push_back(tileId); }
    void OnMapTileDeleted(std::uint64_t tileId, int, int, int) override { Deleted.push_back(tileId); }
    void OnMapKitFailed(std::string_view reason) override { KitFailures.emplace_back(reason); }

    std::vector<View> Views;
    std::vector<std::uint64_t> Built;
    std::vector<std::uint64_t> Deleted;
    std::vector<std::string> KitFailures;
};

// One tile builder step that records what it is asked, leaves one object with a renderer per tile (the kept one
// again on a kept tile object), and throws for the tiles it is told to.
class RecordingTileBuilder final : public Engine::Component, public IMapTileBuilder
{
public:
    struct Call
    {
        std::string What; // "build", "destroy" or "recycle"
        std::uint64_t TileId;
        std::int64_t Frame;
        // A build into a kept tile object, which found the object this builder had kept there.
        bool IntoKept = false;
    };

    using Engine::Component::OnDestroy;

    [[nodiscard]] Keelmark::LayerKind UsesLayer() const override { return Layer; }
    [[nodiscard]] MapLayerInternal UsesLayerInternal() const override { return MapLayerInternal::UNDEFINED; }
    [[nodiscard]] float ColorFactor() const override { return 0; }
    TileBuildContext OnBuild(const Keelmark::IMapTile& tile, Engine::Transform& root) override
    {
        return OnRebuild(tile, root, TileBuildContext{});
    }
    TileBuildContext OnRebuild(const Keelmark::IMapTile& tile, Engine::Transform& root,
                               const TileBuildContext& kept) override
    {
        Engine::GameObject* made = kept.KeptUnder(root);
        Calls.push_back({"build", tile.Id(), Owner().GetRuntime().FrameCount(), made != nullptr});
        if (made == nullptr)
        {
            made = &Owner().GetRuntime().CreateObject(Name, root.Owner().GetScene());
            made->GetTransform().SetParent(&root);
            made->AddComponent<Engine::MeshRenderer>();
        }
        made->GetComponent<Engine::MeshRenderer>()->SetMaterial(Material);
        if (FailOn.contains(tile.Id()))
            throw std::runtime_error("builder broke");
        return TileBuildContext(*made);
    }
    void OnDestroy(const Keelmark::IMapTile& tile, const TileBuildContext&) override
    {
        Calls.push_back({"destroy", tile.Id(), Owner().GetRuntime().FrameCount()});
    }
    void OnRecycle(const Keelmark::IMapTile& tile, const TileBuildContext&) override
    {
        Calls.push_back({"recycle", tile.Id(), Owner().GetRuntime().FrameCount()});
    }
    void SwitchBuilderMaterial(std::shared_ptr<Engine::Material> newMaterial) override
    {
        ++Switches;
        Material = std::move(newMaterial);
    }

    [[nodiscard]] std::vector<std::uint64_t> Built() const
    {
        std::vector<std::uint64_t> ids;
        for (const auto& call : Calls)
            if (call.What == "build")
                ids.push_back(call.TileId);
        return ids;
    }

    std::string Name = "part";
    Keelmark::LayerKind Layer = Keelmark::LayerKind::LAYER_ROADS;
    std::shared_ptr<Engine::Material> Material;
    std::set<std::uint64_t> FailOn;
    std::vector<Call> Calls;
    int Switches = 0;
};

// A map entity at a fixed scene position, with an optional distance band.
struct TestSpot
{
    std::string Id;
    Engine::Vector3 Where;
    bool Near = false;
};

class TestEntity final : public IMapEntity
{
public:
    explicit TestEntity(const TestSpot& spot) : m_spot(spot)
    {
        m_near.MapEntityInteractionState = Protos::Gmt::MapEntityThresholdSettings_MapEntityInteractionState::NEAR;
    }
    Engine::GameObject* SceneObject() override { return nullptr; }
    [[nodiscard]] std::string EntityId() const override { return m_spot.Id; }
    [[nodiscard]] MapEntityKind EntityType() const override { return MapEntityKind::EncounterSpawn; }
    [[nodiscard]] Mirrin::Location Location() const override { return {}; }
    [[nodiscard]] Engine::Vector3 Position() const override
    {
        return {m_spot.Where.x + m_offset.x, m_spot.Where.y + m_offset.y, m_spot.Where.z + m_offset.z};
    }
    [[nodiscard]] Engine::Vector3 PositionOffset() const override { return m_offset; }
    void SetPositionOffset(const Engine::Vector3& offset) override { m_offset = offset; }
    [[nodiscard]] float DistanceFromPlayer() const override { return 0; }
    const Protos::Gmt::MapEntityThresholdSettings* GetCurrentThresholdSettings() override
    {
        return m_spot.Near ? &m_near : nullptr;
    }
    Boot::Services::RuntimeTagHelper* GetRuntimeTagHelper() override { return nullptr; }
    [[nodiscard]] Engine::Vector2 CameraZoomOffset() const override { return {}; }
    void OnPlayerPositionUpdated(const Engine::Vector3&) override {}
    void SetVisible(bool) override {}
    void Created(MapEntityKind, const MapEntityRecord&) override {}
    void Updated(MapEntityKind, const MapEntityRecord&) override {}
    void Hidden() override {}
    void Deleted() override {}
    bool UpdateEntityVisuals() override { return true; }
    bool IsInteractionAvailable() override { return true; }

private:
    TestSpot m_spot;
    Engine::Vector3 m_offset;
    Protos::Gmt::MapEntityThresholdSettings m_near;
};

// An entity builder for records of one type: TestSpot records become TestEntity objects; every call is recorded as
// "<what> <id>" (the id of a TestSpot, else "?").
class RecordingEntityBuilder final : public Engine::Component, public IMapEntityBuilder
{
public:
    [[nodiscard]] bool DoesEntityTypeMatch(std::type_index type, const MapEntityRecord&) override
    {
        return type == Accepts;
    }
    IMapEntity* OnEntityVisible(const MapEntityRecord& entity, Engine::Transform&) override
    {
        Calls.push_back("Visible " + IdOf(entity));
        const auto* spot = entity.As<TestSpot>();
        if (spot == nullptr)
            return nullptr;
        auto& made = m_entities[spot->Id];
        if (made == nullptr)
        {
            made = std::make_unique<TestEntity>(*spot);
            m_order.push_back(spot->Id);
        }
        return made.get();
    }
    void OnEntityUpdated(const MapEntityRecord& entity) override { Calls.push_back("Updated " + IdOf(entity)); }
    void OnEntityHidden(const MapEntityRecord& entity) override { Calls.push_back("Hidden " + IdOf(entity)); }
    void OnEntityDeleted(const MapEntityRecord& entity) override { Calls.push_back("Deleted " + IdOf(entity)); }
    void OnPlayerPosChanged() override { ++PlayerMoves; }
    void SetEntitiesVisible(bool visible) override { Calls.push_back(visible ? "Shown" : "Unshown"); }
    void SetGetPlayerPosition(PlayerPositionFn getPlayerPosition) override
    {
        GetPlayerPosition = std::move(getPlayerPosition);
    }
    void TryRemoveEntityImmediately(const std::string& entityId) override { Calls.push_back("Remove " + entityId); }
    void UpdateEntities() override { Calls.push_back("UpdateEntities"); }
    std::vector<IMapEntity*> GetEntities() override
    {
        std::vector<IMapEntity*> all;
        all.reserve(m_order.size());
        for (const auto& id : m_order)
            all.push_back(m_entities.at(id).get());
        EntitiesListed += static_cast<std::int64_t>(all.size());
        return all;
    }
    // Forgets every entity.
    void Clear()
    {
        m_entities.clear();
        m_order.clear();
    }
    [[nodiscard]] bool MoveEntitiesAwayFromOtherEntities() const override { return MoveApart; }
    [[nodiscard]] float EntRadius() const override { return Radius; }

    [[nodiscard]] TestEntity* Find(const std::string& id) const
    {
        const auto found = m_entities.find(id);
        return found == m_entities.end() ? nullptr : found->second.get();
    }

    std::type_index Accepts = typeid(TestSpot);
    bool MoveApart = true;
    float Radius = 10;
    std::vector<std::string> Calls;
    int PlayerMoves = 0;
    // Entities handed out by GetEntities so far: the pairs the overlap push looks at.
    std::int64_t EntitiesListed = 0;
    PlayerPositionFn GetPlayerPosition;

private:
    static std::string IdOf(const MapEntityRecord& entity)
    {
        const auto* spot = entity.As<TestSpot>();
        return spot != nullptr ? spot->Id : "?";
    }

    std::map<std::string, std::unique_ptr<TestEntity>> m_entities;
    std::vector<std::string> m_order;
};

// The map's log lines (its group opened at Trace first, so the traces are written).
class MapLines : public Core::Testing::GroupLog
{
public:
    MapLines() : GroupLog(MapManager::kLogGroup, Core::LogLevel::Trace) {}
};

// A map manager over all of the above. The builder templates are registered unless a test says otherwise;
// the tile template carries two recording builders, the entity template two recording entity builders (the
// second takes the same type, so it is never chosen while the first takes it). A scene given a content folder
// loads assets from it (and no first scene); one without has none.
class MapManagerScene
{
public:
    struct Options
    {
        bool TileTemplate = true;
        bool EntityTemplate = true;
        std::string ContentPath;
    };

    MapManagerScene() : MapManagerScene(Options{}) {}
    explicit MapManagerScene(const Options& options)
        : m_runtime{m_clock, AppIn(m_scratch.Path(), options.ContentPath), Engine::DeviceInfo{}}
    {
        if (options.TileTemplate)
            m_runtime.Content().Register(
                MapManager::TILE_BUILDER_ASSET,
                std::make_shared<Engine::ObjectTemplate>(MapManager::TILE_BUILDER_ASSET,
                                                         [this](Engine::Runtime& r) -> Engine::GameObject&
                                                         {
                                                             Engine::GameObject& object =
                                                                 r.CreateObject(MapManager::TILE_BUILDER_ASSET);
                                                             First = &object.AddComponent<RecordingTileBuilder>();
                                                             First->Name = "first";
                                                             Second = &object.AddComponent<RecordingTileBuilder>();
                                                             Second->Name = "second";
                                                             Second->Layer = Keelmark::LayerKind::LAYER_WATER;
                                                             Second->FailOn = SecondFailsOn;
                                                             return object;
                                                         }));
        if (options.EntityTemplate)
            m_runtime.Content().Register(
                MapManager::ENTITY_BUILDER_ASSET,
                std::make_shared<Engine::ObjectTemplate>(MapManager::ENTITY_BUILDER_ASSET,
                                                         [this](Engine::Runtime& r) -> Engine::GameObject&
                                                         {
                                                             Engine::GameObject& object =
                                                                 r.CreateObject(MapManager::ENTITY_BUILDER_ASSET);
                                                             Entities = &object.AddComponent<RecordingEntityBuilder>();
                                                             Engine::GameObject& child = r.CreateObject("more");
                                                             child.GetTransform().SetParent(&object.GetTransform());
                                                             SameType = &child.AddComponent<RecordingEntityBuilder>();
                                                             return object;
                                                         }));
    }
    ~MapManagerScene()
    {
        Manager.reset();
        Core::StaticCh<Mirrin::Location>::Clear();
        Core::StaticCh<WorldOrigin>::Clear();
        Core::StaticCh<PrimaryThresholdRadius>::Clear();
    }
    MapManagerScene(const MapManagerScene&) = delete;
    MapManagerScene& operator=(const MapManagerScene&) = delete;

    // One frame: the engine's tick (content loads complete in it), then the frame loop, then the system step
    // while the manager is starting.
    void Frame()
    {
        m_clock->Advance(1.0 / 30);
        m_runtime.Tick();
        m_updates.Pass(1.0f / 30);
        if (Starting)
            Starting = Manager->Startup(1.0f / 30) == Core::RepeatCall::Again;
    }
    // The first start-up call, then frames until the manager is up (at most `frames`).
    bool StartUp(int frames = 10)
    {
        Starting = Manager->Startup(0) == Core::RepeatCall::Again;
        for (int i = 0; i < frames && Starting; ++i)
            Frame();
        return !Starting;
    }
    [[nodiscard]] std::int64_t FrameCount() const { return m_runtime.FrameCount(); }
    [[nodiscard]] Engine::Runtime& Runtime() { return m_runtime; }
    [[nodiscard]] TestUpdates& Updates() { return m_updates; }
    [[nodiscard]] Keelmark::KeelmarkControl& Control() { return m_control; }
    [[nodiscard]] const std::filesystem::path& DataFolder() const { return m_scratch.Path(); }

    [[nodiscard]] static Engine::AppInfo AppIn(const std::filesystem::path& dataFolder, const std::string& contentPath)
    {
        Engine::AppInfo app;
        app.PersistentDataPath = dataFolder.string();
        if (!contentPath.empty())
        {
            app.ContentPath = contentPath;
            app.FirstScene.clear();
        }
        return app;
    }

    ScratchFolder m_scratch;
    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime m_runtime;
    TestUpdates m_updates;
    Keelmark::KeelmarkControl m_control;
    ViewsOnlyPlugin Plugin;
    RecordingEntityListener Listener;
    RecordingRoad Road;
    Core::Singleton<Engine::Runtime>::Restore m_runtimeSlot = Core::Singleton<Engine::Runtime>::Temp(m_runtime);
    Core::Singleton<Core::IUpdateManager>::Restore m_updatesSlot =
        Core::Singleton<Core::IUpdateManager>::Temp(m_updates);
    Core::Singleton<Keelmark::IKeelmarkControl>::Restore m_controlSlot =
        Core::Singleton<Keelmark::IKeelmarkControl>::Temp(m_control);
    Core::Singleton<Mirrin::IMirrinPlugin>::Restore m_pluginSlot = Core::Singleton<Mirrin::IMirrinPlugin>::Temp(Plugin);
    Core::Singleton<IGameEntityListener>::Restore m_listenerSlot = Core::Singleton<IGameEntityListener>::Temp(Listener);
    // The tiles the second tile builder throws for, given to it when the template is made.
    std::set<std::uint64_t> SecondFailsOn;
    RecordingTileBuilder* First = nullptr;
    RecordingTileBuilder* Second = nullptr;
    RecordingEntityBuilder* Entities = nullptr;
    RecordingEntityBuilder* SameType = nullptr;
    std::unique_ptr<MapManager> Manager = std::make_unique<MapManager>();
    bool Starting = false;
};

} // namespace Ruvadi::Map::Tiles::Testing
