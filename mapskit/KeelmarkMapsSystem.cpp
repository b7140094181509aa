/*
 * Turns a view into a stream of tile events. SetView compares the tiles covering the new view with
 * those already delivered and only queues the difference; ProcessEvents later raises that queue,
 * loading each arriving tile from disk just before its ready event. The delivered map, the current
 * cover and the two pending queues are the shared state, and a tile id sits in at most one of
 * delivered and pending ready. Loading gives a tile without features when the file is missing,
 * unreadable or undecodable, so an arrival is still raised for it.
 */
#include "mapskit/KeelmarkMapsSystem.h"

#include "core/geometry/WebMercator.h"
#include "engine/FileStore.h"
#include "mapskit/IKeelmarkControl.h"
#include "mapskit/KitLog.h"
#include "mapskit/TileCover.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <span>
#include <stdexcept>
#include <string>
#include <system_error>

#ifndef RUVADI_MAPSKIT_TILES_DIR
#define RUVADI_MAPSKIT_TILES_DIR ""
#endif

namespace Corvane::Platform::Keelmark
{

namespace
{

using Ruvadi::Core::Singleton;
using Ruvadi::Core::Geometry::WebMercator;

[[nodiscard]] bool IsFolder(const std::filesystem::path& path)
{
    // The overload with an error code does not throw: a path that cannot be queried counts as no
    // folder, and Initialize falls back to the installed set.
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

} // namespace

std::unique_ptr<IKeelmarkMapsSystem>
KeelmarkMapsSystem::Initialize(std::string_view dataDirectory, std::string_view /*apiKey*/,
                               std::string_view /*gameName*/, std::string_view /*labelLanguage*/,
                               std::string_view /*clientVersion*/, ITileStreamService* tileStreamService,
                               IMapViewManager* mapViewManager)
{
    // Absent control: the ordinary kit.
    if (const IKeelmarkControl* control = Singleton<IKeelmarkControl>::Get(); control && control->RefusesStart())
        throw std::runtime_error("maps kit: start refused by its control");
    if (Singleton<IKeelmarkMapsSystem>::Get() != nullptr) // Get: empty while no kit is started
        throw std::logic_error("maps kit: already started");
    if (tileStreamService != nullptr || mapViewManager != nullptr)
        throw std::invalid_argument("maps kit: the stand-in makes its own tile stream service and view manager");

    std::filesystem::path tiles = std::filesystem::path(dataDirectory) / "tiles";
    // An empty data directory would make the path a bare "tiles", resolved against the working
    // folder, so it is ruled out before the folder is looked up.
    if (dataDirectory.empty() || !IsFolder(tiles))
        tiles = std::filesystem::path(RUVADI_MAPSKIT_TILES_DIR);
    auto system = std::make_unique<KeelmarkMapsSystem>(tiles, CreateGluPolygonTriangulator());
    // The lease lives in the system itself, so the locator's slot lasts no longer than the object
    // it points to.
    system->m_instanceSlot = Singleton<IKeelmarkMapsSystem>::Lend(*system);
    KitLog().Info("maps kit started, tiles from {0}", tiles.string());
    return system;
}

IKeelmarkMapsSystem& KeelmarkMapsSystem::Instance()
{
    return Singleton<IKeelmarkMapsSystem>::Require();
}

// The decoder is built from the member, not from the parameter, which has been moved from by then.
// This relies on m_triangulator being declared before m_decoder in the class.
KeelmarkMapsSystem::KeelmarkMapsSystem(std::filesystem::path tilesDirectory,
                                       std::unique_ptr<IPolygonTriangulator> triangulator)
    : m_tilesDirectory(std::move(tilesDirectory)), m_triangulator(std::move(triangulator)), m_decoder(*m_triangulator)
{
}

KeelmarkMapsSystem::~KeelmarkMapsSystem()
{
    Shutdown();
}

void KeelmarkMapsSystem::Shutdown()
{
    // The slot is given up first, so Instance no longer leads here while the rest is emptied.
    // Delivered tiles get no deleted event; only the kit's own references to them go.
    m_instanceSlot.Dispose();
    m_ready.clear();
    m_deleted.clear();
    m_pendingReady.clear();
    m_pendingDeleted.clear();
    m_delivered.clear();
    m_cover.clear();
    m_view.reset();
}

ITileStreamService::HandlerId KeelmarkMapsSystem::AddMapTileDataReady(TileHandler handler)
{
    // Both handler lists draw ids from one counter starting at 1, so an id belongs to one list
    // only, and removing it from the other changes nothing.
    m_ready.emplace_back(m_nextHandler, std::move(handler));
    return m_nextHandler++;
}

void KeelmarkMapsSystem::RemoveMapTileDataReady(HandlerId id)
{
    std::erase_if(m_ready, [id](const auto& entry) { return entry.first == id; });
}

ITileStreamService::HandlerId KeelmarkMapsSystem::AddMapTileDeleted(TileHandler handler)
{
    m_deleted.emplace_back(m_nextHandler, std::move(handler));
    return m_nextHandler++;
}

void KeelmarkMapsSystem::RemoveMapTileDeleted(HandlerId id)
{
    std::erase_if(m_deleted, [id](const auto& entry) { return entry.first == id; });
}

void KeelmarkMapsSystem::SetView(std::int32_t id, const ViewPoint& view)
{
    if (id != MainViewId())
        throw std::invalid_argument("maps kit: no view " + std::to_string(id));
    // The map sets its view every frame; an unchanged one changes nothing.
    if (m_view && *m_view == view)
        return;
    // The cover is computed before any member changes, so a refused view leaves the previous view
    // and its queues as they were.
    auto cover = CoveringTiles(view, kTileLevel);
    if (!cover)
        throw std::invalid_argument("maps kit: view refused: " + cover.Error().Message);
    m_view = view;
    m_cover.clear();
    for (const CoveringTile& tile : *cover)
        m_cover.insert(MakeTileId(tile.Key));

    // A deletion not yet raised of a tile back in view is called off: its receiver never learns it went.
    for (auto it = m_pendingDeleted.begin(); it != m_pendingDeleted.end();)
    {
        if (m_cover.contains((*it)->Id()))
        {
            // This has to happen before arrivals are queued below: a tile missing from m_delivered
            // would be queued as new, and loaded again.
            m_delivered.emplace((*it)->Id(), *it);
            it = m_pendingDeleted.erase(it);
        }
        else
        {
            ++it;
        }
    }
    // With A and B delivered and a new cover of B and C, A moves to the pending deletions here, B
    // stays, and C is queued as an arrival below.
    for (auto it = m_delivered.begin(); it != m_delivered.end();)
    {
        if (m_cover.contains(it->first))
        {
            ++it;
            continue;
        }
        m_pendingDeleted.push_back(it->second);
        it = m_delivered.erase(it);
    }
    // An arrival that left the cover before being raised just disappears; no deletion is owed,
    // since no receiver heard of it.
    std::erase_if(m_pendingReady, [this](TileKey key) { return !m_cover.contains(MakeTileId(key)); });
    for (const CoveringTile& tile : *cover)
    {
        const std::uint64_t tileId = MakeTileId(tile.Key);
        const bool queued = std::any_of(m_pendingReady.begin(), m_pendingReady.end(),
                                        [tileId](TileKey key) { return MakeTileId(key) == tileId; });
        if (!queued && !m_delivered.contains(tileId))
            m_pendingReady.push_back(tile.Key);
    }
}

void KeelmarkMapsSystem::ProcessEvents()
{
    // Absent control: the ordinary kit.
    const IKeelmarkControl* control = Singleton<IKeelmarkControl>::Get();
    // Returning before the queues are taken keeps them whole, and SetView goes on adjusting them
    // while events are held.
    if (control && control->HoldsEvents())
        return;
    const bool twice = control && control->DeliversTwice();
    const bool redeliver = control && control->DeletesAndRedelivers();

    // Handlers may set the view again while they run: work on what is pending now, and re-check each arrival.
    const auto deletions = std::exchange(m_pendingDeleted, {});
    for (const auto& tile : deletions)
        Raise(m_deleted, tile, "deleted");

    // Taken only after the deletions are raised, so arrivals queued by a deleted handler still go
    // out in this call; those queued by a ready handler wait for the next one.
    auto arrivals = std::exchange(m_pendingReady, {});
    std::stable_sort(arrivals.begin(), arrivals.end(),
                     [this](TileKey a, TileKey b)
                     {
                         // Equal distances fall back to the tile id, which keeps the order the
                         // same from run to run.
                         const double da = DistanceFromView(a);
                         const double db = DistanceFromView(b);
                         return da != db ? da < db : MakeTileId(a) < MakeTileId(b);
                     });
    for (const TileKey key : arrivals)
    {
        const std::uint64_t tileId = MakeTileId(key);
        // If a ready handler moves the view, SetView cannot see the rest of this local list and
        // may queue the same tiles again. The cover test skips those that left; the delivered test
        // skips the second copy at the next call.
        if (!m_cover.contains(tileId) || m_delivered.contains(tileId))
            continue;
        const std::shared_ptr<const MapTile> tile = Load(key);
        // Recorded before the handlers run, so a SetView from inside one finds the tile delivered
        // and can queue its deletion.
        m_delivered.emplace(tileId, tile);
        Raise(m_ready, tile, "ready");
        if (twice)
            Raise(m_ready, tile, "ready");
        if (redeliver)
        {
            Raise(m_deleted, tile, "deleted");
            Raise(m_ready, tile, "ready");
        }
    }
}

double KeelmarkMapsSystem::DistanceFromView(TileKey key) const
{
    if (!m_view)
        return 0.0;
    // With 4096 web units at level 16, a tile is 4096 / 65536 = 0.0625 wide, so the centre of
    // column 10 lies at 10.5 * 0.0625 = 0.65625.
    const double size = WebMercator::WebScale / std::ldexp(1.0, key.Level);
    const double dx = WebMercator::DeltaX((key.X + 0.5) * size, WebMercator::Lon2WebX(m_view->LongitudeDeg));
    const double dy = (key.Y + 0.5) * size - WebMercator::Lat2WebY(m_view->LatitudeDeg);
    return std::hypot(dx, dy);
}

// Exceptions stop here, so one failing handler neither keeps the event from the others nor breaks
// off ProcessEvents with arrivals still in its local list. A handler removed by an earlier one
// during the same event is still called, from the copy.
void KeelmarkMapsSystem::Raise(const Handlers& handlers, const std::shared_ptr<const IMapTile>& tile,
                               std::string_view event)
{
    // A handler may add or remove handlers; this event goes to those present when it was raised.
    const Handlers current = handlers;
    for (const auto& [id, handler] : current)
    {
        try
        {
            handler(tile);
        }
        catch (const std::exception& e)
        {
            KitLog().Error("tile {0} {1} handler {2} failed: {3}", TileName(TileKeyFromId(tile->Id())), event, id,
                           e.what());
        }
        catch (...)
        {
            KitLog().Error("tile {0} {1} handler {2} failed: unknown exception", TileName(TileKeyFromId(tile->Id())),
                           event, id);
        }
    }
}

std::shared_ptr<const MapTile> KeelmarkMapsSystem::Load(TileKey key)
{
    const std::string name = TileName(key);
    const std::filesystem::path path = m_tilesDirectory / (name + ".pbf");
    // A build without an installed set has no tiles at all (never a path relative to the working folder).
    if (m_tilesDirectory.empty())
        return std::make_shared<MapTile>(key, std::vector<std::unique_ptr<IMapTileFeature>>{});
    // Tile sets are content the kit only reads; installs may assemble them from links.
    const Ruvadi::Engine::FileContent file = Ruvadi::Engine::FileStore::ReadContent(path, kMaxTileFileBytes);
    if (file.Result.Status == Ruvadi::Engine::FileStatus::Missing)
    {
        // The count grows with each load, not each distinct tile: one that leaves the view and
        // returns is counted again.
        if (m_missingTiles++ == 0)
            KitLog().Warning("tile {0} is not in the tile set {1}: tiles outside it come without features (further "
                             "ones are counted, not logged)",
                             name, m_tilesDirectory.string());
        return std::make_shared<MapTile>(key, std::vector<std::unique_ptr<IMapTileFeature>>{});
    }
    // Shared exit for read and decode failures; the empty tile it returns is delivered and later
    // deleted like any other.
    const auto dropped = [&](std::string_view why)
    {
        ++m_droppedTiles;
        KitLog().Error("tile {0} dropped, delivered without features: {1}", name, why);
        return std::make_shared<MapTile>(key, std::vector<std::unique_ptr<IMapTileFeature>>{});
    };
    if (!file.Result.Ok())
        return dropped(file.Result.Message);
    // A view into the file's bytes without a copy, so the file has to stay alive until Decode
    // returns.
    const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(file.Bytes.data()), file.Bytes.size());
    auto decoded = m_decoder.Decode(key, bytes);
    if (!decoded)
        return dropped(decoded.Error().Message);
    m_droppedFeatures += decoded->DroppedFeatures;
    m_undergroundFeatures += decoded->UndergroundFeatures;
    return std::make_shared<MapTile>(key, std::move(decoded->Features));
}

} // namespace Corvane::Platform::Keelmark
