// The stand-in kit's streaming: what Initialize reads and refuses, the events a view raises and their order, a move
// that deletes and delivers, the antimeridian, tiles outside the set or broken, and the test control's repeats.

#include "mapskit/KeelmarkMapsSystem.h"

#include "TileEncoding.h"
#include "core/Singleton.h"
#include "core/geometry/WebMercator.h"
#include "core/tests/LogCapture.h"
#include "mapskit/ILinearFeature.h"
#include "mapskit/KeelmarkControl.h"
#include "mapskit/TileCover.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace Corvane::Platform::Keelmark
{
namespace
{

using Ruvadi::Core::Singleton;
using Ruvadi::Core::Geometry::WebMercator;
using vector_tile::Tile;

// With 65536 columns over 360 degrees, this longitude falls at column 32744.7, so the centre sits
// inside tile column 32744 and not on an edge.
constexpr double kLon = -0.1278;
constexpr double kLat = 51.5074;

// One raised event as the fixture records it. Holding the shared_ptr keeps the tile alive after
// the kit lets go of it, so a test can still read it or compare its address later.
struct Event
{
    char What; // 'R' ready, 'D' deleted
    std::uint64_t Id;
    std::shared_ptr<const IMapTile> Tile;
};

class KeelmarkMapsSystemTest : public testing::Test
{
protected:
    KeelmarkMapsSystemTest()
    {
        // The test name and process id keep test processes running side by side out of each
        // other's folders. A parameterised test's name contains a slash, which makes this a nested
        // path; create_directories below makes both levels.
        m_folder = std::filesystem::temp_directory_path() /
                   ("mapskit_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
                    std::to_string(::getpid()));
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder / "tiles");
    }
    ~KeelmarkMapsSystemTest() override
    {
        // The kit goes first, while its data folder, the event list its handlers write to and the
        // registered control all still exist. Left to member destruction it would outlive the
        // control, which is declared after it.
        m_kit.reset();
        std::filesystem::remove_all(m_folder);
    }

    // A tile of the data folder holding one road across it, named after the tile.
    void WriteTile(TileKey key)
    {
        Tile tile;
        Tile::Layer& roads = Testing::AddLayer(tile, "roads");
        // The label is the tile's own name, so a test can tell from a delivered road which file
        // its bytes came from.
        Testing::AddFeature(roads, Tile::LINESTRING, Testing::LineGeometry({{{0, 2048}, {4096, 2048}}}),
                            {{"kind", std::string("minor_road")}, {"name", TileName(key)}});
        WriteBytes(key, Testing::Encode(tile));
    }

    void WriteBytes(TileKey key, const std::vector<std::uint8_t>& bytes)
    {
        const auto path = m_folder / "tiles" / (TileName(key) + ".pbf");
        // An ofstream creates a file but no folders, so the parent has to exist first. The
        // temporary stream closes at the end of its statement, so the bytes are written out before
        // the caller starts the kit.
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // Handlers are added before any view is set, so the recording misses nothing. Both append to
    // the one list, which keeps the order between deletions and arrivals. A kit that is still
    // running must be reset before this is called again, because Initialize throws while one
    // exists.
    void Start()
    {
        m_kit = KeelmarkMapsSystem::Initialize(m_folder.string(), "key", {}, {}, {}, nullptr, nullptr);
        m_kit->TileStreamService().AddMapTileDataReady(
            [this](const auto& tile) {
                m_events.push_back({'R', tile->Id(), tile});
            });
        m_kit->TileStreamService().AddMapTileDeleted(
            [this](const auto& tile) {
                m_events.push_back({'D', tile->Id(), tile});
            });
    }

    void SetView(double lon, double lat, double radius = 886.0)
    {
        m_kit->MapViewManager().SetView(m_kit->MapViewManager().MainViewId(), {lon, lat, radius, 500.0});
    }

    // Hands over what was recorded since the last call and leaves the list empty, so each call's
    // result stands for one round of events.
    std::vector<Event> Process()
    {
        KeelmarkMapsSystem::Instance().ProcessEvents();
        return std::exchange(m_events, {});
    }

    // The ids a view should have live, worked out from CoveringTiles without the kit. The set
    // drops the nearest-first order, which has its own test. The cover is dereferenced unchecked,
    // so pass only views that can be covered. The radius and the last view value match those of
    // SetView.
    static std::set<std::uint64_t> CoverIds(double lon, double lat, double radius = 886.0)
    {
        std::set<std::uint64_t> ids;
        const auto cover = CoveringTiles({lon, lat, radius, 500.0}, 16);
        for (const CoveringTile& tile : *cover)
            ids.insert(MakeTileId(tile.Key));
        return ids;
    }

    std::filesystem::path m_folder;
    // The stand-in's own counters and folder: Initialize makes a KeelmarkMapsSystem.
    [[nodiscard]] const KeelmarkMapsSystem& Kit() const { return dynamic_cast<const KeelmarkMapsSystem&>(*m_kit); }

    std::unique_ptr<IKeelmarkMapsSystem> m_kit;
    std::vector<Event> m_events;
    KeelmarkControl m_control;
    // Declared after m_control and so destroyed before it: the singleton slot is given back while
    // the control it refers to still exists.
    Singleton<IKeelmarkControl>::Restore m_controlSlot = Singleton<IKeelmarkControl>::Temp(m_control);
};

TEST_F(KeelmarkMapsSystemTest, ReadsTheDataFoldersTilesOrElseTheInstalledSet)
{
    Start();
    EXPECT_EQ(Kit().TilesDirectory(), m_folder / "tiles");
    // Initialize refuses a second kit, so the first must be gone before Start runs again;
    // assigning over m_kit would come too late.
    m_kit.reset();
    std::filesystem::remove_all(m_folder / "tiles");
    Start();
    EXPECT_EQ(Kit().TilesDirectory(), std::filesystem::path(RUVADI_MAPSKIT_TILES_DIR));
}

TEST_F(KeelmarkMapsSystemTest, RefusesToStartWhenControlledSoTwiceOrWithServicesOfTheCaller)
{
    // The failed start must leave nothing registered, or the plain Start that follows would throw
    // as well.
    m_control.FailInitialize = true;
    EXPECT_THROW(Start(), std::runtime_error);
    m_control.FailInitialize = false;
    Start();
    EXPECT_THROW((void)KeelmarkMapsSystem::Initialize(m_folder.string(), {}, {}, {}, {}, nullptr, nullptr),
                 std::logic_error);
    auto& views = m_kit->MapViewManager();
    // With the first kit gone, the last refusal can come only from the service passed in and not
    // from a kit already running.
    m_kit.reset();
    EXPECT_THROW((void)KeelmarkMapsSystem::Initialize(m_folder.string(), {}, {}, {}, {}, nullptr, &views),
                 std::invalid_argument);
}

TEST_F(KeelmarkMapsSystemTest, NeverLogsTheApiKey)
{
    // The capture starts before Initialize, so lines logged during start-up are searched too, as
    // are those from setting a view and delivering its tiles.
    Ruvadi::Core::Testing::LogCapture log;
    m_kit = KeelmarkMapsSystem::Initialize(m_folder.string(), "sekret-key-1234", {}, {}, {}, nullptr, nullptr);
    SetView(kLon, kLat);
    KeelmarkMapsSystem::Instance().ProcessEvents();
    EXPECT_TRUE(log.Containing("sekret-key-1234").empty());
}

TEST_F(KeelmarkMapsSystemTest, DeliversTheCoverNearestFirstOnlyFromProcessEvents)
{
    // CoveringTiles returns the tiles nearest first, so its order is the expected delivery order,
    // compared index by index below.
    const auto cover = *CoveringTiles({kLon, kLat, 886.0, 500.0}, 16);
    for (const CoveringTile& tile : cover)
        WriteTile(tile.Key);
    Start();
    SetView(kLon, kLat);
    EXPECT_TRUE(m_events.empty()) << "nothing is raised before ProcessEvents";
    const auto events = Process();
    ASSERT_EQ(events.size(), cover.size());
    for (std::size_t i = 0; i < events.size(); ++i)
    {
        EXPECT_EQ(events[i].What, 'R');
        EXPECT_EQ(events[i].Id, MakeTileId(cover[i].Key)) << "delivery " << i << " is not the next nearest";
    }
    // Each tile carries its own bytes' features, and its placement.
    const Event& first = events.front();
    const TileKey key = TileKeyFromId(first.Id);
    // The id packs the level from bit 58, x from bit 29 and y in the low 29 bits. Level 16 gives
    // 2^62, and x = 1, y = 2 add 536870912 and 2. At this level x and y stay below 65536, so the
    // fields cannot overlap.
    EXPECT_EQ(first.Id, (std::uint64_t{16} << 58) | (std::uint64_t{key.X} << 29) | key.Y);
    EXPECT_EQ(first.Tile->Level(), 16);
    // The world is 4096 web units wide and 65536 tiles across, so a tile is 0.0625 units. That is
    // a power of two and exact in a float, so plain equality holds.
    EXPECT_EQ(first.Tile->Size(), 0.0625f);
    const auto roads = first.Tile->GetTileData(LayerKind::LAYER_ROADS, FeatureKind::KIND_MINOR_ROAD);
    ASSERT_EQ(roads.size(), 1u);
    EXPECT_EQ(roads[0]->Label(), TileName(key));
    EXPECT_TRUE(first.Tile->GetTileData(LayerKind::LAYER_ROADS, FeatureKind::KIND_PATH).empty());
    EXPECT_EQ(Kit().MissingTiles(), 0);
    EXPECT_TRUE(Process().empty()) << "an unchanged view raises nothing more";
    // Setting the same view again must also raise nothing: what counts is the change in covered
    // tiles, not the call.
    SetView(kLon, kLat);
    EXPECT_TRUE(Process().empty());
}

TEST_F(KeelmarkMapsSystemTest, PlacesTheTileSoItsLocalOriginIsTheSouthWestCorner)
{
    Start();
    SetView(kLon, kLat);
    const auto events = Process();
    ASSERT_FALSE(events.empty());
    const IMapTile& tile = *events.front().Tile;
    const TileKey key = TileKeyFromId(tile.Id());
    // The corrected origin the map reads is (Origin.x, 0, 4095 - Origin.z): the west edge's web x and the south
    // edge's web y, so the centre at (0.5, 0.5) tile units lands at the tile's centre.
    const double westLon = key.X / 65536.0 * 360.0 - 180.0;
    // Rows count from the north, so a tile's south edge is the start of the next row. Row 21792
    // has its south edge at 21793 * 0.0625 = 1362.0625.
    const double southWebY = (key.Y + 1) * 0.0625;
    EXPECT_DOUBLE_EQ(tile.Origin().x, WebMercator::Lon2WebX(westLon));
    EXPECT_EQ(tile.Origin().y, 0.0f);
    EXPECT_DOUBLE_EQ(4095.0 - tile.Origin().z, southWebY);
    // Web y grows southwards, so half a tile is subtracted to go north from the south edge. For
    // row 21792 that is 1362.0625 - 0.03125 = 1362.03125, which divided by 0.0625 is 21792.5 and
    // floors back to the row.
    const double centreWebY = 4095.0 - tile.Origin().z - 0.5 * tile.Size();
    EXPECT_EQ(static_cast<std::uint32_t>(std::floor(centreWebY / 0.0625)), key.Y);
}

TEST_F(KeelmarkMapsSystemTest, AMoveDeletesTheTilesLeftBehindFirstAndDeliversTheNewOnes)
{
    Start();
    SetView(kLon, kLat);
    const auto first = Process();
    const auto before = CoverIds(kLon, kLat);
    // 1 km east.
    const double lon = kLon + 1000.0 / WebMercator::GetMetersPerWebXY(kLat) * 360.0 / 4096.0;
    // At this latitude 1 km is about 0.16 web units, some 2.6 tile widths: enough to leave columns
    // behind in the west while much of the old cover stays.
    SetView(lon, kLat);
    const auto after = CoverIds(lon, kLat);
    const auto events = Process();
    std::set<std::uint64_t> deleted;
    std::set<std::uint64_t> delivered;
    bool arrivalsBegun = false;
    for (const Event& e : events)
    {
        if (e.What == 'D')
        {
            EXPECT_FALSE(arrivalsBegun) << "a deletion after an arrival";
            deleted.insert(e.Id);
        }
        else
        {
            arrivalsBegun = true;
            delivered.insert(e.Id);
        }
    }
    std::set<std::uint64_t> left;
    std::set<std::uint64_t> entered;
    // set_difference needs sorted ranges, which std::set provides. Tiles in both covers appear in
    // neither result, so an event for a tile that stayed fails the comparisons below.
    std::set_difference(before.begin(), before.end(), after.begin(), after.end(), std::inserter(left, left.end()));
    std::set_difference(after.begin(), after.end(), before.begin(), before.end(),
                        std::inserter(entered, entered.end()));
    // Guards the test itself: if the move left no tile behind, the deletion checks would pass
    // without testing anything.
    EXPECT_FALSE(left.empty());
    EXPECT_EQ(deleted, left);
    EXPECT_EQ(delivered, entered);
    // A deleted event hands over the same tile the ready event did.
    for (const Event& e : events)
    {
        if (e.What == 'D')
        {
            // Compares pointers, not ids. The list in first still owns its tiles, so a new tile
            // cannot have reused one of their addresses.
            EXPECT_TRUE(std::any_of(first.begin(), first.end(), [&](const Event& f) { return f.Tile == e.Tile; }));
        }
    }
}

TEST_F(KeelmarkMapsSystemTest, AViewThatComesBackBeforeProcessEventsRaisesNothing)
{
    Start();
    SetView(kLon, kLat);
    Process();
    // 0.05 degrees is about nine tile columns, far enough to leave the whole first cover.
    // Deletions must therefore be worked out in ProcessEvents from the last view set, not at each
    // SetView.
    SetView(kLon + 0.05, kLat);
    SetView(kLon, kLat + 0.00001);
    const auto events = Process();
    EXPECT_TRUE(std::none_of(events.begin(), events.end(), [](const Event& e) { return e.What == 'D'; }));
}

TEST_F(KeelmarkMapsSystemTest, StreamsBothSidesOfTheAntimeridian)
{
    Start();
    // The centre lies in the last column, about 53 m west of the meridian, so a radius of 886 m
    // reaches over it into column 0.
    SetView(179.9995, -16.5);
    std::set<std::uint64_t> live;
    std::set<std::uint32_t> columns;
    for (const Event& e : Process())
    {
        live.insert(e.Id);
        columns.insert(TileKeyFromId(e.Id).X);
    }
    EXPECT_TRUE(columns.contains(0));
    EXPECT_TRUE(columns.contains(65535));
    EXPECT_EQ(live, CoverIds(179.9995, -16.5));
    // A step east across the meridian: what is delivered afterwards is the new view's cover.
    SetView(-179.9995, -16.5);
    // Replays the events onto the live set. A failed insert would be a tile delivered twice
    // without a deletion, and an erase of 0 the deletion of a tile that was not live.
    for (const Event& e : Process())
    {
        if (e.What == 'R')
        {
            EXPECT_TRUE(live.insert(e.Id).second);
        }
        else
        {
            EXPECT_EQ(live.erase(e.Id), 1u);
        }
    }
    EXPECT_EQ(live, CoverIds(-179.9995, -16.5));
}

TEST_F(KeelmarkMapsSystemTest, DeliversATileOutsideTheSetWithoutFeaturesAndLogsThatOnce)
{
    Ruvadi::Core::Testing::LogCapture log;
    Start();
    SetView(10.0, 0.0);
    const auto events = Process();
    ASSERT_FALSE(events.empty());
    for (const Event& e : events)
        for (const auto layer : {LayerKind::LAYER_ROADS, LayerKind::LAYER_WATER, LayerKind::LAYER_BUILDINGS})
            EXPECT_TRUE(e.Tile->GetTileData(layer).empty());
    // The data folder's tiles directory is empty, so every tile delivered counts as missing, while
    // the log line comes once however many there are.
    EXPECT_EQ(Kit().MissingTiles(), static_cast<int>(events.size()));
    EXPECT_EQ(log.Containing("is not in the tile set").size(), 1u);
}

TEST_F(KeelmarkMapsSystemTest, DeliversABrokenTileWithoutFeaturesAndSaysWhy)
{
    const auto cover = *CoveringTiles({kLon, kLat, 10.0, 0.0}, 16);
    // The 10 m radius must give a single tile, so that the one broken file accounts for every
    // count below.
    ASSERT_EQ(cover.size(), 1u);
    WriteBytes(cover[0].Key, {0x1a, 0x7f, 0x0a});
    Ruvadi::Core::Testing::LogCapture log;
    Start();
    SetView(kLon, kLat, 10.0);
    const auto events = Process();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_TRUE(events[0].Tile->GetTileData(LayerKind::LAYER_ROADS).empty());
    EXPECT_EQ(Kit().DroppedTiles(), 1);
    EXPECT_EQ(log.Containing("dropped, delivered without features: length past the end").size(), 1u);
}

TEST_F(KeelmarkMapsSystemTest, RefusesAnotherViewAndViewsItCannotCover)
{
    Start();
    EXPECT_THROW(m_kit->MapViewManager().SetView(1, {kLon, kLat, 886.0, 500.0}), std::invalid_argument);
    // Web Mercator's square map ends near 85.05 degrees, so latitude 88 has no tile row.
    EXPECT_THROW(SetView(kLon, 88.0), std::invalid_argument);
    EXPECT_THROW(SetView(kLon, kLat, 1.0e7), std::invalid_argument);
    // A refused view must leave nothing behind that the next ProcessEvents would deliver.
    EXPECT_TRUE(Process().empty());
}

TEST_F(KeelmarkMapsSystemTest, AHandlerThatThrowsIsLoggedAndTheOthersStillRun)
{
    Ruvadi::Core::Testing::LogCapture log;
    m_kit = KeelmarkMapsSystem::Initialize(m_folder.string(), {}, {}, {}, {}, nullptr, nullptr);
    // The throwing handler is added before the counting one. The exception must neither leave
    // ProcessEvents nor keep the other handler from its call.
    m_kit->TileStreamService().AddMapTileDataReady([](const auto&) { throw std::runtime_error("builder broke"); });
    int calls = 0;
    m_kit->TileStreamService().AddMapTileDataReady([&](const auto&) { ++calls; });
    SetView(kLon, kLat, 10.0);
    KeelmarkMapsSystem::Instance().ProcessEvents();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(log.Containing("builder broke").size(), 1u);
}

TEST_F(KeelmarkMapsSystemTest, RemovedHandlersHearNothing)
{
    m_kit = KeelmarkMapsSystem::Initialize(m_folder.string(), {}, {}, {}, {}, nullptr, nullptr);
    int calls = 0;
    const auto id = m_kit->TileStreamService().AddMapTileDataReady([&](const auto&) { ++calls; });
    m_kit->TileStreamService().RemoveMapTileDataReady(id);
    SetView(kLon, kLat, 10.0);
    KeelmarkMapsSystem::Instance().ProcessEvents();
    EXPECT_EQ(calls, 0);
}

TEST_F(KeelmarkMapsSystemTest, ShutdownDropsPendingEventsAndFreesTheKitForANewStart)
{
    Start();
    SetView(kLon, kLat);
    m_kit->Shutdown();
    EXPECT_EQ(Singleton<IKeelmarkMapsSystem>::Get(), nullptr);
    auto second = KeelmarkMapsSystem::Initialize(m_folder.string(), {}, {}, {}, {}, nullptr, nullptr);
    // Instance now means the second kit, which has had no view set. Events here could only be left
    // over from the first, whose handlers write to m_events.
    KeelmarkMapsSystem::Instance().ProcessEvents();
    EXPECT_TRUE(m_events.empty()) << "the first system's view and handlers went with its shutdown";
}

TEST_F(KeelmarkMapsSystemTest, FindsEveryTileOfTheDefaultViewAroundTheFixInTheInstalledSet)
{
    if (!std::filesystem::is_directory(std::filesystem::path(RUVADI_MAPSKIT_TILES_DIR) / "16"))
        GTEST_SKIP() << "no tile set is installed";
    // Without this the fixture's empty tiles folder would be chosen over the installed set.
    std::filesystem::remove_all(m_folder / "tiles");
    Start();
    SetView(kLon, kLat);
    const auto events = Process();
    EXPECT_EQ(events.size(), CoverIds(kLon, kLat).size());
    EXPECT_EQ(Kit().MissingTiles(), 0);
    EXPECT_EQ(Kit().DroppedTiles(), 0);
    EXPECT_EQ(Kit().DroppedFeatures(), 0);
    // The tile under the fix holds its streets.
    ASSERT_FALSE(events.empty());
    // Delivery is nearest first, so the front event is the tile that holds the view's centre.
    EXPECT_FALSE(events.front().Tile->GetTileData(LayerKind::LAYER_ROADS, FeatureKind::KIND_MINOR_ROAD).empty());
}

struct RepeatCase
{
    const char* Name;
    // A pointer to member, so that each case can name the control flag it switches on and one test
    // body serves them all.
    bool KeelmarkControl::*Flag;
    std::string Sequence; // the events of the one tile of the view
};

class KeelmarkMapsSystemRepeats : public KeelmarkMapsSystemTest, public testing::WithParamInterface<RepeatCase>
{
};

TEST_P(KeelmarkMapsSystemRepeats, RaisesWhatTheControlAsks)
{
    m_control.*(GetParam().Flag) = true;
    Start();
    // The small radius covers one tile, so the letters are that tile's history; with no flag set
    // it would be a single R.
    SetView(kLon, kLat, 10.0);
    std::string sequence;
    for (const Event& e : Process())
        sequence += e.What;
    EXPECT_EQ(sequence, GetParam().Sequence);
}

INSTANTIATE_TEST_SUITE_P(Cases, KeelmarkMapsSystemRepeats,
                         testing::Values(RepeatCase{"DeliverTwice", &KeelmarkControl::DeliverTwice, "RR"},
                                         RepeatCase{"DeleteAndRedeliver", &KeelmarkControl::DeleteAndRedeliver, "RDR"},
                                         RepeatCase{"HoldEvents", &KeelmarkControl::HoldEvents, ""}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(KeelmarkMapsSystemTest, HeldEventsComeWhenTheHoldEnds)
{
    m_control.HoldEvents = true;
    Start();
    SetView(kLon, kLat, 10.0);
    EXPECT_TRUE(Process().empty());
    m_control.HoldEvents = false;
    // No view is set again after the hold, so the event must have been kept while held, not
    // discarded.
    EXPECT_EQ(Process().size(), 1u);
}

} // namespace
} // namespace Corvane::Platform::Keelmark
