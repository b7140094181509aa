// The map manager's tiles and origin over the stand-in kit, frame by frame: one tile built a frame in delivery
// order, tiles deleted before their turn, the kit's repeats, the re-centre, the conversions and the placement of
// a tile's points, a builder that throws, and material switches.

#include "core/geometry/WebMercator.h"
#include "map/tiles/tests/MapManagerTestKit.h"
#include "mapskit/KeelmarkMapsSystem.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Ruvadi::Map::Tiles
{
namespace
{

using namespace Testing;
using Core::Geometry::WebMercator;

// The tile that holds the stand-in's fix, and its neighbours to the east and north.
constexpr Keelmark::TileKey kHome{16, 32744, 21792};
constexpr Keelmark::TileKey kEast{16, 32745, 21792};
constexpr Keelmark::TileKey kNorth{16, 32744, 21791};
// Web coordinates span 4096 units round the world and level 16 has 65536 tiles a side, so one tile
// is 0.0625 units. The home tile's west edge is 32744 * 0.0625 = 2046.5, about 0.132 degrees west.
// Y grows southward, which is why the north neighbour has the smaller Y.
constexpr double kTileWeb = 4096.0 / 65536.0;

// A fix inside the home tile, eastM from its east edge and northM from its north edge.
Mirrin::Location NearCorner(double eastM, double northM)
{
    const double latitude = WebMercator::WebY2Lat(kHome.Y * kTileWeb);
    // One scale, taken at the tile's north edge, serves both axes; over a few metres its change
    // with latitude does not matter.
    const double metersPerWeb = WebMercator::GetMetersPerWebXY(latitude);
    const double x = (kHome.X + 1) * kTileWeb - eastM / metersPerWeb;
    // Adding moves south from the north edge. A negative northM therefore gives a fix north of the
    // tile, which the re-centre test relies on.
    const double y = kHome.Y * kTileWeb + northM / metersPerWeb;
    return Fix(WebMercator::WebY2Lat(y), WebMercator::WebX2Lon(x));
}

// The location of a point of a tile given in tile units (x east, z north from the south-west corner).
Mirrin::Location PointOf(Keelmark::TileKey key, double u, double v)
{
    const double westX = key.X * kTileWeb;
    // The south edge is the next row's Y, as rows count southward; v is then subtracted to go
    // north.
    const double southY = (key.Y + 1) * kTileWeb;
    return Fix(WebMercator::WebY2Lat(southY - v * kTileWeb), WebMercator::WebX2Lon(westX + u * kTileWeb));
}

// Runs a manager in a scene one frame at a time. The tests compare what the kit announced, kept in
// Delivered, with what the two recording builders and the road observer were told, so the order of
// delivery never has to be written out as a fixed list.
class MapManagerTiles : public testing::Test
{
protected:
    // Started with a view of 35 m: from a fix 20 m from the home tile's east edge and 30 m from its north edge the
    // kit streams three tiles (the north-east one is 36 m away).
    void StartNearCorner()
    {
        // The observer, the radius and the fix are all in place before Startup, so the first
        // delivery already uses them.
        Scene.Manager->SetRoadObserver(&Scene.Road);
        Scene.Manager->SetVisionRadius(35);
        Core::StaticCh<Mirrin::Location>::Set(NearCorner(20, 30));
        // Up in the next frame, which also delivers and builds the first tile.
        Scene.Starting = Scene.Manager->Startup(0) == Core::RepeatCall::Again;
        ASSERT_FALSE(Scene.Manager->KitFailed());
        // Subscribing after Startup still catches every tile, because the first delivery comes
        // with the next frame.
        m_delivered = Keelmark::KeelmarkMapsSystem::Instance().TileStreamService().AddMapTileDataReady(
            [this](const std::shared_ptr<const Keelmark::IMapTile>& tile) { Delivered.push_back(tile->Id()); });
    }
    // The frame number of each build by the first builder, in call order. Calls also holds recycle
    // and destroy entries, which are left out here.
    [[nodiscard]] std::vector<std::int64_t> BuildFrames() const
    {
        std::vector<std::int64_t> frames;
        for (const auto& call : Scene.First->Calls)
            if (call.What == "build")
                frames.push_back(call.Frame);
        return frames;
    }
    // The tile objects in sight: a deleted tile's object may be kept, inactive, for a later tile.
    [[nodiscard]] std::size_t TileObjects() const
    {
        // Counts children of the tile root that are both active and not yet destroyed, so neither
        // a kept object nor one awaiting destruction is taken for a tile in sight.
        std::size_t count = 0;
        for (const Engine::Transform* child : Scene.Manager->TileRoot()->GetTransform().Children())
            count += child->Owner().ActiveSelf() && !child->Owner().IsDestroyed() ? 1 : 0;
        return count;
    }

    MapManagerScene Scene;
    std::vector<std::uint64_t> Delivered;

private:
    // Empty until StartNearCorner has subscribed. Being declared last, it is destroyed before
    // Delivered and Scene.
    std::optional<Keelmark::ITileStreamService::HandlerId> m_delivered;
};

TEST_F(MapManagerTiles, BuildsTheTilesOfOneDeliveryOneAFrameInDeliveryOrder)
{
    StartNearCorner();
    Scene.Frame();
    const std::int64_t delivery = Scene.FrameCount();
    ASSERT_EQ(Delivered.size(), 3u);
    EXPECT_EQ(std::set<std::uint64_t>(Delivered.begin(), Delivered.end()),
              (std::set<std::uint64_t>{MakeTileId(kHome), MakeTileId(kEast), MakeTileId(kNorth)}));
    // The delivery frame itself builds one tile, which leaves two of the three in the queue.
    EXPECT_EQ(Scene.Manager->TileCounts(), (MapTileCounts{.built = 1, .queued = 2, .deleted = 0}));
    // Two of these frames empty the queue; the other two show that nothing more is built once it
    // is empty.
    for (int i = 0; i < 4; ++i)
        Scene.Frame();
    EXPECT_EQ(Scene.First->Built(), Delivered);
    // If the delivery comes in frame 5, the builds must fall in frames 5, 6 and 7.
    EXPECT_EQ(BuildFrames(), (std::vector<std::int64_t>{delivery, delivery + 1, delivery + 2}));
    EXPECT_EQ(Scene.Second->Built(), Delivered) << "every builder of the template, in its order";
    EXPECT_EQ(Scene.Road.Built, Delivered);
    EXPECT_EQ(Scene.Manager->TileCounts(), (MapTileCounts{.built = 3, .queued = 0, .deleted = 0}));
    EXPECT_EQ(TileObjects(), 3u);
}

// The first tile is built in the delivery frame. The next frame deletes the north tile, 30 m away,
// and builds the east one, 20 m away. The third turn finds its tile gone.
TEST_F(MapManagerTiles, ATileDeletedBeforeItsTurnLeavesAFrameWithNothingBuilt)
{
    StartNearCorner();
    Scene.Frame();
    ASSERT_EQ(Delivered.size(), 3u);
    ASSERT_EQ(Delivered.back(), MakeTileId(kNorth)) << "nearest first: the north tile comes last";
    const std::int64_t delivery = Scene.FrameCount();
    // 25 m no longer reaches the north tile: it is deleted in the next frame, while still queued.
    Scene.Manager->SetVisionRadius(25);
    Scene.Frame();
    Scene.Frame();
    Scene.Frame();
    EXPECT_EQ(Scene.First->Built(), (std::vector<std::uint64_t>{Delivered[0], Delivered[1]}));
    EXPECT_EQ(BuildFrames(), (std::vector<std::int64_t>{delivery, delivery + 1}));
    // The observer hears of the deletion although the tile was never built.
    EXPECT_EQ(Scene.Road.Deleted, (std::vector<std::uint64_t>{MakeTileId(kNorth)}));
    EXPECT_EQ(Scene.Manager->TileCounts(), (MapTileCounts{.built = 2, .queued = 0, .deleted = 1}));
    EXPECT_EQ(TileObjects(), 2u);
}

// Follows one tile out of reach and back. Its object must be hidden, kept with its parts and used
// again, while the tile record itself is replaced.
TEST_F(MapManagerTiles, KeepsADeletedTilesObjectAndBuildsTheNextTileIntoWhatItsBuildersKept)
{
    StartNearCorner();
    for (int i = 0; i < 4; ++i)
        Scene.Frame();
    ASSERT_EQ(Scene.Manager->TileCounts(), (MapTileCounts{.built = 3, .queued = 0, .deleted = 0}));
    const std::uint64_t north = MakeTileId(kNorth);
    Engine::GameObject* view = Scene.Manager->FindTile(north)->View();
    ASSERT_NE(view, nullptr);
    // A copy of the child list, so the later comparisons show that the same part objects are still
    // there and in the same order.
    const std::vector<Engine::Transform*> parts = view->GetTransform().Children();
    ASSERT_EQ(parts.size(), 2u);

    // 25 m no longer reaches the north tile.
    Scene.Manager->SetVisionRadius(25);
    Scene.Frame();
    Scene.Frame();
    ASSERT_EQ(Scene.Manager->FindTile(north), nullptr);
    EXPECT_EQ(Scene.Manager->KeptTileCount(), 1u);
    EXPECT_FALSE(view->ActiveSelf()) << "out of sight while it waits";
    EXPECT_EQ(view->GetTransform().Children(), parts) << "with what its builders kept";
    EXPECT_EQ(TileObjects(), 2u);
    std::vector<std::string> released;
    for (const auto& call : Scene.First->Calls)
        if (call.TileId == north && call.What != "build")
            released.push_back(call.What);
    // A builder is asked to recycle its part of a kept tile and gets no destroy call for it. The
    // failed build further down shows the other path.
    EXPECT_EQ(released, (std::vector<std::string>{"recycle"}));

    // Back in reach: delivered again, as a new tile, into the kept object.
    Scene.Manager->SetVisionRadius(35);
    Scene.Frame();
    Scene.Frame();
    // Looked up anew, since the earlier record left the manager when the tile was deleted; only
    // the view outlives it.
    const auto* again = Scene.Manager->FindTile(north);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->IsBuilt());
    EXPECT_EQ(again->View(), view);
    EXPECT_TRUE(view->ActiveSelf());
    EXPECT_EQ(view->Name(), "3_" + std::to_string(north)) << "named as a new tile object would be";
    EXPECT_EQ(view->GetTransform().Children(), parts);
    EXPECT_EQ(Scene.Manager->KeptTileCount(), 0u);
    EXPECT_EQ(TileObjects(), 3u);
    for (const auto* builder : {Scene.First, Scene.Second})
    {
        ASSERT_FALSE(builder->Calls.empty());
        EXPECT_EQ(builder->Calls.back().What, "build");
        EXPECT_EQ(builder->Calls.back().TileId, north);
        EXPECT_TRUE(builder->Calls.back().IntoKept);
    }
    // The counts are running totals: three first builds and one rebuild make 4, while only three
    // tiles are in sight.
    EXPECT_EQ(Scene.Manager->TileCounts(), (MapTileCounts{.built = 4, .queued = 0, .deleted = 1}));
}

// Only the parts that builders keep may stay on a waiting object; otherwise leftovers of one tile
// would turn up in the next tile built into it.
TEST_F(MapManagerTiles, DropsWhatNoBuilderKeptWhenItKeepsATilesObject)
{
    StartNearCorner();
    for (int i = 0; i < 4; ++i)
        Scene.Frame();
    const std::uint64_t north = MakeTileId(kNorth);
    Engine::GameObject* view = Scene.Manager->FindTile(north)->View();
    ASSERT_NE(view, nullptr);
    // Something a build placed beside its parts (a building's model, say).
    Engine::GameObject& model = Scene.Runtime().CreateObject("model");
    model.GetTransform().SetParent(&view->GetTransform());
    // The weak token tells whether the model is gone without touching the object, whose reference
    // may no longer be used by then.
    const std::weak_ptr<const void> modelLife = model.LifeToken();
    Scene.Manager->SetVisionRadius(25);
    Scene.Frame();
    Scene.Frame();
    ASSERT_EQ(Scene.Manager->KeptTileCount(), 1u);
    EXPECT_TRUE(modelLife.expired());
    EXPECT_EQ(view->GetTransform().Children().size(), 2u);
}

TEST_F(MapManagerTiles, KeepsAtMostItsLimitOfDeletedTilesObjectsAndDestroysTheRest)
{
    StartNearCorner();
    // A view wide enough for more tiles than are kept, then one that reaches only two of them.
    Scene.Manager->SetVisionRadius(1500);
    Scene.Frame();
    Scene.Frame();
    const std::size_t streamed = Scene.Manager->TileCount();
    // Two tiles stay in reach at 25 m, so more than kMaxKeptTiles + 2 streamed tiles means that
    // more objects fall free than may be kept. Without this check the limit might never be
    // reached.
    ASSERT_GT(streamed, MapManager::kMaxKeptTiles + 2);
    Scene.Manager->SetVisionRadius(25);
    Scene.Frame();
    Scene.Frame();
    ASSERT_EQ(Scene.Manager->TileCount(), 2u);
    EXPECT_EQ(Scene.Manager->KeptTileCount(), MapManager::kMaxKeptTiles);
    EXPECT_EQ(TileObjects(), 2u);
    // This counts every child, active or not: the two tiles in sight plus the kept ones.
    // TileObjects alone would not notice surplus objects left inactive under the root.
    EXPECT_EQ(Scene.Manager->TileRoot()->GetTransform().Children().size(), 2u + MapManager::kMaxKeptTiles)
        << "the other deleted tiles' objects are destroyed";
}

// One way in which the kit repeats itself, set through the two switches, and the number of
// deletions the manager should then have counted.
struct RepeatCase
{
    const char* Name;
    bool DeliverTwice;
    bool DeleteAndRedeliver;
    int Deleted;
};

// The fixture is not itself parameterised, so the parameter interface is mixed in beside it.
class MapManagerTileRepeats : public MapManagerTiles, public testing::WithParamInterface<RepeatCase>
{
};

TEST_P(MapManagerTileRepeats, BuildEachTileOnceAndLeaveNoStrayObject)
{
    // Both switches are set before the start so that they already apply to the first delivery.
    Scene.Control().DeliverTwice = GetParam().DeliverTwice;
    Scene.Control().DeleteAndRedeliver = GetParam().DeleteAndRedeliver;
    StartNearCorner();
    Scene.Frame();
    const std::int64_t delivery = Scene.FrameCount();
    for (int i = 0; i < 4; ++i)
        Scene.Frame();
    // Spelled out from the keys, because Delivered can hold an id more than once when the kit
    // repeats itself.
    const std::set<std::uint64_t> expected{MakeTileId(kHome), MakeTileId(kEast), MakeTileId(kNorth)};
    const auto built = Scene.First->Built();
    // The size is checked along with the set below: a set would hide a tile that was built twice.
    EXPECT_EQ(built.size(), 3u);
    EXPECT_EQ(BuildFrames(), (std::vector<std::int64_t>{delivery, delivery + 1, delivery + 2}))
        << "no frame is spent on a repeat";
    EXPECT_EQ(std::set<std::uint64_t>(built.begin(), built.end()), expected);
    EXPECT_EQ(Scene.Manager->TileCount(), 3u);
    EXPECT_EQ(TileObjects(), 3u) << "one object per tile";
    EXPECT_EQ(Scene.Manager->TileCounts(), (MapTileCounts{.built = 3, .queued = 0, .deleted = GetParam().Deleted}));
    for (const auto id : expected)
    {
        const auto* tile = Scene.Manager->FindTile(id);
        ASSERT_NE(tile, nullptr);
        EXPECT_TRUE(tile->IsBuilt());
        ASSERT_NE(tile->View(), nullptr);
        EXPECT_EQ(tile->View()->GetTransform().Children().size(), 2u) << "one part of each builder";
    }
}

// In the second case each of the three tiles is deleted once and delivered again, hence 3
// deletions but still 3 builds.
INSTANTIATE_TEST_SUITE_P(Cases, MapManagerTileRepeats,
                         testing::Values(RepeatCase{"ReadyTwiceForAPresentTile", true, false, 0},
                                         RepeatCase{"DeletedAndDeliveredAgainBeforeItsTurn", false, true, 3}),
                         [](const auto& info) { return std::string(info.param.Name); });

// A throwing builder must cost its own tile and no other. The tile stays known to the manager with
// an empty object, and the queue goes on to the next one.
TEST_F(MapManagerTiles, ABuilderThatThrowsLosesThatTileOnlyAndWhatItsBuildHadMade)
{
    MapLines lines;
    // The second builder breaks on the east tile, after the first has built its part.
    Scene.SecondFailsOn.insert(MakeTileId(kEast));
    StartNearCorner();
    for (int i = 0; i < 4; ++i)
        Scene.Frame();
    ASSERT_EQ(Delivered.size(), 3u);
    // The broken tile is in none of the three counts: not built, no longer queued and not deleted.
    EXPECT_EQ(Scene.Manager->TileCounts(), (MapTileCounts{.built = 2, .queued = 0, .deleted = 0}));
    EXPECT_EQ(lines.Containing("could not be built").size(), 1u);
    const auto* broken = Scene.Manager->FindTile(MakeTileId(kEast));
    ASSERT_NE(broken, nullptr);
    EXPECT_FALSE(broken->IsBuilt());
    ASSERT_NE(broken->View(), nullptr);
    Scene.Frame(); // the end of frame destroys what the failed build had left
    EXPECT_TRUE(broken->View()->GetTransform().Children().empty());
    int released = 0;
    // Here the part is destroyed, not recycled as it is when a built tile goes out of reach.
    for (const auto& call : Scene.First->Calls)
        released += call.What == "destroy" && call.TileId == MakeTileId(kEast) ? 1 : 0;
    EXPECT_EQ(released, 1) << "the first builder's part of the broken tile is released";
    EXPECT_EQ(Scene.Updates().Count(), 2u) << "the tick lives on";
    // The north tile is farther away than the east one and so has its turn after it; its build
    // shows that the queue went on past the failure.
    EXPECT_TRUE(Scene.Manager->FindTile(MakeTileId(kNorth))->IsBuilt());
}

// Checks two separate routes against each other: a tile's position and scale, and the conversion
// of the same point's location through World2Scene.
TEST_F(MapManagerTiles, PlacesEveryTileSoThatItsPointsLieWhereTheirLocationsConvertTo)
{
    StartNearCorner();
    for (int i = 0; i < 4; ++i)
        Scene.Frame();
    for (const auto key : {kHome, kEast, kNorth})
    {
        const auto* tile = Scene.Manager->FindTile(MakeTileId(key));
        ASSERT_NE(tile, nullptr);
        const auto& transform = tile->View()->GetTransform();
        // The south-west corner tests the position alone and the north-east corner adds the scale.
        // The middle point has unequal parts, so swapped axes would show: 0.25 is about 95 m east,
        // 0.75 about 286 m north.
        for (const auto& [u, v] : {std::pair{0.0, 0.0}, std::pair{0.25, 0.75}, std::pair{1.0, 1.0}})
        {
            const Engine::Vector3 expected = Scene.Manager->World2Scene(PointOf(key, u, v));
            const float x = transform.LocalPosition.x + static_cast<float>(u) * transform.LocalScale.x;
            const float z = transform.LocalPosition.z + static_cast<float>(v) * transform.LocalScale.z;
            EXPECT_NEAR(x, expected.x, 0.05) << Keelmark::TileName(key) << " " << u << "/" << v;
            EXPECT_NEAR(z, expected.z, 0.05) << Keelmark::TileName(key) << " " << u << "/" << v;
        }
        // The equator's 40,075 km over 65536 tiles is about 611.5 m, and the cosine of 51.5
        // degrees, about 0.62, brings that to roughly 381 m.
        EXPECT_NEAR(transform.LocalScale.x, 380.8, 0.5) << "a level-16 tile is about 381 m across here";
    }
}

// A move of the fix in degrees from the first origin, and whether the origin has to follow it.
struct RecentreCase
{
    const char* Name;
    double NorthDeg;
    double EastDeg;
    bool Recentres;
};

class MapManagerRecentre : public MapManagerTiles, public testing::WithParamInterface<RecentreCase>
{
};

TEST_P(MapManagerRecentre, MovesTheOriginOnlyBeyondTheThresholdOnEitherAxis)
{
    std::vector<Mirrin::Location> heard; // a listener older than the manager's two
    Core::ChList older =
        Core::StaticCh<Mirrin::Location>::Subscribe([&](const Mirrin::Location& loc) { heard.push_back(loc); });
    std::vector<WorldOrigin> origins;
    Core::ChList originSub =
        Core::StaticCh<WorldOrigin>::Subscribe([&](const WorldOrigin& origin) { origins.push_back(origin); });
    Core::StaticCh<Mirrin::Location>::Set(Fix());
    ASSERT_TRUE(Scene.StartUp());
    ASSERT_EQ(origins.size(), 1u);
    // Drops the fixes heard up to the end of the start, so that the counts below cover the move
    // alone.
    heard.clear();

    const Mirrin::Location moved = Fix(51.5074 + GetParam().NorthDeg, -0.1278 + GetParam().EastDeg);
    Core::StaticCh<Mirrin::Location>::Set(moved);
    const auto& origin = Scene.Manager->ViewOrigin();
    if (GetParam().Recentres)
    {
        // One origin from the start and one from the move. The repeated fix lies exactly on the
        // new origin and so causes no third.
        ASSERT_EQ(origins.size(), 2u);
        EXPECT_EQ(origins.back().Location.LatitudeDeg, moved.LatitudeDeg);
        EXPECT_EQ(origin.LongitudeDeg, moved.LongitudeDeg);
        EXPECT_EQ(heard.size(), 2u) << "the fix is set again for every location listener";
        // The player's handler hears each fix before the manager moves the origin; the repeat puts it right.
        EXPECT_NEAR(Scene.Manager->PlayerPosition().x, 0, 1e-3);
        EXPECT_NEAR(Scene.Manager->PlayerPosition().z, 0, 1e-3);
    }
    else
    {
        EXPECT_EQ(origins.size(), 1u);
        EXPECT_EQ(origin.LatitudeDeg, 51.5074);
        EXPECT_EQ(heard.size(), 1u);
        // The player has moved though the origin has not: 0.008 degrees is about 890 m north and
        // 554 m east here, well over 500 in sum.
        EXPECT_GT(std::abs(Scene.Manager->PlayerPosition().z) + std::abs(Scene.Manager->PlayerPosition().x), 500);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, MapManagerRecentre,
                         testing::Values(RecentreCase{"NorthBy0_009", 0.009, 0, true},
                                         RecentreCase{"SouthBy0_009", -0.009, 0, true},
                                         RecentreCase{"EastBy0_009", 0, 0.009, true},
                                         RecentreCase{"WestBy0_009", 0, -0.009, true},
                                         RecentreCase{"By0_008OnBoth", 0.008, 0.008, false},
                                         RecentreCase{"By0_008OnBothTheOtherWay", -0.008, -0.008, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

// With one tile built and two queued, a move of 1100 m north, about 0.0099 degrees, forces a
// re-centre. The built tile must shift at once, and the queued ones must be placed from the new
// origin when their turn comes.
TEST_F(MapManagerTiles, ARecentreMovesBuiltAndQueuedTilesByTheOriginsDifference)
{
    StartNearCorner();
    Scene.Frame();
    ASSERT_EQ(Scene.Manager->TileCounts().queued, 2);
    const auto* first = Scene.Manager->FindTile(Delivered[0]);
    const Engine::Vector3 before = first->View()->GetTransform().LocalPosition;
    // Held events keep the kit from moving the cover with the view: the same tiles stay.
    Scene.Control().HoldEvents = true;
    const Mirrin::Location moved = NearCorner(20, 30 - 1100);
    // Has to be taken before the new fix is set: afterwards the origin is the moved fix itself and
    // this would give zero.
    const Engine::Vector3 shift = Scene.Manager->World2Scene(moved);
    Core::StaticCh<Mirrin::Location>::Set(moved);
    ASSERT_EQ(Scene.Manager->ViewOrigin().LatitudeDeg, moved.LatitudeDeg);
    // Read without running a frame, so the tile must have been moved while the fix was being set.
    const Engine::Vector3 after = first->View()->GetTransform().LocalPosition;
    // By the difference, up to the metre's new length at the new latitude (2 parts in 10,000 here).
    EXPECT_NEAR(after.x, before.x - shift.x, 0.5);
    // The tile's corner starts about 351 m south of the origin and ends about 1451 m south. Two
    // parts in 10,000 of that is some 0.3 m, inside the tolerance of 0.5.
    EXPECT_NEAR(after.z, before.z - shift.z, 0.5);
    // The stricter check, to 5 cm, uses the conversion at the new origin, where the change of
    // scale is already included.
    const Engine::Vector3 corner = Scene.Manager->World2Scene(PointOf(Keelmark::TileKeyFromId(Delivered[0]), 0, 0));
    EXPECT_NEAR(after.x, corner.x, 0.05);
    EXPECT_NEAR(after.z, corner.z, 0.05);

    // The held events do not stop these builds, as both tiles were delivered before the hold.
    Scene.Frame();
    Scene.Frame();
    EXPECT_EQ(Scene.Manager->TileCounts(), (MapTileCounts{.built = 3, .queued = 0, .deleted = 0}));
    for (const auto key : {kHome, kEast, kNorth})
    {
        const auto& transform = Scene.Manager->FindTile(MakeTileId(key))->View()->GetTransform();
        const Engine::Vector3 corner = Scene.Manager->World2Scene(PointOf(key, 0, 0));
        EXPECT_NEAR(transform.LocalPosition.x, corner.x, 0.05) << Keelmark::TileName(key);
        EXPECT_NEAR(transform.LocalPosition.z, corner.z, 0.05) << Keelmark::TileName(key);
    }
}

// The place used as the origin; the test then walks a grid of points around it.
struct ConversionCase
{
    const char* Name;
    double LatitudeDeg;
    double LongitudeDeg;
};

class MapManagerConversions : public testing::TestWithParam<ConversionCase>
{
};

TEST_P(MapManagerConversions, RoundTripWithinACentimetreOverThreeKilometres)
{
    MapManagerScene scene;
    const Mirrin::Location origin = Fix(GetParam().LatitudeDeg, GetParam().LongitudeDeg);
    // The fix is set before Startup, so it becomes the origin that both conversions work from. No
    // frame is needed.
    Core::StaticCh<Mirrin::Location>::Set(origin);
    (void)scene.Manager->Startup(0);
    // Nine steps on each axis give 81 points. Multiples of 750 are exact in a float, so the loop
    // does reach 3000.
    for (float x = -3000; x <= 3000; x += 750)
    {
        for (float z = -3000; z <= 3000; z += 750)
        {
            const Engine::Vector3 pos{x, 0, z};
            const Mirrin::Location loc = scene.Manager->Scene2World(pos);
            const Engine::Vector3 back = scene.Manager->World2Scene(loc);
            EXPECT_NEAR(back.x, x, 0.01) << x << "/" << z;
            EXPECT_NEAR(back.z, z, 0.01) << x << "/" << z;
            // From 179.99 at latitude 45, 3000 m east is about 0.038 degrees, which passes 180 and
            // has to come back as about -179.972. The way back must then still give +3000.
            EXPECT_GE(loc.LongitudeDeg, -180.0);
            EXPECT_LT(loc.LongitudeDeg, 180.0);
            EXPECT_EQ(loc.ProviderStatus, Mirrin::ProviderStatus::Running);
            EXPECT_EQ(loc.LocationType, Mirrin::LocationType::Computed);
        }
    }
}

// The latitudes differ because the length of a degree of longitude does. The last two origins lie
// 0.01 degrees from the antimeridian, under 1 km, so their grids cross it.
INSTANTIATE_TEST_SUITE_P(Cases, MapManagerConversions,
                         testing::Values(ConversionCase{"Equator", 0, 10}, ConversionCase{"Twenty", 20, -40},
                                         ConversionCase{"London", 51.5074, -0.1278}, ConversionCase{"Sixty", 60, 25},
                                         ConversionCase{"Eighty", 80, 100},
                                         ConversionCase{"WestOfTheAntimeridian", 45, 179.99},
                                         ConversionCase{"EastOfTheAntimeridian", -30, -179.99}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Subtracting the longitudes plainly gives -359.998 degrees, almost once round the world to the
// west. The short way is 0.002 degrees east, at about 111.3 km a degree.
TEST(MapManagerConversion, PutsPlacesEitherSideOfTheAntimeridianNextToEachOther)
{
    MapManagerScene scene;
    Core::StaticCh<Mirrin::Location>::Set(Fix(0, 179.999));
    (void)scene.Manager->Startup(0);
    const Engine::Vector3 east = scene.Manager->World2Scene(Fix(0, -179.999));
    EXPECT_NEAR(east.x, 222.6, 0.5) << "0.002 degrees east at the equator";
    EXPECT_NEAR(east.z, 0, 1e-3);
}

// No fix is set and Startup is not called, so there is no origin to measure from. The answer is
// then zero for a real location.
TEST(MapManagerConversion, MapsEverythingToTheOriginBeforeTheFirstFix)
{
    MapManagerScene scene;
    EXPECT_EQ(scene.Manager->World2Scene(Fix()), (Engine::Vector3{0, 0, 0}));
}

TEST_F(MapManagerTiles, ReplacesALayersMaterialOnlyOnBuiltTilesOfThatLayer)
{
    StartNearCorner();
    // Holding the events after the start keeps the next frame from delivering tiles, so the first
    // replacement meets a manager with nothing built.
    Scene.Control().HoldEvents = true;
    Scene.Frame();
    ASSERT_NE(Scene.First, nullptr);
    auto road = std::make_shared<Engine::Material>("road");
    Scene.Manager->ReplaceMaterial(Keelmark::LayerKind::LAYER_ROADS, road);
    EXPECT_EQ(Scene.First->Switches, 0) << "no tile is built yet";
    Scene.Control().HoldEvents = false;
    for (int i = 0; i < 4; ++i)
        Scene.Frame();
    Scene.Manager->ReplaceMaterial(Keelmark::LayerKind::LAYER_ROADS, road);
    // Exactly 3 also shows that the early call was not made up for as the tiles were built.
    EXPECT_EQ(Scene.First->Switches, 3) << "once per built tile";
    EXPECT_EQ(Scene.Second->Switches, 0) << "a water builder";
    const auto* tile = Scene.Manager->FindTile(MakeTileId(kHome));
    const auto& parts = tile->View()->GetTransform().Children();
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0]->Owner().GetComponent<Engine::MeshRenderer>()->GetMaterial(), road.get());
    // Parts follow the builders' order in the template, so the second part is the water builder's
    // and keeps its unset material.
    EXPECT_EQ(parts[1]->Owner().GetComponent<Engine::MeshRenderer>()->GetMaterial(), nullptr);
}

} // namespace
} // namespace Ruvadi::Map::Tiles
