/*
 * Runs the map: location fixes become the scene's origin, the tile tick hands the current view to
 * the maps kit and the plug-in, and the tiles the kit reports become scene objects under one root.
 * Tile data comes in by callback and waits in a queue, from which the tick builds at most one
 * tile; a deleted tile's object is parked for a later tile or disposed of. Entity records go to
 * the first entity builder that claims them. The first fix starts the loading of both builder
 * templates, and start-up waits for the fix and for both loads to be counted. Engine objects are
 * held as plain pointers beside life tokens, so each pointer is checked against its token before
 * use.
 */
#include "map/tiles/MapManager.h"

#include "boot/content/AssetLoadingExtensions.h"
#include "combat/presentation/api/EvtEncounterResolved.h"
#include "core/IUpdateManager.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/SystemHelper.h"
#include "core/UpdateFunc.h"
#include "core/geometry/WebMercator.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/ObjectTemplate.h"
#include "engine/RandomSource.h"
#include "engine/Runtime.h"
#include "engine/ShaderGlobals.h"
#include "engine/Transform.h"
#include "engine/Vector4.h"
#include "map/api/EvtMapAvatarPosition.h"
#include "map/api/IGameEntityListener.h"
#include "map/api/MapEntityInteractionState.h"
#include "map/api/MapsAuthConfig.h"
#include "map/api/PrimaryThresholdRadius.h"
#include "map/api/WorldOrigin.h"
#include "map/ar/RealityVisualsController.h"
#include "map/entities/MapEntityBuilder.h"
#include "map/entities/MapHelper.h"
#include "map/tiles/TilePlacement.h"
#include "mapskit/KeelmarkMapsSystem.h"
#include "mapskit/TileId.h"
#include "platform/mirrin/IMapViewManager.h"
#include "platform/mirrin/IMirrinPlugin.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "protocol/inventory/CompletedSpawn.msg.h"
#include "protocol/inventory/MapObjectEntity.msg.h"
#include "protocol/world/Spawns.msg.h"
#include "state/api/EvtInventoryReceived.h"
#include "state/api/IGmtManager.h"
#include "state/api/StateChannels.h"
#include "ui/framework/api/EvtScreenOpened.h"
#include "ui/screens/api/PromptEvents.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <set>
#include <string_view>
#include <utility>

namespace Ruvadi::Map::Tiles
{

namespace
{

namespace Keelmark = Corvane::Platform::Keelmark;
namespace Mirrin = Corvane::Platform::Mirrin;
using Core::Geometry::WebMercator;

Engine::Runtime& TheRuntime()
{
    return Core::Singleton<Engine::Runtime>::Require();
}

// The text of the exception being handled, for a log line.
std::string CurrentExceptionText()
{
    try
    {
        // Throws the current exception again so that the handlers below can sort it by type. With
        // no exception being handled a bare throw ends the program, so this is called only from
        // inside a catch block.
        throw;
    }
    catch (const std::exception& e)
    {
        return e.what();
    }
    catch (...)
    {
        return "unknown exception";
    }
}

// Longitude comes first, then latitude, then the map and game radii in metres.
std::string ViewPointText(const Keelmark::ViewPoint& view)
{
    return Core::Format("({0}, {1}, {2}, {3})", view.LongitudeDeg, view.LatitudeDeg, view.MapAreaRadiusM,
                        view.GameAreaRadiusM);
}

// Unity's normalisation: the zero vector for a length at most 0.00001.
Engine::Vector3 Normalised(Engine::Vector3 v)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    if (length <= 0.00001f)
        return {};
    // For example (3, 0, 4) has length 5 and gives (0.6, 0, 0.8). Callers must expect the zero
    // vector from the branch above, as two points at the same place give it.
    return {v.x / length, v.y / length, v.z / length};
}

// Destroys every child of the object (at the end of the frame, inside one).
void DestroyChildren(Engine::GameObject& object)
{
    // A copy of the list, so that the loop does not depend on the object's own list while its
    // children are being destroyed.
    const std::vector<Engine::Transform*> children = object.GetTransform().Children();
    for (Engine::Transform* child : children)
        object.GetRuntime().Destroy(child->Owner());
}

float Distance(Engine::Vector3 a, Engine::Vector3 b)
{
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

} // namespace

// --- MapManager::Tile

MapManager::Tile::Tile(std::shared_ptr<const Keelmark::IMapTile> data, Engine::GameObject& view)
    : m_data(std::move(data)), m_view(&view), m_viewLife(view.LifeToken())
{
}

// Runs no builder release and destroys no object. That is the work of Dispose, so a tile dropped
// without it must have its object destroyed in some other way, as the manager's Dispose does
// through the root.
MapManager::Tile::~Tile() = default;

// The object can be destroyed without the tile being told, for example with its root, so callers
// ask here each time and handle null. After Dispose this gives null even while the object still
// waits for its destruction.
Engine::GameObject* MapManager::Tile::View() const
{
    return m_viewLife.expired() ? nullptr : m_view;
}

// Runs the builders in order and keeps what each returned at the same index. Does nothing when the
// object is gone, the tile is built already or it is disposed, so the caller has to ask IsBuilt
// afterwards. A builder's exception is passed on once the tile has been emptied.
void MapManager::Tile::Build(const std::vector<IMapTileBuilder*>& builders)
{
    Engine::GameObject* view = View();
    if (view == nullptr || m_built || m_disposed)
        return;
    // What was kept is refilled by the builders that kept it; under other builders (a template made again) the
    // object starts empty.
    const bool rebuild = m_kept && m_builders == builders;
    if (m_kept && !rebuild)
        DestroyChildren(*view);
    // Cleared before the first builder runs: should one throw, the contexts are dropped below, and
    // a later build must then start afresh instead of refilling.
    m_kept = false;
    // A kept object comes back into sight for its build, as a new one is built in sight.
    view->SetActive(true);
    m_builders = builders;
    // On a rebuild the contexts of the earlier tile stay in place, since each is handed to its own
    // builder and then overwritten by the result.
    if (!rebuild)
        m_context.assign(builders.size(), TileBuildContext{});
    // Counts the builders that have returned. If the third of four throws, done is 2: the lists
    // are cut to two entries and only the first two builders get OnDestroy, as the third returned
    // no context to release.
    std::size_t done = 0;
    try
    {
        for (; done < builders.size(); ++done)
            m_context[done] = rebuild ? builders[done]->OnRebuild(*m_data, view->GetTransform(), m_context[done])
                                      : builders[done]->OnBuild(*m_data, view->GetTransform());
    }
    catch (...)
    {
        // What the builders before the failing one made goes, and whatever the failing one left under the
        // tile's object with it (and what later builders kept), so a failed tile holds nothing.
        m_builders.resize(done);
        m_context.resize(done);
        ReleaseBuild();
        // Asked again because the releases have just run builder code, which may have ended the
        // object.
        if (Engine::GameObject* still = View())
            DestroyChildren(*still);
        throw;
    }
    m_built = true;
}

// Turns a deleted tile into an empty holder for a later one: the builders drop the tile's data but
// leave their objects, and the rest under the tile's object is destroyed. False means the tile
// cannot be kept, and the caller must then Dispose it.
bool MapManager::Tile::Park()
{
    Engine::GameObject* view = View();
    if (view == nullptr || m_disposed)
        return false;
    if (m_built)
    {
        for (std::size_t i = 0; i < m_builders.size(); ++i)
        {
            try
            {
                m_builders[i]->OnRecycle(*m_data, m_context[i]);
            }
            catch (...)
            {
                MapManager::Log().Error("Keeping tile {0}'s objects failed: {1}",
                                        Keelmark::TileName(Keelmark::TileKeyFromId(m_data->Id())),
                                        CurrentExceptionText());
                // m_built is still true here, so the Dispose that follows calls OnDestroy of all
                // the builders. A builder can therefore get OnDestroy after its own OnRecycle for
                // the same tile.
                return false;
            }
        }
    }
    else
    {
        // A tile deleted before its turn may still carry the contexts of an earlier tile. They are
        // dropped, so the loop below empties the object, m_kept comes out false and the next build
        // is a fresh one.
        m_builders.clear();
        m_context.clear();
    }
    // Only what the builders kept stays; the rest of a build (a building's models) is made again for the next tile.
    const std::vector<Engine::Transform*> children = view->GetTransform().Children();
    for (Engine::Transform* child : children)
    {
        Engine::GameObject& object = child->Owner();
        // With contexts holding a mesh and a ground piece, and the children mesh, ground piece and
        // model, only the model is destroyed. A context that reads as none matches no child. Only
        // direct children are compared, so an object kept deeper down would go with its parent.
        if (std::none_of(m_context.begin(), m_context.end(),
                         [&object](const TileBuildContext& ctx) { return ctx.Object() == &object; }))
            view->GetRuntime().Destroy(object);
    }
    view->SetActive(false);
    // Taken from m_built before that is cleared: only a tile that was really built has contexts
    // worth a rebuild.
    m_kept = m_built;
    m_built = false;
    // A parked tile does not hold on to the kit's tile. Until Reuse gives it new data it must not
    // be built, as Build dereferences m_data.
    m_data.reset();
    return true;
}

// Gives a parked tile its new data and name. The object stays inactive, and m_kept stays as it
// was, until Build shows it and decides between refilling and starting empty.
void MapManager::Tile::Reuse(std::shared_ptr<const Keelmark::IMapTile> data, std::string name)
{
    m_data = std::move(data);
    if (Engine::GameObject* view = View())
        view->SetName(std::move(name));
}

// Gives every context back to the builder that made it, then forgets both lists. Each release is
// caught on its own so that one failure does not keep the others from running. Needs m_data still
// set and one context for each builder.
void MapManager::Tile::ReleaseBuild()
{
    for (std::size_t i = 0; i < m_builders.size(); ++i)
    {
        try
        {
            m_builders[i]->OnDestroy(*m_data, m_context[i]);
        }
        catch (...)
        {
            MapManager::Log().Error("Releasing tile {0}'s build failed: {1}",
                                    Keelmark::TileName(Keelmark::TileKeyFromId(m_data->Id())), CurrentExceptionText());
        }
    }
    m_builders.clear();
    m_context.clear();
    m_built = false;
}

// Sets place and scale from the tile's data and the given origin; the rotation is left alone.
// Called after a build and again whenever the origin moves, since scene positions are relative to
// it.
void MapManager::Tile::Reposition(double orgX, double orgY, double metersPerWeb)
{
    Engine::GameObject* view = View();
    if (view == nullptr)
        return;
    const TilePlacement::Pose pose = TilePlacement::Place(*m_data, orgX, orgY, metersPerWeb);
    auto& transform = view->GetTransform();
    transform.LocalPosition = pose.LocalPosition;
    transform.LocalScale = pose.LocalScale;
}

void MapManager::Tile::Dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    // The builders release while the tile's object is still there. The ground builder, for one,
    // takes its piece back to its cache here; destroying the object first would take the piece
    // along.
    if (m_built)
        ReleaseBuild();
    if (Engine::GameObject* view = View())
        view->GetRuntime().Destroy(*view);
    // From here on View gives null, although the object itself may live until the end of the
    // frame.
    m_view = nullptr;
}

Engine::Vector3 MapManager::FixTileOrigin(const Keelmark::IMapTile& tile)
{
    return TilePlacement::FixTileOrigin(tile);
}

// --- Construction

MapManager::MapManager() = default;

// The default constructor makes a manager no system knows of; this one also registers it and names
// the systems it depends on. As the delegated constructor has finished by then, a throw from this
// body still runs the destructor.
MapManager::MapManager(RegisterAsSystem) : MapManager()
{
    Core::SystemHelper::Register(*this, kSystemName);
    for (const char* dependency : kDependencies)
        Core::SystemHelper::AddDependency(*this, dependency);
}

// An exception that left a destructor would end the program, so it is logged instead. After a
// normal Shutdown this is the second Dispose, which finds the lists empty and the pointers null.
MapManager::~MapManager()
{
    try
    {
        Dispose();
    }
    catch (...)
    {
        Log().Error("Disposing the map manager failed: {0}", CurrentExceptionText());
    }
}

void MapManager::Create()
{
    Core::Singleton<IMapManager>::Set(std::make_shared<MapManager>(RegisterAsSystem{}));
}

const Core::LogGroup& MapManager::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create(kLogGroup, Core::LogLevel::Error);
    return s_log;
}

// --- Start-up

Core::RepeatCall MapManager::Startup(float /*deltaTime*/)
{
    if (!m_started)
    {
        // Set before the work, so that a FirstStartup that throws is not run again by a later
        // call.
        m_started = true;
        FirstStartup();
    }
    // Sent on every call, so the permission check is asked for again as long as start-up is
    // waiting.
    Core::StaticCh<UI::Screens::EvtCheckForLocationPermissions>::Send(UI::Screens::EvtCheckForLocationPermissions{});
    // The two conditions follow each other: the loads are started by the first fix, so without a
    // fix the count cannot rise. A load that failed for good is counted as well.
    if (m_haveViewpoint && m_buildersLoadedCount >= MAX_BUILDERS)
        return Core::RepeatCall::Done;
    // A stop must not wait for a fix that may never come.
    if (Core::SystemHelper::StopRequested())
        return Core::RepeatCall::Done;
    return Core::RepeatCall::Again;
}

void MapManager::FirstStartup()
{
    StartKit();
    // A fix already on the channel arrives within this call: the first fix's work may run here.
    m_subscriptions.Move(Core::StaticCh<Mirrin::Location>::Subscribe(*this));
    CreateRoots();
    // Dispose leaves this flag set, so a second start in the same manager does not add the
    // listeners twice.
    if (!_gameListenerInit)
    {
        auto& listener = Core::Singleton<IGameEntityListener>::Require();
        listener.AddListener<Protos::ClientStaticMapObjectProto>();
        listener.AddListener<Protos::EncounterSpawnProto>();
        listener.AddListener<Protos::DebugSpawnPointProto>();
        _gameListenerInit = true;
    }
    Subscribe();
    // Publishes a radius list at once, the default one when there are no templates yet, so that
    // the shader and the channel have a value before any settings record arrives.
    UpdatePrimaryThreshold();
}

void MapManager::StartKit()
{
    // A failure from an earlier start must not be reported for this one.
    m_kitFailed = false;
    m_kitFailure.clear();
    std::string apiKey;
    std::string dataDirectory;
    Engine::Runtime& runtime = TheRuntime();
    // A missing asset passes no key; what the kit makes of that is the kit's.
    if (const auto* config = runtime.LoadResource<MapsAuthConfig>(MapsAuthConfig::kResourceName))
        apiKey = config->KeelmarkAPIKey;
    dataDirectory = runtime.App().PersistentDataPath;
    try
    {
        _keelmarkMapsSystem =
            Keelmark::KeelmarkMapsSystem::Initialize(dataDirectory, apiKey, {}, {}, {}, nullptr, nullptr);
    }
    catch (...)
    {
        // The rest of the map still starts: entities and conversions work, the map screen reads KitFailed.
        m_kitFailed = true;
        m_kitFailure = CurrentExceptionText();
        _keelmarkMapsSystem.reset();
        Log().Error("The maps kit failed to start: {0}", m_kitFailure);
        if (m_roadObserver != nullptr)
            m_roadObserver->OnMapKitFailed(m_kitFailure);
        return;
    }
    // Reached only when the kit has started. Both pointers are borrowed from the system object, so
    // Dispose clears them together with it.
    _tileStreamService = &_keelmarkMapsSystem->TileStreamService();
    _mapViewManager = &_keelmarkMapsSystem->MapViewManager();
    // The handlers capture this manager. The tokens are kept because RemoveTileHandlers must take
    // the handlers off the service before the manager goes.
    m_readyHandler = _tileStreamService->AddMapTileDataReady(
        [this](const std::shared_ptr<const Keelmark::IMapTile>& tile) { OnMapTileDataReady(tile); });
    m_deletedHandler = _tileStreamService->AddMapTileDeleted(
        [this](const std::shared_ptr<const Keelmark::IMapTile>& tile) { OnMapTileDeleted(tile); });
}

void MapManager::CreateRoots()
{
    Engine::Runtime& runtime = TheRuntime();
    Engine::GameObject& tiles = runtime.CreateObject("[MapManager.TileRoot]");
    // The counter may have been raised before the root existed, when SetRootActive had nothing to
    // switch, so the new root takes its state from it here.
    tiles.SetActive(m_mapVisible > 0);
    runtime.DontDestroyOnLoad(tiles);
    _tiles = &tiles;
    m_tilesLife = tiles.LifeToken();
    m_tileRoot = &tiles.GetTransform();

    Engine::GameObject& entities = runtime.CreateObject("[MapManager.EntityRoot]");
    entities.SetActive(m_entitiesVisible > 0);
    runtime.DontDestroyOnLoad(entities);
    _entities = &entities;
    m_entitiesLife = entities.LifeToken();
    m_entityRoot = &entities.GetTransform();
}

void MapManager::Subscribe()
{
    // Subscribed after the manager, so called before it with every fix (the newest subscriber comes first).
    m_subscriptions.Move(
        Core::StaticCh<Mirrin::Location>::Subscribe([this](const Mirrin::Location& loc) { OnPlayerLocation(loc); }));
    m_subscriptions.Move(Core::StaticCh<EvtMapAvatarPosition>::Subscribe([this](const EvtMapAvatarPosition& evt)
                                                                         { OnAvatarPosition(evt.AvatarPosition); }));
    // A new inventory starts loading the current reality's looks, so that they are there before the map scene needs
    // them.
    m_subscriptions.Move(Core::StaticCh<State::EvtInventoryReceived>::Subscribe(
        [](const State::EvtInventoryReceived&) { (void)AR::RealityVisualsController::LoadCurrentRealityVisuals(); }));
    m_subscriptions.Move(Core::StaticCh<Combat::Presentation::EvtEncounterResolved>::Subscribe(
        [this](const Combat::Presentation::EvtEncounterResolved&) { SetMapEntitiesVisible(true); }));
    m_subscriptions.Move(State::StateChannels::SubscribeRecords<Protos::Inventory::CompletedSpawnsProto>(
        [this](const Protos::Inventory::CompletedSpawnsProto& spawn) { OnCompletedSpawn(spawn.Id); }));
    m_subscriptions.Move(Core::StaticCh<UI::Framework::EvtScreenOpened>::Subscribe(
        [this](const UI::Framework::EvtScreenOpened&)
        {
            for (IMapEntityBuilder* builder : m_entityBuilders)
                builder->UpdateEntities();
        }));
    m_subscriptions.Move(State::StateChannels::SubscribeTemplates<Protos::Gmt::SpawnsPointSettingClientProto>(
        [this](const State::GmtPair<Protos::Gmt::SpawnsPointSettingClientProto>& pair)
        {
            // Compared by the end of the id, so an id with a prefix in front of the setting's name
            // matches too. Other records of this type change nothing.
            if (std::string_view(pair.TemplateId).ends_with(Entities::MapHelper::SpawnPointSettingClientGmtId))
                UpdatePrimaryThreshold();
        }));
}

// --- The origin

Core::ChListenerResult MapManager::OnChannel(const Mirrin::Location& loc)
{
    m_ferrovaneViewpoint = Keelmark::ViewPoint{loc.LongitudeDeg, loc.LatitudeDeg, m_visionRadius, m_gameRadius};
    m_mirrinViewPoint.latitudeDeg = loc.LatitudeDeg;
    m_mirrinViewPoint.longitudeDeg = loc.LongitudeDeg;
    // The first fix starts the template loads and sets the origin. The test below then finds a
    // difference of 0, so a first fix is not sent round again.
    if (!m_haveViewpoint)
    {
        m_haveViewpoint = true;
        OnInitDone();
        ChangeViewOrg(loc);
    }
    // The origin stays put for small moves, as each change of it repositions the tiles and makes
    // the listeners compute again. Latitude and longitude are tested separately, in degrees; a
    // step from 179.9 to -179.9 counts as 359.8.
    if (std::abs(m_viewOrg.LatitudeDeg - loc.LatitudeDeg) > MAX_ANGLE_DELTA ||
        std::abs(m_viewOrg.LongitudeDeg - loc.LongitudeDeg) > MAX_ANGLE_DELTA)
    {
        // The origin must move before the fix is sent again. The nested call of this listener then
        // compares the fix with itself, finds 0 and stops; the other way round it would send
        // without end.
        ChangeViewOrg(loc);
        // Every location listener computes its scene positions again, against the new origin.
        Core::StaticCh<Mirrin::Location>::Set(loc);
    }
    return Core::ChListenerResult::KeepListener;
}

void MapManager::ChangeViewOrg(const Mirrin::Location& loc)
{
    m_viewOrg = loc;
    m_viewOrgX = WebMercator::Lon2WebX(loc.LongitudeDeg);
    m_viewOrgY = WebMercator::Lat2WebY(loc.LatitudeDeg);
    Log().Trace("View origin {0}/{1}", m_viewOrgX, m_viewOrgY);
    Log().Trace("{0}", WebMercator::WebY2Lat(m_viewOrgY));
    // Mercator stretches with latitude, so the scale is the one at the origin's latitude and is
    // used for the whole scene around it.
    m_metersPerWeb = WebMercator::GetMetersPerWebXY(loc.LatitudeDeg);
    m_invMetersPerWeb = 1.0 / m_metersPerWeb;
    // Sent only when the origin, the scale and its inverse are all in place, since a listener may
    // convert positions within this call.
    Core::StaticCh<WorldOrigin>::Set(WorldOrigin{loc});
    RepositionTiles();
}

void MapManager::RepositionTiles()
{
    // Tiles still waiting for their build are moved as well. Parked ones are not in this map; they
    // get their place once they are reused and built.
    for (auto& [id, tile] : m_tiles)
        tile->Reposition(m_viewOrgX, m_viewOrgY, m_metersPerWeb);
}

// --- The builder templates

void MapManager::OnInitDone()
{
    // Only the token's life counts, not its number. Load callbacks hold it weakly, so dropping it
    // in Dispose silences the loads still under way.
    m_loadToken = std::make_shared<int>(0);
    LoadBuilder(BuilderAsset::Tile, 1);
    LoadBuilder(BuilderAsset::Entity, 1);
}

void MapManager::LoadBuilder(BuilderAsset asset, int attempt)
{
    const std::weak_ptr<int> token = m_loadToken;
    const char* address = asset == BuilderAsset::Tile ? TILE_BUILDER_ASSET : ENTITY_BUILDER_ASSET;
    // The handle is kept so that Dispose can release it. A second attempt adds its own handle
    // beside the first.
    m_loads.push_back(Boot::Content::AssetLoadingExtensions::LoadAssetAsync<Engine::ObjectTemplate>(
        address,
        [this, token, asset](Engine::ObjectTemplate& loaded)
        {
            // Tested before any member is touched: a load may finish after Dispose, when the
            // manager itself may be gone.
            if (token.expired())
                return;
            try
            {
                if (asset == BuilderAsset::Tile)
                    OnTileBuilderLoaded(loaded);
                else
                    OnEntityBuilderLoaded(loaded);
            }
            catch (...)
            {
                // A template that throws while it is made throws again: no second try.
                Log().Error("The builder template {0} could not be made: {1}", loaded.Name(), CurrentExceptionText());
                // 2 stands for the last attempt, so OnBuilderFailed goes straight to counting the
                // template as done.
                OnBuilderFailed(asset, 2);
            }
        },
        [this, token, asset, attempt](const std::string&)
        {
            if (!token.expired())
                OnBuilderFailed(asset, attempt);
        }));
}

void MapManager::OnTileBuilderLoaded(const Engine::ObjectTemplate& tileTemplate)
{
    Engine::Runtime& runtime = Core::Singleton<Engine::Runtime>::Require();
    Engine::GameObject& object = tileTemplate.Instantiate(runtime);
    runtime.DontDestroyOnLoad(object);
    m_tileBuilderObject = &object;
    m_tileBuilderLife = object.LifeToken();
    // These point to components of the object made above, so they are good only as long as it
    // lives. Their order is the build order, and it fixes which context belongs to which builder.
    m_builder = object.GetComponentsInChildren<IMapTileBuilder>(Engine::IncludeInactive::Yes);
    if (!m_tileTickAdded)
    {
        Core::Singleton<Core::IUpdateManager>::Require().Add(Core::UpdateFunc::Of<&MapManager::OnTick>(*this));
        m_tileTickAdded = true;
    }
    // Counted last: if a step above throws, the count is left to OnBuilderFailed, and the template
    // is counted once.
    ++m_buildersLoadedCount;
}

void MapManager::OnEntityBuilderLoaded(const Engine::ObjectTemplate& entityTemplate)
{
    Engine::Runtime& runtime = Core::Singleton<Engine::Runtime>::Require();
    Engine::GameObject& object = entityTemplate.Instantiate(runtime);
    runtime.DontDestroyOnLoad(object);
    m_entityBuilderObject = &object;
    m_entityBuilderLife = object.LifeToken();
    for (IMapEntityBuilder* builder : object.GetComponentsInChildren<IMapEntityBuilder>(Engine::IncludeInactive::Yes))
    {
        // The builder gets a function and not a value, so it reads the position of the moment it
        // asks. The function captures this manager, whose Dispose destroys the builders' object.
        builder->SetGetPlayerPosition([this] { return _playerPos; });
        m_entityBuilders.push_back(builder);
    }
    ++m_buildersLoadedCount;
    if (!m_entityTickAdded)
    {
        Core::Singleton<Core::IUpdateManager>::Require().Add(Core::UpdateFunc::Of<&MapManager::OnEntityTick>(*this));
        m_entityTickAdded = true;
    }
}

void MapManager::OnBuilderFailed(BuilderAsset asset, int attempt)
{
    const bool tile = asset == BuilderAsset::Tile;
    Log().Fatal(tile ? "Could not load map tile builder prefab" : "Could not load map entity builder prefab");
    // A failed first attempt starts the second and returns without counting; a failed second falls
    // through. An address is thus loaded at most twice.
    if (attempt < 2)
    {
        LoadBuilder(asset, attempt + 1);
        return;
    }
    // Waiting on would hold the boot for ever, and "local_map_entity_manager" behind it: the map comes up
    // without these builders and says so.
    Log().Error("The map starts without its {0} builders", tile ? "tile" : "entity");
    ++m_buildersLoadedCount;
    if (tile && !m_tileTickAdded)
    {
        // The views still go to the kit and the plug-in, so the entities stream; tiles are kept but never built.
        Core::Singleton<Core::IUpdateManager>::Require().Add(Core::UpdateFunc::Of<&MapManager::OnTick>(*this));
        m_tileTickAdded = true;
    }
}

// --- The ticks

Core::RepeatCall MapManager::OnTick(float /*dt*/)
{
    // The radii can change between two fixes, so the view is put together again on each tick from
    // the last position and the present radii.
    m_ferrovaneViewpoint = Keelmark::ViewPoint{m_ferrovaneViewpoint.LongitudeDeg, m_ferrovaneViewpoint.LatitudeDeg,
                                               m_visionRadius, m_gameRadius};
    // The views and the kit's events go first, so a tile queued while they run can still be built
    // in this tick when the queue was empty.
    SendViews();
    BuildNextTile();
    return Core::RepeatCall::Again;
}

Core::RepeatCall MapManager::OnEntityTick(float /*dt*/)
{
    // The entity builders' shared visual queue: one entity's visual work a frame, the nearest waiting one first.
    Entities::MapEntityBuilder::ProcessUpdateQueue();
    return Core::RepeatCall::Again;
}

void MapManager::SendViews()
{
    // Each step is caught on its own: the update manager would drop the whole tick for one throw, which would
    // stop the map for the rest of the run.
    if (_mapViewManager != nullptr)
    {
        try
        {
            _mapViewManager->SetView(_mapViewManager->MainViewId(), m_ferrovaneViewpoint);
        }
        catch (const std::exception& e)
        {
            Log().Exception(e, "MapManager.OnTick _mapViewManager: {0}, MainViewId: {1}, m_ferrovaneViewpoint: {2}",
                            "IMapViewManager", _mapViewManager->MainViewId(), ViewPointText(m_ferrovaneViewpoint));
        }
    }
    if (_keelmarkMapsSystem != nullptr)
    {
        try
        {
            Keelmark::KeelmarkMapsSystem::Instance().ProcessEvents();
        }
        catch (...)
        {
            Log().Error("The maps kit's events failed: {0}", CurrentExceptionText());
        }
    }
    // OnChannel fills only the position of this view; the radii are added here, just before it is
    // sent.
    m_mirrinViewPoint.mapAreaRadiusM = m_visionRadius;
    m_mirrinViewPoint.gameAreaRadiusM = m_gameRadius;
    // A run without the plug-in (a test of the map alone) streams no entities.
    auto* plugin = Core::Singleton<Mirrin::IMirrinPlugin>::Get();
    if (plugin == nullptr)
        return;
    try
    {
        auto& views = plugin->MapViewManager();
        views.SetView(views.MainViewId(), m_mirrinViewPoint);
    }
    catch (...)
    {
        Log().Error("The plug-in's view could not be set: {0}", CurrentExceptionText());
        return;
    }
    // Reported once, and only after SetView went through, because the catch above returns. The
    // flag stays down while there is no observer, so one that is set later still gets the report.
    if (!m_viewReported && m_roadObserver != nullptr)
    {
        m_viewReported = true;
        m_roadObserver->OnMapViewSent(m_mirrinViewPoint.latitudeDeg, m_mirrinViewPoint.longitudeDeg, m_visionRadius,
                                      m_gameRadius);
    }
}

void MapManager::BuildNextTile()
{
    // Until the tile template is loaded the queue is left as it is, so no tile loses its turn.
    // Building one tile a tick spreads the cost over the frames.
    if (m_toBuild.empty() || m_builder.empty())
        return;
    const std::uint64_t id = m_toBuild.front();
    m_toBuild.pop_front();
    // The set mirrors the queue. Without this the id would look queued for ever, and a tile that
    // came back could not get a new place.
    m_queuedIds.erase(id);
    const auto found = m_tiles.find(id);
    // Deleted meanwhile: this frame's slot is spent.
    if (found == m_tiles.end() || found->second->IsBuilt())
        return;
    Tile& tile = *found->second;
    Log().Trace("Building Tile {0}", id);
    const Keelmark::TileKey key = Keelmark::TileKeyFromId(id);
    try
    {
        tile.Build(m_builder);
        // Build does not place the tile, so this follows at once in the same tick; the tile is not
        // left at the place its object had before.
        tile.Reposition(m_viewOrgX, m_viewOrgY, m_metersPerWeb);
    }
    catch (...)
    {
        // The failed tile stays in the map, empty and unbuilt. Its id has left the queue, so it
        // gets another try only when the kit deletes it and reports it anew.
        Log().Error("Tile {0} could not be built: {1}", Keelmark::TileName(key), CurrentExceptionText());
        return;
    }
    // Build returns quietly when the tile's object is gone, and such a tile must be neither
    // counted nor reported.
    if (!tile.IsBuilt())
        return;
    ++m_tilesBuilt;
    if (m_roadObserver != nullptr)
        m_roadObserver->OnMapTileBuilt(id, key.Level, static_cast<int>(key.X), static_cast<int>(key.Y));
}

// --- Tiles

void MapManager::OnMapTileDataReady(const std::shared_ptr<const Keelmark::IMapTile>& tile)
{
    if (tile == nullptr)
        return;
    const std::uint64_t id = tile->Id();
    const Engine::Vector3 origin = FixTileOrigin(*tile);
    Log().Trace("Add tile id:{0} org:({1}, {2}, {3}) size:{4} lvl:{5}", id, origin.x, origin.y, origin.z, tile->Size(),
                tile->Level());
    if (m_tiles.contains(id))
    {
        // Taking it again would lose the present tile's object and meshes.
        Log().Trace("Tile {0} is present: the repeat is ignored", id);
        return;
    }
    if (m_tileRoot == nullptr || m_tilesLife.expired())
    {
        Log().Error("Tile {0} arrived without a tile root: ignored", id);
        return;
    }
    // The index rises with each tile taken, reused objects included, so a tile that comes back
    // gets another name: index 7 and id 42 give "7_42".
    std::string name = std::to_string(m_tileIndex++);
    name += '_';
    name += std::to_string(id);
    // The object of a deleted tile, with what its builders kept, before a new one; one destroyed while it waited
    // is passed over.
    std::unique_ptr<Tile> made;
    while (made == nullptr && !m_keptTiles.empty())
    {
        // The tile parked last is taken first. It needs no new parent, as parking left its object
        // under the tile root.
        made = std::move(m_keptTiles.back());
        m_keptTiles.pop_back();
        if (made->View() == nullptr)
            made.reset();
    }
    if (made != nullptr)
        made->Reuse(tile, std::move(name));
    else
    {
        // Made in the root's own scene, which outlives scene loads, and not in whichever scene is
        // active when the tile arrives.
        Engine::GameObject& view = m_tileRoot->Owner().GetRuntime().CreateObject(std::move(name), _tiles->GetScene());
        view.GetTransform().SetParent(m_tileRoot);
        made = std::make_unique<Tile>(tile, view);
    }
    m_tiles.emplace(id, std::move(made));
    // An id can still be queued from before its tile was deleted. If tile 5 arrives, is deleted
    // and arrives again before its turn, the insert fails, and the old place builds the new tile
    // once.
    if (m_queuedIds.insert(id).second)
        m_toBuild.push_back(id);
}

void MapManager::OnMapTileDeleted(const std::shared_ptr<const Keelmark::IMapTile>& tile)
{
    if (tile == nullptr)
        return;
    const std::uint64_t id = tile->Id();
    const Engine::Vector3 origin = FixTileOrigin(*tile);
    Log().Trace("Del tile id:{0} org:({1}, {2}, {3}) size:{4} lvl:{5}", id, origin.x, origin.y, origin.z, tile->Size(),
                tile->Level());
    const auto found = m_tiles.find(id);
    if (found == m_tiles.end())
        return;
    // Its place in the queue stays, and is passed over when its turn comes (or builds it, when it comes back).
    std::unique_ptr<Tile> gone = std::move(found->second);
    // The tile was moved out first because erasing the entry would free it before it could be
    // parked or disposed of.
    m_tiles.erase(found);
    // With the store full Park is not even tried. A tile that cannot be parked takes the same way
    // as one too many: it is disposed of, which releases its build and destroys its object.
    if (m_keptTiles.size() < kMaxKeptTiles && gone->Park())
        m_keptTiles.push_back(std::move(gone));
    else
        gone->Dispose();
    ++m_tilesDeleted;
    if (m_roadObserver != nullptr)
    {
        const Keelmark::TileKey key = Keelmark::TileKeyFromId(id);
        m_roadObserver->OnMapTileDeleted(id, key.Level, static_cast<int>(key.X), static_cast<int>(key.Y));
    }
}

void MapManager::ReplaceMaterial(Keelmark::LayerKind mapLayer, std::shared_ptr<Engine::Material> material)
{
    for (auto& [id, tile] : m_tiles)
    {
        if (!tile->IsBuilt())
            continue;
        const auto& builders = tile->Builders();
        const auto& context = tile->Context();
        // Builders and contexts share their index: entry i of the context is what builder i
        // returned for this tile.
        for (std::size_t i = 0; i < builders.size(); ++i)
        {
            if (builders[i]->UsesLayer() != mapLayer)
                continue;
            // Two steps are needed. The builder uses the new material for later builds only, so
            // the renderer of what already stands is changed by hand below.
            builders[i]->SwitchBuilderMaterial(material);
            Engine::GameObject* object = context[i].Object();
            if (object == nullptr)
                continue;
            if (auto* renderer = object->GetComponent<Engine::MeshRenderer>())
                renderer->SetMaterial(material);
        }
    }
}

// --- Players and entities

void MapManager::OnPlayerLocation(const Mirrin::Location& loc)
{
    // Stored before the builders are told, as they read it back through the function given to them
    // at loading. It is relative to the present origin; when OnChannel moves that, it sends the
    // fix again and this runs once more.
    _playerPos = World2Scene(loc);
    for (IMapEntityBuilder* builder : m_entityBuilders)
        builder->OnPlayerPosChanged();
}

void MapManager::OnAvatarPosition(Engine::Vector2 position)
{
    _avatarPos = position;
    // The avatar's position is two-dimensional on the ground, so its y goes into the vector's z,
    // and the height stays 0.
    TheRuntime().Extension<Engine::ShaderGlobals>().SetGlobalVector(ShaderPlayableAreaLocation,
                                                                    Engine::Vector4(position.x, 0, position.y, 0));
}

void MapManager::OnCompletedSpawn(const std::string& spawnId)
{
    Log().Trace("Completed Spawn : {0}. Deleting..", spawnId);
    // Only the id is passed on, not the kind of entity, so each builder is asked to remove it.
    for (IMapEntityBuilder* builder : m_entityBuilders)
        builder->TryRemoveEntityImmediately(spawnId);
}

void MapManager::EntityUpdateRecord(const MapEntityRecord& entity, Mirrin::GameEventType gameEventType)
{
    // The first builder that claims the record gets it, so the builders' order decides when two
    // would match. A record that none claims is dropped without a word.
    IMapEntityBuilder* builder = nullptr;
    for (IMapEntityBuilder* candidate : m_entityBuilders)
    {
        if (candidate->DoesEntityTypeMatch(entity.Type(), entity))
        {
            builder = candidate;
            break;
        }
    }
    if (builder == nullptr)
        return;
    switch (gameEventType)
    {
    case Mirrin::GameEventType::Visible:
    {
        if (m_entityRoot == nullptr || m_entitiesLife.expired())
        {
            Log().Warning("A map entity arrived before the map started: ignored");
            return;
        }
        IMapEntity* shown = builder->OnEntityVisible(entity, *m_entityRoot);
        // An entity is pushed aside when it comes into sight; an update does not push it again.
        // The builder may show nothing and return null.
        if (shown != nullptr && builder->MoveEntitiesAwayFromOtherEntities())
            UpdatePositionOffset(*shown, *builder);
        return;
    }
    case Mirrin::GameEventType::Updated:
        builder->OnEntityUpdated(entity);
        return;
    case Mirrin::GameEventType::Deleted:
        builder->OnEntityDeleted(entity);
        return;
    case Mirrin::GameEventType::Hidden:
        builder->OnEntityHidden(entity);
        return;
    case Mirrin::GameEventType::Unknown:
        return;
    }
}

// Pushes a newly shown entity away from those closer than the builder's radius. It is one pass
// over all the entities, with the pushes added up; the others are not moved, and the new place is
// not checked against entities already passed.
void MapManager::UpdatePositionOffset(IMapEntity& e, IMapEntityBuilder& builder)
{
    const float r = builder.EntRadius();
    const std::string id = e.EntityId();
    for (IMapEntity* o : GetAllEntities())
    {
        // The distance first: most pairs are far apart, and an id is a string to copy.
        if (o == &e || Distance(e.Position(), o->Position()) >= r || o->EntityId() == id)
            continue;
        const auto* settings = e.GetCurrentThresholdSettings();
        Engine::Vector3 direction;
        // An entity outside the NEAR band, or without settings, is pushed straight away from the
        // player; one standing exactly on the player's spot gets the zero vector and no push. A
        // NEAR one is pushed away from the neighbour it is too close to.
        if (settings == nullptr || settings->MapEntityInteractionState != MapEntityInteractionState::NEAR)
        {
            const Engine::Vector3 p = e.Position();
            direction = Normalised(Engine::Vector3(p.x - _playerPos.x, p.y - _playerPos.y, p.z - _playerPos.z));
        }
        else
        {
            const Engine::Vector3 p = e.Position();
            const Engine::Vector3 q = o->Position();
            direction = Normalised(Engine::Vector3(p.x - q.x, p.y - q.y, p.z - q.z));
            const float squared = direction.x * direction.x + direction.y * direction.y + direction.z * direction.z;
            // Normalised gives a length of about 1 or exactly 0, so this catches two entities at
            // the same place, which have no direction between them. A random one on the ground is
            // taken instead; it is not normalised, so the push can be shorter or longer than r.
            if (squared < 1e-10f)
            {
                auto& random = Core::Singleton<Engine::Runtime>::Require().Extension<Engine::RandomSource>();
                const float x = random.Range(-1.0f, 1.0f);
                const float z = random.Range(-1.0f, 1.0f);
                direction = Engine::Vector3(x, 0.0f, z);
            }
        }
        Log().Trace("Updated pos offset for {0} in direction ({1}, {2}, {3}) coz it was too close to {4}", id,
                    direction.x, direction.y, direction.z, o->EntityId());
        // With r = 2 and the direction (0.6, 0, 0.8) the offset grows by (1.2, 0, 1.6). It is read
        // anew for each neighbour, so two close ones add two pushes.
        const Engine::Vector3 offset = e.PositionOffset();
        e.SetPositionOffset(
            Engine::Vector3(offset.x + direction.x * r, offset.y + direction.y * r, offset.z + direction.z * r));
    }
}

std::vector<IMapEntity*> MapManager::GetAllEntities()
{
    std::vector<IMapEntity*> all;
    for (IMapEntityBuilder* builder : m_entityBuilders)
    {
        const std::vector<IMapEntity*> entities = builder->GetEntities();
        all.insert(all.end(), entities.begin(), entities.end());
    }
    return all;
}

void MapManager::SetMapEntitiesVisible(bool visible)
{
    for (IMapEntityBuilder* builder : m_entityBuilders)
        builder->SetEntitiesVisible(visible);
}

// --- The primary threshold

void MapManager::UpdatePrimaryThreshold()
{
    using Band = MapEntityInteractionState;
    // Sorted from largest to smallest with repeats folded: 40, 80 and 40 give 80, 40. The front is
    // therefore the largest radius, which the shader value below relies on.
    std::set<std::int32_t, std::greater<>> radii;
    // Without templates (a run that has none yet) only the default radius is left.
    if (const auto* templates = Core::Singleton<State::IGmtManager>::Get())
    {
        const std::optional<std::string> poiId = Entities::MapHelper::GetPoiInteractionSettingsId();
        const auto* poi = poiId ? templates->TryGet<Protos::Gmt::MapEntityInteractionSettings>(*poiId) : nullptr;
        if (poi == nullptr)
        {
            Log().Error("Couldn't find POI Interaction Settings with id {0}", poiId.value_or(""));
        }
        else
        {
            // Despite its name this ends up at the widest of the NEAR bands: with ranges 30 and 50
            // it is the one of 50. It stays null when there is no such band, and nothing is added
            // then.
            const Protos::Gmt::MapEntityThresholdSettings* nearest = nullptr;
            for (const auto& threshold : poi->MapEntityThresholdSettings)
                if (threshold.MapEntityInteractionState == Band::NEAR &&
                    (nearest == nullptr || threshold.ExclusiveMaximumRange > nearest->ExclusiveMaximumRange))
                    nearest = &threshold;
            if (nearest != nullptr)
                radii.insert(nearest->ExclusiveMaximumRange);
        }

        const auto spawnSettings = Entities::MapHelper::GetAllSpawnSettingsForCurrentReality();
        for (const auto& [id, spawnType] : templates->GetAll<Protos::Gmt::SpawnTypeProto>())
        {
            // Spawn types whose settings do not belong to the current reality must not add to the
            // radii.
            if (!spawnSettings.contains(spawnType.RefSspSpawnSettingsId))
                continue;
            const auto* settings =
                templates->TryGet<Protos::Gmt::MapEntityInteractionSettings>(spawnType.RefMeisInteractionSettingsId);
            if (settings == nullptr)
                continue;
            // Unlike the POI settings above, every NEAR range goes in here, not only the widest.
            for (const auto& threshold : settings->MapEntityThresholdSettings)
                if (threshold.MapEntityInteractionState == Band::NEAR)
                    radii.insert(threshold.ExclusiveMaximumRange);
        }
    }
    PrimaryThresholdRadius value;
    value.radiusList.assign(radii.begin(), radii.end());
    // Keeps the list from being empty, as front() on an empty one is undefined.
    if (value.radiusList.empty())
        value.radiusList = {DEFAULT_PRIMARY_THRESHOLD};
    // The shader knows a single radius, the largest; the channel's listeners get the whole list.
    TheRuntime().Extension<Engine::ShaderGlobals>().SetGlobalFloat(ShaderPlayableAreaRadius,
                                                                   static_cast<float>(value.radiusList.front()));
    Core::StaticCh<PrimaryThresholdRadius>::Set(value);
}

// --- Conversions

Engine::Vector3 MapManager::World2Scene(const Mirrin::Location& loc) const
{
    // The difference from the origin is taken in double and only the result is narrowed to float.
    // World-wide coordinates in float would be too coarse for positions a few metres apart.
    const double x = WebMercator::DeltaX(WebMercator::Lon2WebX(loc.LongitudeDeg), m_viewOrgX) * m_metersPerWeb;
    // Web y grows to the south while scene z grows to the north, so the point is subtracted from
    // the origin. At 1000 metres per web unit a point 0.01 north of the origin lands at z = 10.
    const double z = (m_viewOrgY - WebMercator::Lat2WebY(loc.LatitudeDeg)) * m_metersPerWeb;
    return {static_cast<float>(x), 0.0f, static_cast<float>(z)};
}

Mirrin::Location MapManager::Scene2World(const Engine::Vector3& pos) const
{
    // The offset is worked out in float, then widened before it meets the origin, so the origin
    // keeps its double precision. The height of the position plays no part.
    const auto inverse = static_cast<float>(m_invMetersPerWeb);
    Mirrin::Location loc;
    loc.LatitudeDeg = WebMercator::WebY2Lat(m_viewOrgY - static_cast<double>(pos.z * inverse));
    double longitude = WebMercator::WebX2Lon(m_viewOrgX + static_cast<double>(pos.x * inverse));
    // Across the 180th meridian the web x runs past the world's edge.
    if (longitude >= 180.0)
        longitude -= 360.0;
    else if (longitude < -180.0)
        longitude += 360.0;
    // Now at least -180 and below 180, for a point within one turn: 181.5 has become -178.5,
    // -180.2 has become 179.8, and 180 itself -180.
    loc.LongitudeDeg = longitude;
    loc.AccuracyM = 0.0001;
    loc.ProviderStatus = Mirrin::ProviderStatus::Running;
    loc.LocationType = Mirrin::LocationType::Computed;
    return loc;
}

// --- Counters and the road

void MapManager::SetRootActive(Engine::GameObject* root, const std::weak_ptr<const void>& life, int before, int after)
{
    // The values are counters, and only the step between none and some touches the object: 1 to 2
    // does nothing, 1 to 0 hides it, 0 to 1 shows it. Without a root nothing is lost, as
    // CreateRoots reads the counter.
    if (root == nullptr || life.expired() || (before > 0) == (after > 0))
        return;
    root->SetActive(after > 0);
}

void MapManager::SetMapVisible(int value)
{
    const int before = m_mapVisible;
    m_mapVisible = value;
    SetRootActive(_tiles, m_tilesLife, before, value);
}

void MapManager::SetEntitiesVisible(int value)
{
    const int before = m_entitiesVisible;
    m_entitiesVisible = value;
    SetRootActive(_entities, m_entitiesLife, before, value);
}

void MapManager::SetRoadObserver(IMapRoadObserver* observer)
{
    // The observer is not owned. It must be taken off with null before it goes, since it is called
    // from the tick and from the tile handlers.
    m_roadObserver = observer;
    // The failure may have come first; the road still hears of it.
    if (m_roadObserver != nullptr && m_kitFailed)
        m_roadObserver->OnMapKitFailed(m_kitFailure);
}

MapTileCounts MapManager::TileCounts() const
{
    MapTileCounts counts;
    counts.built = m_tilesBuilt;
    counts.deleted = m_tilesDeleted;
    // The queue may name tiles deleted since, so its length would be too high. With 5, 6 and 7
    // queued and 6 deleted, two are counted. A tile whose build failed is in neither the queued
    // nor the built count.
    for (const std::uint64_t id : m_toBuild)
    {
        const auto found = m_tiles.find(id);
        if (found != m_tiles.end() && !found->second->IsBuilt())
            ++counts.queued;
    }
    return counts;
}

Engine::GameObject* MapManager::TileRoot() const
{
    return m_tilesLife.expired() ? nullptr : _tiles;
}

Engine::GameObject* MapManager::EntityRoot() const
{
    return m_entitiesLife.expired() ? nullptr : _entities;
}

// Use the result only until the tile is deleted: the same Tile object may afterwards be parked and
// serve another id.
const MapManager::Tile* MapManager::FindTile(std::uint64_t id) const
{
    const auto found = m_tiles.find(id);
    return found == m_tiles.end() ? nullptr : found->second.get();
}

// --- Shutdown

void MapManager::RemoveTileHandlers()
{
    // Must run while the service is alive, so before the kit is shut down. The tokens are reset at
    // the end, so a second call, from Dispose after BeforeShutdown, removes nothing twice.
    if (_tileStreamService == nullptr)
        return;
    if (m_readyHandler)
        _tileStreamService->RemoveMapTileDataReady(*m_readyHandler);
    if (m_deletedHandler)
        _tileStreamService->RemoveMapTileDeleted(*m_deletedHandler);
    m_readyHandler.reset();
    m_deletedHandler.reset();
}

void MapManager::RemoveTicks()
{
    // The update manager goes before the manager at the end of a run; its callbacks go with it.
    auto* updates = Core::Singleton<Core::IUpdateManager>::Get();
    // The function passed here must be formed from the same method and object as the one added,
    // for that is how it is found again.
    if (m_tileTickAdded && updates != nullptr)
        updates->Remove(Core::UpdateFunc::Of<&MapManager::OnTick>(*this));
    if (m_entityTickAdded && updates != nullptr)
        updates->Remove(Core::UpdateFunc::Of<&MapManager::OnEntityTick>(*this));
    m_tileTickAdded = false;
    m_entityTickAdded = false;
}

// Cuts off what drives the map, namely the tile events, the channels and the ticks, but leaves the
// objects and the kit for Shutdown. The next fix, should one come after a new start, counts as the
// first again.
void MapManager::BeforeShutdown()
{
    RemoveTileHandlers();
    m_subscriptions.Dispose();
    RemoveTicks();
    m_haveViewpoint = false;
}

Core::RepeatCall MapManager::Shutdown(float /*deltaTime*/)
{
    Dispose();
    return Core::RepeatCall::Done;
}

// Takes the map down in a fixed order: first whatever could call back in, then the loads, the
// scene objects, the kit, and last the bookkeeping. It can run more than once, as each part is
// left empty or null.
void MapManager::Dispose()
{
    RemoveTileHandlers();
    m_subscriptions.Dispose();
    RemoveTicks();
    m_haveViewpoint = false;
    // Dropped before the loads are released, so a callback that still fires finds the token
    // expired and touches nothing.
    m_loadToken.reset();
    for (auto& load : m_loads)
        if (load.IsValid())
            load.Release();
    m_loads.clear();
    // Both lists point into the template objects destroyed further down, so they are emptied
    // first.
    m_entityBuilders.clear();
    m_builder.clear();
    Entities::MapEntityBuilder::DisposeStatic();

    // The tiles' and entities' objects go with their roots; the tile builders' releases are not run for them.
    auto destroy = [](Engine::GameObject*& object, std::weak_ptr<const void>& life)
    {
        // An object that went by itself is only forgotten. Clearing pointer and token together
        // makes a second call do nothing.
        if (object != nullptr && !life.expired())
            object->GetRuntime().Destroy(*object);
        object = nullptr;
        life.reset();
    };
    destroy(_tiles, m_tilesLife);
    destroy(_entities, m_entitiesLife);
    destroy(m_tileBuilderObject, m_tileBuilderLife);
    destroy(m_entityBuilderObject, m_entityBuilderLife);
    m_tileRoot = nullptr;
    m_entityRoot = nullptr;

    // Comes after the handlers are off, so no tile event of a closing kit reaches this manager.
    if (_keelmarkMapsSystem != nullptr)
        _keelmarkMapsSystem->Shutdown();
    _keelmarkMapsSystem.reset();
    _tileStreamService = nullptr;
    _mapViewManager = nullptr;

    // The tiles are dropped without their own Dispose. Their objects, the parked ones included,
    // sit under the tile root destroyed above, and the Tile destructor touches neither object nor
    // builder.
    m_tiles.clear();
    m_keptTiles.clear();
    m_toBuild.clear();
    m_queuedIds.clear();
    m_mapVisible = 0;
    m_entitiesVisible = 0;
    m_buildersLoadedCount = 0;
    m_viewOrgX = 0;
    m_viewOrgY = 0;
    m_metersPerWeb = 0;
    m_invMetersPerWeb = 0;
    // Lets a later Startup run the whole set-up again. The built and deleted counts and the
    // running index in the tile names are not reset, so they carry on from where they were.
    m_started = false;
}

} // namespace Ruvadi::Map::Tiles
