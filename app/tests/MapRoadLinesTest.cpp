// The map's road lines: each line as the road prints it, and the component that prints them from the map manager's
// observer calls and the sticky origin and threshold channels, on a fake map manager.

#include "roads/map/MapRoadLines.h"

#include "app/tests/FakeMapManager.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/tests/LogCapture.h"
#include "core/tests/RecordingSystems.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "map/api/EntityInteraction.h"
#include "map/api/IPoiSubscriptionManager.h"
#include "map/api/MapEntityInteractionState.h"
#include "map/api/PrimaryThresholdRadius.h"
#include "map/api/WorldOrigin.h"
#include "map/entities/LocalMapEntityManager.h"
#include "map/entities/MapEntityBuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::App
{
namespace
{

using Corvane::Platform::Mirrin::GameEventType;
using Corvane::Platform::Mirrin::Location;

// One row of the line table: a test name, a callable that builds the line and the exact text
// wanted. The callable is run in the test body, so a failure while a line is built counts against
// the row it belongs to.
struct LineCase
{
    // Becomes the last part of the gtest name through the generator at the end of the table, so it
    // has to be unique among the rows and hold letters, digits or underscores alone.
    const char* Name;
    std::function<std::string()> Line;
    // Compared by content, not by address: the other side of the comparison is a std::string.
    const char* Expected;
};

class MapLine : public testing::TestWithParam<LineCase>
{
};

// Runs once for each row of the table below. The line functions are called on the class itself, so
// these cases need no runtime, component or map manager.
TEST_P(MapLine, ReadsAsTheRoadPrintsIt)
{
    EXPECT_EQ(GetParam().Line(), GetParam().Expected);
}

// Builds an interaction that varies in id, kind, band and availability; the other arguments are
// the same fixed empty or false values for every caller. A band of nullopt leaves the settings out
// altogether, which is how the case without a band gets its FAR.
Map::EntityInteraction Interaction(const char* id, Map::MapEntityKind kind,
                                   std::optional<Map::MapEntityInteractionState> band, bool available)
{
    std::optional<Protos::Gmt::MapEntityThresholdSettings> settings;
    if (band)
    {
        // The optional has to hold a value before the band is written through it; the write below
        // on an empty one would be undefined.
        settings.emplace();
        settings->MapEntityInteractionState = *band;
    }
    return Map::EntityInteraction(id, kind, settings, {}, false, {}, available);
}

// Sets the two coordinates and leaves the rest of the origin at its defaults.
Map::WorldOrigin Origin(double lat, double lng)
{
    Map::WorldOrigin origin;
    origin.Location.LatitudeDeg = lat;
    origin.Location.LongitudeDeg = lng;
    return origin;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MapLine,
    testing::Values(
        LineCase{"OriginInFiveDecimals", [] { return MapRoadLines::OriginLine(Origin(51.5074, -0.1278)); },
                 "map origin 51.50740, -0.12780"},
        LineCase{"OriginRoundedNotCut", [] { return MapRoadLines::OriginLine(Origin(51.5173999, -0.0000049)); },
                 "map origin 51.51740, -0.00000"},
        LineCase{"OriginSouthAndEast", [] { return MapRoadLines::OriginLine(Origin(-33.8688, 151.2093)); },
                 "map origin -33.86880, 151.20930"},
        LineCase{"View", [] { return MapRoadLines::ViewLine(51.5074, -0.1278, 886.0F, 500.0F); },
                 "map view 51.50740, -0.12780: map 886 m, game 500 m"},
        LineCase{"ViewOfFractionalRadii", [] { return MapRoadLines::ViewLine(0, 0, 886.5F, 0.25F); },
                 "map view 0.00000, 0.00000: map 886.5 m, game 0.25 m"},
        LineCase{"TileBuilt", [] { return MapRoadLines::TileBuiltLine(17, 65488, 43583, 612); },
                 "map tile 17/65488/43583 built at frame 612"},
        LineCase{"TileDeleted", [] { return MapRoadLines::TileDeletedLine(17, 65488, 43583); },
                 "map tile 17/65488/43583 deleted"},
        LineCase{"EntityVisible",
                 [] { return MapRoadLines::EntityLine(GameEventType::Visible, "EncounterSpawnProto", "spawn-30"); },
                 "map entity Visible EncounterSpawnProto spawn-30"},
        LineCase{"EntityUpdated",
                 []
                 { return MapRoadLines::EntityLine(GameEventType::Updated, "ClientStaticMapObjectProto", "base-50"); },
                 "map entity Updated ClientStaticMapObjectProto base-50"},
        LineCase{"EntityHidden",
                 [] { return MapRoadLines::EntityLine(GameEventType::Hidden, "EncounterSpawnProto", "spawn-30"); },
                 "map entity Hidden EncounterSpawnProto spawn-30"},
        LineCase{"EntityDeleted",
                 [] { return MapRoadLines::EntityLine(GameEventType::Deleted, "DebugSpawnPointProto", "debug-200"); },
                 "map entity Deleted DebugSpawnPointProto debug-200"},
        LineCase{"EntityOfNoChangeHasNoLine",
                 [] { return MapRoadLines::EntityLine(GameEventType::Unknown, "EncounterSpawnProto", "spawn-30"); },
                 ""},
        LineCase{"EntityOfAChangeThisClientDoesNotKnow",
                 []
                 { return MapRoadLines::EntityLine(static_cast<GameEventType>(9), "EncounterSpawnProto", "spawn-30"); },
                 ""},
        LineCase{"EntityBandNear",
                 [] { return MapRoadLines::BandLine("spawn-30", Map::MapEntityInteractionState::NEAR); },
                 "map entity spawn-30 band NEAR"},
        LineCase{"EntityBandMid",
                 [] { return MapRoadLines::BandLine("spawn-120", Map::MapEntityInteractionState::MID_2); },
                 "map entity spawn-120 band MID_2"},
        LineCase{"EntityVisualsLoaded", [] { return MapRoadLines::VisualsLoadedLine("spawn-30", 42); },
                 "map entity spawn-30 visuals loaded at frame 42"},
        LineCase{"ThresholdDefault", [] { return MapRoadLines::ThresholdLine(Map::PrimaryThresholdRadius{}); },
                 "primary threshold [60]"},
        LineCase{"ThresholdTwo",
                 [] {
                     // The radii print in the order of the list, here from large to small, without
                     // sorting.
                     return MapRoadLines::ThresholdLine(Map::PrimaryThresholdRadius{.radiusList = {60, 40}});
                 },
                 "primary threshold [60, 40]"},
        LineCase{"ThresholdEmpty",
                 [] { return MapRoadLines::ThresholdLine(Map::PrimaryThresholdRadius{.radiusList = {}}); },
                 "primary threshold []"},
        LineCase{"InteractionNear",
                 []
                 {
                     // The kind is printed under its record type's name, so EncounterSpawn reads
                     // EncounterSpawnProto.
                     return MapRoadLines::InteractionLine(Interaction("spawn-30", Map::MapEntityKind::EncounterSpawn,
                                                                      Map::MapEntityInteractionState::NEAR, true));
                 },
                 "EntityInteraction spawn-30 EncounterSpawnProto band NEAR available true"},
        LineCase{"InteractionWithoutABandIsFar",
                 [] {
                     // With nullopt the interaction carries no threshold settings, and the line
                     // falls back to FAR instead of leaving the band out. The Poi kind reads
                     // ClientStaticMapObjectProto.
                     return MapRoadLines::InteractionLine(
                         Interaction("base-50", Map::MapEntityKind::Poi, std::nullopt, false));
                 },
                 "EntityInteraction base-50 ClientStaticMapObjectProto band FAR available false"},
        LineCase{"InteractionOfAKindWithoutItsOwnRecordType",
                 []
                 {
                     // Here the printed type is the name of the kind itself.
                     return MapRoadLines::InteractionLine(Interaction("debug-200",
                                                                      Map::MapEntityKind::DebugSpawnPointProto,
                                                                      Map::MapEntityInteractionState::MID_2, true));
                 },
                 "EntityInteraction debug-200 DebugSpawnPointProto band MID_2 available true"},
        LineCase{"KitFailed", [] { return MapRoadLines::KitFailedLine("no data folder"); },
                 "map kit failed: no data folder"},
        // A reason of several lines (an exception's text) stays one line of the road.
        LineCase{"KitFailedOnOneLine", [] { return MapRoadLines::KitFailedLine("bad key\nsecond line"); },
                 "map kit failed: bad key\\nsecond line"},
        LineCase{"Counts",
                 [] { return MapRoadLines::CountsLine(Map::MapTileCounts{.built = 12, .queued = 0, .deleted = 3}, 6); },
                 "map tiles: 12 built, 0 queued, 3 deleted; 6 entities"},
        LineCase{"LocalEntityStatic",
                 [] { return MapRoadLines::LocalEntityLine("local-poi", "Poi", 51.5078499, -0.1270799, false); },
                 "local entity local-poi Poi at 51.50785, -0.12708 (static)"},
        LineCase{"LocalEntityFollowing",
                 []
                 { return MapRoadLines::LocalEntityLine("local-spawn", "EncounterSpawn", -33.8688, 151.2093, true); },
                 "local entity local-spawn EncounterSpawn at -33.86880, 151.20930 (follow)"},
        LineCase{
            "LocalEntityExpired",
            [] { return MapRoadLines::LocalEntityHiddenLine("local-upgrades", Map::LocalEntityHiddenReason::Expired); },
            "local entity local-upgrades hidden (expired)"},
        LineCase{
            "LocalEntityClaimed",
            [] { return MapRoadLines::LocalEntityHiddenLine("local-upgrades", Map::LocalEntityHiddenReason::Claimed); },
            "local entity local-upgrades hidden (claimed)"},
        LineCase{"LocalPoll", [] { return MapRoadLines::LocalPollLine(301); }, "local map poll at frame 301"},
        LineCase{"PoiSubscribe",
                 [] {
                     return MapRoadLines::PoiAnswerLine(Protos::Websocket::POISubscribeOperation::POI_SUBSCRIBE,
                                                        "base-50", "SUCCESS");
                 },
                 "poi subscribe base-50 -> SUCCESS"},
        LineCase{"PoiUnsubscribeFailedInTransport",
                 []
                 {
                     // The answer text is printed as it is given, so a transport error's name
                     // stands in the same place as a server status such as SUCCESS.
                     return MapRoadLines::PoiAnswerLine(Protos::Websocket::POISubscribeOperation::POI_UNSUBSCRIBE,
                                                        "site-450", "NoRetriesError");
                 },
                 "poi unsubscribe site-450 -> NoRetriesError"},
        // An id from the wire stays one line of the road.
        LineCase{"PoiIdOnOneLine",
                 [] {
                     // The line break in the id comes out as a backslash and an n, as it does in
                     // the reason of a failed kit.
                     return MapRoadLines::PoiAnswerLine(Protos::Websocket::POISubscribeOperation::POI_SUBSCRIBE, "a\nb",
                                                        "ERR");
                 },
                 "poi subscribe a\\nb -> ERR"},
        LineCase{"PoiCounts",
                 []
                 {
                     // Seconds print with one decimal, so 40.04 reads 40.0. The unsent count is
                     // set to 1 here to show that it has no place in the line.
                     return MapRoadLines::PoiCountsLine(
                         Map::PoiSubscriptionCounts{.sent = 20, .pois = 2, .unsent = 1, .gameSeconds = 40.04});
                 },
                 "poi subscriptions: 20 sent for 2 POIs in 40.0 s"}),
    [](const testing::TestParamInfo<LineCase>& info) { return std::string(info.param.Name); });

using Testing::FakeMapManager;

// Holds a runtime, a log capture and a fake map manager that is not yet installed. Each test
// decides whether and when the manager goes into its singleton slot, since attaching before and
// after that are different cases.
class MapRoadLinesComponent : public testing::Test
{
protected:
    // The channels are static and keep their last value, which a component prints on attaching. A
    // value left by an earlier test in the same process would add a line to this one, so both are
    // emptied first.
    MapRoadLinesComponent()
    {
        Core::StaticCh<Map::WorldOrigin>::Clear();
        Core::StaticCh<Map::PrimaryThresholdRadius>::Clear();
    }
    // Empties the channels again for whatever test runs next. This body runs before the members
    // are destroyed, so the runtime and any component still attached are alive while the channels
    // are cleared.
    ~MapRoadLinesComponent() override
    {
        Core::StaticCh<Map::WorldOrigin>::Clear();
        Core::StaticCh<Map::PrimaryThresholdRadius>::Clear();
    }

    // Creates the object in the persistent scene and returns the component. The reference is good
    // until the test destroys its owner.
    MapRoadLines& Attach()
    {
        return m_runtime.CreateObject("[road-lines]", &m_runtime.PersistentScene()).AddComponent<MapRoadLines>();
    }
    // The app's lines the capture holds, without their level and group.
    [[nodiscard]] std::vector<std::string> AppLines() const
    {
        std::vector<std::string> lines;
        // Keeps the lines that begin with the info level and the app group, and cuts off that
        // prefix of eight characters. Lines of other groups or levels are dropped, so an exact
        // comparison of the list is not upset by what the engine logs.
        for (const auto& text : m_capture.Texts())
            if (text.rfind("I [app] ", 0) == 0)
                lines.push_back(text.substr(8));
        return lines;
    }

    // Declared before the runtime, so it is capturing when the runtime is built and still there
    // when the runtime is torn down.
    Core::Testing::LogCapture m_capture;
    Engine::Runtime m_runtime{std::make_shared<Engine::ManualClock>(), Engine::AppInfo{}, Engine::DeviceInfo{}};
    FakeMapManager m_map;
};

// Feeds the component from both of its sources, the channels and the observer calls, and compares
// the whole list, so an extra line or a changed order fails as well as a lost one.
TEST_F(MapRoadLinesComponent, PrintsWhatTheManagerReportsAndEachOriginAndThreshold)
{
    // Keeps the fake in the slot for the length of the test and puts the earlier content back at
    // its end.
    const auto slot = Core::Singleton<Map::IMapManager>::Temp(m_map);
    auto& lines = Attach();
    // The component has already registered during Attach; no tick is needed when the manager is
    // there first.
    ASSERT_EQ(m_map.Observer, &lines);

    Core::StaticCh<Map::WorldOrigin>::Set(Origin(51.5074, -0.1278));
    Core::StaticCh<Map::PrimaryThresholdRadius>::Set(Map::PrimaryThresholdRadius{.radiusList = {60, 40}});
    m_map.Observer->OnMapViewSent(51.5074, -0.1278, 886, 500);
    // Two ticks bring the frame count to 2, the number the built line below must carry.
    m_runtime.Tick();
    m_runtime.Tick();
    // The first argument, 7, does not show in the line; the tile is named by the other three, as
    // 17/65488/43583.
    m_map.Observer->OnMapTileBuilt(7, 17, 65488, 43583);
    m_map.Observer->OnMapViewSent(51.6, -0.2, 886, 500); // a later view: no line
    // Unlike the view, a later origin prints again. No tick runs between the built and the deleted
    // call, yet this line must stand between theirs, so it has to be printed within Set itself.
    Core::StaticCh<Map::WorldOrigin>::Set(Origin(51.5173, -0.1278));
    m_map.Observer->OnMapTileDeleted(7, 17, 65488, 43583);
    m_map.Observer->OnMapKitFailed("kit refused");

    EXPECT_EQ(AppLines(),
              (std::vector<std::string>{"map origin 51.50740, -0.12780", "primary threshold [60, 40]",
                                        "map view 51.50740, -0.12780: map 886 m, game 500 m",
                                        "map tile 17/65488/43583 built at frame 2", "map origin 51.51730, -0.12780",
                                        "map tile 17/65488/43583 deleted", "map kit failed: kit refused"}));
}

// Covers the sticky side of the channels: both values are set first, and no tick follows Attach,
// so the component must print them while it attaches. The default threshold gives the single
// radius 60.
TEST_F(MapRoadLinesComponent, PrintsTheValuesSetBeforeItAttached)
{
    Core::StaticCh<Map::WorldOrigin>::Set(Origin(51.5074, -0.1278));
    Core::StaticCh<Map::PrimaryThresholdRadius>::Set(Map::PrimaryThresholdRadius{});
    (void)Attach();
    EXPECT_EQ(AppLines(), (std::vector<std::string>{"map origin 51.50740, -0.12780", "primary threshold [60]"}));
}

TEST_F(MapRoadLinesComponent, PrintsEveryInteractionSentWhileAttached)
{
    auto* lines = &Attach();
    Core::StaticCh<Map::EntityInteraction>::Send(
        Interaction("spawn-30", Map::MapEntityKind::EncounterSpawn, Map::MapEntityInteractionState::NEAR, true));
    // The owner goes, and one tick passes before the second send, which must then reach nobody.
    // The pointer is not used after this.
    m_runtime.Destroy(lines->Owner());
    m_runtime.Tick();
    Core::StaticCh<Map::EntityInteraction>::Send(
        Interaction("spawn-120", Map::MapEntityKind::EncounterSpawn, Map::MapEntityInteractionState::MID_2, true));
    EXPECT_EQ(AppLines(),
              (std::vector<std::string>{"EntityInteraction spawn-30 EncounterSpawnProto band NEAR available true"}));
}

// The opposite order to the other tests: the component starts with an empty slot, gets through a
// tick without a manager, and must find the manager on the first tick after it is installed.
TEST_F(MapRoadLinesComponent, ObservesAManagerInstalledAfterItAttached)
{
    auto& lines = Attach();
    m_runtime.Tick();
    EXPECT_EQ(m_map.Observer, nullptr);
    const auto slot = Core::Singleton<Map::IMapManager>::Temp(m_map);
    m_runtime.Tick();
    EXPECT_EQ(m_map.Observer, &lines);
}

TEST_F(MapRoadLinesComponent, LetsTheManagerGoWhenDestroyed)
{
    const auto slot = Core::Singleton<Map::IMapManager>::Temp(m_map);
    auto& lines = Attach();
    ASSERT_EQ(m_map.Observer, &lines);
    m_runtime.Destroy(lines.Owner());
    // Checked without a tick in between: the observer has to be cleared within Destroy, so that
    // the manager is not left with a pointer to a component that is gone.
    EXPECT_EQ(m_map.Observer, nullptr);
    // Gone from the channels too: a later origin prints nothing.
    Core::StaticCh<Map::WorldOrigin>::Set(Origin(1, 2));
    EXPECT_TRUE(AppLines().empty());
}

// The builders' observer is a static pointer, so it is set with no map manager installed.
TEST_F(MapRoadLinesComponent, PrintsWhatTheEntityBuildersReportWhileAttached)
{
    auto& lines = Attach();
    ASSERT_EQ(Map::Entities::MapEntityBuilder::RoadObserver(), &lines);
    auto* road = Map::Entities::MapEntityBuilder::RoadObserver();
    road->OnMapEntityChange(GameEventType::Visible, "EncounterSpawnProto", "spawn-30");
    road->OnMapEntityBand("spawn-30", Map::MapEntityInteractionState::NEAR);
    road->OnMapEntityVisualsLoaded("spawn-30");
    // The last argument is appended as it stands and brings its own leading space. When it is
    // empty, as for debug-200, the line ends with the kind and has no trailing space.
    road->OnMapEntityKindLoaded("spawn-30", "CombatEncounterMapEntity", " difficulty NORMAL level 1");
    road->OnMapEntityKindLoaded("debug-200", "MapDebugSpawnPoint", "");
    // The visuals line says frame 0 because this test has not ticked the runtime yet.
    EXPECT_EQ(AppLines(), (std::vector<std::string>{"map entity Visible EncounterSpawnProto spawn-30",
                                                    "map entity spawn-30 band NEAR",
                                                    "map entity spawn-30 visuals loaded at frame 0",
                                                    "map entity spawn-30 kind CombatEncounterMapEntity difficulty "
                                                    "NORMAL level 1",
                                                    "map entity debug-200 kind MapDebugSpawnPoint"}));
    m_runtime.Destroy(lines.Owner());
    // Being static, the pointer outlives this test's runtime, so it has to be null again once the
    // component is destroyed.
    EXPECT_EQ(Map::Entities::MapEntityBuilder::RoadObserver(), nullptr);
}

TEST_F(MapRoadLinesComponent, PrintsWhatTheDeviceSideEntitiesReport)
{
    // Declared ahead of the local entity manager, so that a system manager is installed from
    // before its construction until after its destruction.
    Core::Testing::RecordingSystems systems;
    const auto systemsSlot = Core::Singleton<Core::ISystemManager>::Temp(systems);
    Map::Entities::LocalMapEntityManager local;
    auto& lines = Attach();
    EXPECT_EQ(local.RoadObserver(), nullptr); // not installed yet
    const auto slot = Core::Singleton<Map::ILocalMapEntityManager>::Temp(local);
    // The component picks up the local manager on this tick. It is also the one tick of the test,
    // hence frame 1 in the poll line.
    m_runtime.Tick();
    ASSERT_EQ(local.RoadObserver(), &lines);

    // The reports are made by hand through the registered observer; the manager itself places,
    // polls and hides nothing here.
    local.RoadObserver()->OnLocalEntityPlaced("local-poi", "Poi", 51.5078, -0.1270, false);
    local.RoadObserver()->OnLocalMapPollSent();
    local.RoadObserver()->OnLocalEntityHidden("local-upgrades", Map::LocalEntityHiddenReason::Expired);
    EXPECT_EQ(AppLines(),
              (std::vector<std::string>{"local entity local-poi Poi at 51.50780, -0.12700 (static)",
                                        "local map poll at frame 1", "local entity local-upgrades hidden (expired)"}));
    m_runtime.Destroy(lines.Owner());
    EXPECT_EQ(local.RoadObserver(), nullptr);
}

TEST(MapRoadLinesSummary, CountsTheInstalledManagersTilesAndEntities)
{
    // With an empty slot there is no summary at all, which differs from a summary of zeros. This
    // relies on earlier tests having put the slot back.
    EXPECT_EQ(MapRoadLines::SummaryNow(), std::nullopt);
    FakeMapManager map;
    map.Counts = {.built = 9, .queued = 2, .deleted = 4};
    map.Entities = 6;
    const auto slot = Core::Singleton<Map::IMapManager>::Temp(map);
    // The result is an optional; the comparison holds only if it has a value and that value is
    // this text.
    EXPECT_EQ(MapRoadLines::SummaryNow(), "map tiles: 9 built, 2 queued, 4 deleted; 6 entities");
}

// Counts it is given and the observer it is handed.
class FakePoiSubscriptions final : public Map::IPoiSubscriptionManager
{
public:
    Map::PoiSubscriptionCounts Given;
    Map::IPoiSubscriptionRoadObserver* Observer = nullptr;
    // Drops both callbacks, so an answer reaches the road only when a test calls the observer
    // itself.
    void SubscribeToPoiImmediate(const std::string&, SuccessCallback, FailureCallback) override {}
    void SubscribeToPoiDeferred(const std::string&) override {}
    void UnsubscribeFromPoi(const std::string&) override {}
    [[nodiscard]] Map::PoiSubscriptionCounts Counts() const override { return Given; }
    // Keeps the pointer without owning it; null is what shows that the component has let go.
    void SetRoadObserver(Map::IPoiSubscriptionRoadObserver* observer) override { Observer = observer; }
};

// Subscribing and unsubscribing answers each print a line, whether they succeed or fail.
TEST_F(MapRoadLinesComponent, PrintsEveryPoiSubscriptionAnswerAndLetsTheSubscriptionsGoWhenDestroyed)
{
    FakePoiSubscriptions subscriptions;
    const auto slot = Core::Singleton<Map::IPoiSubscriptionManager>::Temp(subscriptions);
    auto& lines = Attach();
    ASSERT_EQ(subscriptions.Observer, &lines);
    subscriptions.Observer->OnPoiSubscriptionAnswered(
        "base-50", Protos::Websocket::POISubscribeOperation::POI_SUBSCRIBE, "SUCCESS");
    subscriptions.Observer->OnPoiSubscriptionAnswered("base-50",
                                                      Protos::Websocket::POISubscribeOperation::POI_UNSUBSCRIBE, "ERR");
    EXPECT_EQ(AppLines(),
              (std::vector<std::string>{"poi subscribe base-50 -> SUCCESS", "poi unsubscribe base-50 -> ERR"}));
    // The fake is local to the test and goes before the fixture's runtime does, so the component
    // is destroyed here, while the fake it must deregister from is still alive.
    m_runtime.Destroy(lines.Owner());
    EXPECT_EQ(subscriptions.Observer, nullptr);
}

TEST(MapRoadLinesSummary, CountsTheInstalledPoiSubscriptions)
{
    EXPECT_EQ(MapRoadLines::PoiSummaryNow(), std::nullopt);
    FakePoiSubscriptions subscriptions;
    // 6.26 seconds round to 6.3, and a single POI still reads "1 POIs", as the wording does not
    // change with the count.
    subscriptions.Given = {.sent = 3, .pois = 1, .unsent = 0, .gameSeconds = 6.26};
    const auto slot = Core::Singleton<Map::IPoiSubscriptionManager>::Temp(subscriptions);
    EXPECT_EQ(MapRoadLines::PoiSummaryNow(), "poi subscriptions: 3 sent for 1 POIs in 6.3 s");
}

} // namespace
} // namespace Ruvadi::App
