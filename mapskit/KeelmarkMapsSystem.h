#pragma once
// The maps kit's stand-in: started once with a data folder, it streams the level-16 tiles that cover the main
// view's circle, decoded from the tile set on disk, and raises their ready and deleted events synchronously from
// ProcessEvents on the caller's (main) thread. Tiles are read from {data folder}/tiles/ when that folder exists,
// otherwise from the installed set (the build setting RUVADI_MAPSKIT_TILES_DIR); a tile missing from the set comes
// without features, so the ground is still laid. The API key is accepted and ignored, and never logged.
//
//     auto kit = KeelmarkMapsSystem::Initialize(dataDir, apiKey, {}, {}, {}, nullptr, nullptr);
//     kit->TileStreamService().AddMapTileDataReady([](const auto& tile) { Build(*tile); });
//     kit->MapViewManager().SetView(kit->MapViewManager().MainViewId(), {lon, lat, 886.0, 500.0});
//     KeelmarkMapsSystem::Instance().ProcessEvents();  // once per frame
//
// Instance is the kit's own way in; it reads the service locator's slot (IKeelmarkMapsSystem), which the started
// system fills for its life (Initialize to Shutdown). A test control (IKeelmarkControl, in the locator) can make it
// fail or repeat.

#include "core/Singleton.h"
#include "mapskit/IKeelmarkMapsSystem.h"
#include "mapskit/IPolygonTriangulator.h"
#include "mapskit/MapTile.h"
#include "mapskit/TileDecoder.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

namespace Corvane::Platform::Keelmark
{

class KeelmarkMapsSystem final : public IKeelmarkMapsSystem, private ITileStreamService, private IMapViewManager
{
public:
    static constexpr int kTileLevel = 16;
    // A tile file larger than this is refused unread.
    static constexpr std::size_t kMaxTileFileBytes = 16u << 20;

    // Starts the kit. Throws std::runtime_error when a control says so, std::logic_error while another system is
    // started, std::invalid_argument when services of the caller are passed (the stand-in makes its own). The game
    // name, label language and client version are not used by the stand-in.
    [[nodiscard]] static std::unique_ptr<IKeelmarkMapsSystem>
    Initialize(std::string_view dataDirectory, std::string_view apiKey, std::string_view gameName,
               std::string_view labelLanguage, std::string_view clientVersion, ITileStreamService* tileStreamService,
               IMapViewManager* mapViewManager);
    // The started system; a debug check fails when none is.
    [[nodiscard]] static IKeelmarkMapsSystem& Instance();

    KeelmarkMapsSystem(std::filesystem::path tilesDirectory, std::unique_ptr<IPolygonTriangulator> triangulator);
    ~KeelmarkMapsSystem() override;
    KeelmarkMapsSystem(const KeelmarkMapsSystem&) = delete;
    KeelmarkMapsSystem& operator=(const KeelmarkMapsSystem&) = delete;

    // Raises the pending events: every deletion first, then every arrival, nearest the view's centre first.
    // A handler that throws is logged and the others still run.
    void ProcessEvents() override;

    ITileStreamService& TileStreamService() override { return *this; }
    IMapViewManager& MapViewManager() override { return *this; }
    void Shutdown() override;

    [[nodiscard]] const std::filesystem::path& TilesDirectory() const { return m_tilesDirectory; }
    // Counts since Initialize, for the runs that report them.
    [[nodiscard]] int MissingTiles() const { return m_missingTiles; }
    [[nodiscard]] int DroppedTiles() const { return m_droppedTiles; }
    [[nodiscard]] int DroppedFeatures() const { return m_droppedFeatures; }
    [[nodiscard]] int UndergroundFeatures() const { return m_undergroundFeatures; }

private:
    using Handlers = std::vector<std::pair<HandlerId, TileHandler>>;

    HandlerId AddMapTileDataReady(TileHandler handler) override;
    void RemoveMapTileDataReady(HandlerId id) override;
    HandlerId AddMapTileDeleted(TileHandler handler) override;
    void RemoveMapTileDeleted(HandlerId id) override;
    [[nodiscard]] std::int32_t MainViewId() const override { return 0; }
    void SetView(std::int32_t id, const ViewPoint& view) override;

    [[nodiscard]] std::shared_ptr<const MapTile> Load(TileKey key);
    void Raise(const Handlers& handlers, const std::shared_ptr<const IMapTile>& tile, std::string_view event);
    [[nodiscard]] double DistanceFromView(TileKey key) const;

    std::filesystem::path m_tilesDirectory;
    std::unique_ptr<IPolygonTriangulator> m_triangulator;
    TileDecoder m_decoder;
    Handlers m_ready;
    Handlers m_deleted;
    HandlerId m_nextHandler = 1;
    std::optional<ViewPoint> m_view;
    std::unordered_set<std::uint64_t> m_cover;                           // the current view's tiles
    std::map<std::uint64_t, std::shared_ptr<const MapTile>> m_delivered; // raised ready, not deleted
    std::vector<TileKey> m_pendingReady;
    std::vector<std::shared_ptr<const MapTile>> m_pendingDeleted;
    int m_missingTiles = 0;
    int m_droppedTiles = 0;
    int m_droppedFeatures = 0;
    int m_undergroundFeatures = 0;
    Ruvadi::Core::Singleton<IKeelmarkMapsSystem>::Lease m_instanceSlot;
};

} // namespace Corvane::Platform::Keelmark
