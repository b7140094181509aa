/*
 * Builds streamed map tiles into an engine runtime, counts what their meshes hold and shows them
 * for a few frames. Run makes the runtime, BuildCity fills it, and the frame loop then only ticks
 * what was built. Inside BuildCity the order matters: the tile listener is added before the view
 * is set and events are processed, because the build loop walks whatever that listener has
 * collected. BuildTile and CountMeshes turn each tile into counts for the log. The City owns the
 * kit and the tiles together, so dropping it ends both.
 */
#include "samples/TileSample.h"

#include "app/common/AppScreenshot.h"
#include "core/LogGroup.h"
#include "core/geometry/WebMercator.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/render/Renderer.h"
#include "map/tiles/AreaMapTileBuilder.h"
#include "map/tiles/BuildingMapTileBuilder.h"
#include "map/tiles/FeatureMapTileBuilder.h"
#include "map/tiles/GroundMapTileBuilder.h"
#include "map/tiles/IMapTileBuilder.h"
#include "map/tiles/RoadMapTileBuilder.h"
#include "map/tiles/TilePlacement.h"
#include "mapskit/KeelmarkMapsSystem.h"
#include "mapskit/TileId.h"
#include "roads/map/MapTopView.h"
#include "standin/MapTileBuilderTemplate.h"

#include <exception>
#include <memory>
#include <vector>

namespace Ruvadi::App
{
namespace
{

using Corvane::Platform::Keelmark::IMapTile;
using Corvane::Platform::Keelmark::KeelmarkMapsSystem;

const Core::LogGroup& Log()
{
    // Created on the first call and reused afterwards, so no log group is made during static
    // initialisation.
    static const Core::LogGroup& s_log = Core::LogGroup::Create("app.tile_sample", Core::LogLevel::Info);
    return s_log;
}

struct MeshCount
{
    // Both start at zero, so an empty count can be added to a total without changing it.
    std::size_t Vertices = 0;
    std::size_t Triangles = 0;

    MeshCount& operator+=(const MeshCount& other)
    {
        Vertices += other.Vertices;
        Triangles += other.Triangles;
        return *this;
    }
};

// What the drawn meshes at and below a build's object hold, as the device has them.
MeshCount CountMeshes(const Map::Tiles::TileBuildContext& ctx)
{
    MeshCount count;
    const Engine::GameObject* object = ctx.Object();
    // A build that left no object counts as zero, not as an error.
    if (object == nullptr)
        return count;
    // Inactive objects are included, so a mesh that is switched off still counts. A renderer
    // without a mesh adds nothing. Three device indices make one triangle: 36 indices count as 12.
    for (const auto* renderer : object->GetComponentsInChildren<Engine::MeshRenderer>(Engine::IncludeInactive::Yes))
        if (const Engine::Mesh* mesh = renderer->GetMesh(); mesh != nullptr)
            count += {mesh->VertexCount(), mesh->DeviceIndices().size() / 3};
    return count;
}

// One tile's build, by the kind of builder.
struct TileCount
{
    MeshCount Area;
    MeshCount Building;
    MeshCount Road;
    // Counts builds, not vertices, so Meshes() leaves it out and the totals hold no ground
    // geometry.
    int GroundPieces = 0;

    [[nodiscard]] MeshCount Meshes() const
    {
        MeshCount all = Area;
        all += Building;
        all += Road;
        return all;
    }
};

// Runs every builder on the tile in the order given and sorts each result by the builder's
// concrete type. The last branch takes every kind not named before it, so a new builder type is
// counted as area until it gets its own branch.
TileCount BuildTile(const IMapTile& tile, Engine::Transform& root,
                    const std::vector<Map::Tiles::IMapTileBuilder*>& builders)
{
    TileCount count;
    for (auto* builder : builders)
    {
        const Map::Tiles::TileBuildContext ctx = builder->OnBuild(tile, root);
        // A ground build adds one piece unless its context is none.
        if (dynamic_cast<Map::Tiles::GroundMapTileBuilder*>(builder) != nullptr)
            count.GroundPieces += ctx.IsNone() ? 0 : 1;
        else if (dynamic_cast<Map::Tiles::BuildingMapTileBuilder*>(builder) != nullptr)
            count.Building += CountMeshes(ctx);
        else if (dynamic_cast<Map::Tiles::RoadMapTileBuilder*>(builder) != nullptr)
            count.Road += CountMeshes(ctx);
        else
            count.Area += CountMeshes(ctx);
    }
    return count;
}

std::string Pair(const MeshCount& count)
{
    return std::to_string(count.Vertices) + "/" + std::to_string(count.Triangles);
}

} // namespace

TileSample::City::City() = default;

TileSample::City::~City()
{
    // The tiles go before the kit shuts down. Left to the member destructors, these references
    // would last until after this body, and so past Shutdown. The kit is null when Initialize
    // threw, hence the check.
    m_tiles.clear();
    if (m_kit != nullptr)
        m_kit->Shutdown();
}

std::unique_ptr<TileSample::City> TileSample::BuildCity(Engine::Runtime& runtime, const std::string& dataDir)
{
    auto city = std::make_unique<City>();
    try
    {
        city->m_kit = KeelmarkMapsSystem::Initialize(dataDir, {}, {}, {}, {}, nullptr, nullptr);
    }
    catch (const std::exception& failure)
    {
        Log().Error("tile sample: the maps kit did not start: {0}", failure.what());
        // Returning here destroys the half-made City, whose kit is still null.
        return nullptr;
    }
    auto& kit = city->m_kit;
    // The listener below keeps a reference to this vector. The City lives on the heap, so
    // returning the unique_ptr moves only the pointer and the vector keeps its address.
    auto& tiles = city->m_tiles;
    (void)kit->TileStreamService().AddMapTileDataReady([&tiles](const auto& tile) { tiles.push_back(tile); });
    auto& views = kit->MapViewManager();
    views.SetView(views.MainViewId(), {kLongitude, kLatitude, kMapRadiusM, kGameRadiusM});
    // The loop below reads the list once, so only tiles delivered by the end of this call are
    // built.
    KeelmarkMapsSystem::Instance().ProcessEvents();

    // One instance of the template serves all tiles; its builder components are reused from tile
    // to tile.
    Engine::GameObject& builderObject = MakeMapTileBuilderTemplate(runtime)->Instantiate(runtime);
    const auto builders =
        builderObject.GetComponentsInChildren<Map::Tiles::IMapTileBuilder>(Engine::IncludeInactive::Yes);

    // The scene's origin is the fix, as the map's is at its first fix.
    const double originX = Core::Geometry::WebMercator::Lon2WebX(kLongitude);
    const double originY = Core::Geometry::WebMercator::Lat2WebY(kLatitude);
    // Web Mercator stretches lengths by 1/cos(latitude), about 1.61 at 51.5 degrees. The scale is
    // taken once at the fix and used for every tile.
    const double metersPerWeb = Core::Geometry::WebMercator::GetMetersPerWebXY(kLatitude);
    Engine::GameObject& tileRoot = runtime.CreateObject("[TileSample.TileRoot]");
    MeshCount total;
    for (const auto& tile : tiles)
    {
        const std::string name =
            Corvane::Platform::Keelmark::TileName(Corvane::Platform::Keelmark::TileKeyFromId(tile->Id()));
        Engine::GameObject& tileObject = runtime.CreateObject(name);
        (void)tileObject.GetTransform().SetParent(&tileRoot.GetTransform());
        const TileCount count = BuildTile(*tile, tileObject.GetTransform(), builders);
        // The tile is placed after its builders have run; the pose goes on the tile's own object,
        // so everything built below moves and scales with it.
        const auto pose = Map::Tiles::TilePlacement::Place(*tile, originX, originY, metersPerWeb);
        tileObject.GetTransform().LocalPosition = pose.LocalPosition;
        tileObject.GetTransform().LocalScale = pose.LocalScale;
        Log().Info("tile sample: {0} area {1} building {2} road {3} ground {4}", name, Pair(count.Area),
                   Pair(count.Building), Pair(count.Road), count.GroundPieces);
        total += count.Meshes();
    }
    const auto* standIn = dynamic_cast<const KeelmarkMapsSystem*>(kit.get()); // the stand-in counts what it dropped
    // Drops come from two places and are summed: 3 from the kit and 2 from one feature builder
    // print as 5. If the cast fails, the kit's share is 0.
    int dropped = standIn != nullptr ? standIn->DroppedFeatures() : 0;
    for (const auto* builder :
         builderObject.GetComponentsInChildren<Map::Tiles::FeatureMapTileBuilder>(Engine::IncludeInactive::Yes))
        dropped += builder->DroppedFeatures();
    Log().Info("tile sample: {0} tiles, {1} vertices, {2} triangles, {3} dropped features", tiles.size(),
               total.Vertices, total.Triangles, dropped);
    return city;
}

int TileSample::Run(const AppOptions& options)
{
    auto clock = std::make_shared<Engine::ManualClock>();
    Engine::AppInfo app;
    app.FirstScene.clear(); // the engine alone: no boot scene
    Engine::Runtime runtime(clock, app, Engine::DeviceInfo{});
    ApplyScreenOption(runtime, options);
    Engine::Renderer::Attach(runtime);
    AppScreenshot screenshot(runtime, options);

    const std::string dataDir = options.DataDir.empty() ? AppOptions::DefaultDataDir() : options.DataDir;
    auto city = BuildCity(runtime, dataDir);
    if (city == nullptr)
        return 1;
    (void)MapTopView::Create(runtime);
    const std::int64_t frames = options.Frames.value_or(kDefaultFrames);
    // A frame count of 0 builds and logs the city but never ticks. The manual clock moves by the
    // same step each frame, so the run does not depend on real time.
    for (std::int64_t frame = 0; frame < frames && !runtime.HasQuit(); ++frame)
    {
        clock->Advance(options.FrameSeconds);
        runtime.Tick();
    }
    // Shuts the kit down while the runtime still exists and before the screenshot is finished.
    city.reset();
    return screenshot.Finish() ? 0 : 1;
}

} // namespace Ruvadi::App
