// The map's steps on the app's road, frame by frame on a bare runtime: the recentre scenario starts the server
// side's walk 10 s after the landing and holds the run until the walk has ended and no tile is queued (or fails
// saying why), --play-seconds holds it for its game seconds after the landing, and the top view follows the fix,
// shows the map while it looks and holds the run until the map's tiles are built.

#include "app/ClientApp.h"
#include "app/tests/FakeMapManager.h"
#include "app/tests/RoadStepsStage.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/tests/LogCapture.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "platform/mirrin/ViewPoint.h"
#include "roads/base/RoadSteps.h"
#include "roads/map/MapTopView.h"
#include "roads/map/MapViewRoad.h"
#include "roads/map/PlaySecondsRoad.h"
#include "roads/map/RecentreRoad.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::App
{
namespace
{

// A frame time a double holds exactly, so that game seconds add up without rounding.

class MapSteps : public Testing::RoadStepsStage
{
protected:
    // The walk the road is given: what it was asked to do, and whether it has ended.
    RecentreRoad::Walk RecordingWalk()
    {
        // Both callables reach the fixture through this, so a test can change m_walkDone after
        // attaching and the road sees the new answer the next time it asks. They must not be
        // called once the fixture is gone.
        return {.Start = [this](double north, double step) { m_walks.emplace_back(north, step); },
                .Done =
                    [this]
                {
                    return m_walkDone;
                }};
    }
    // Attaches the road under its own scenario name, since Attach does nothing for another one.
    // The walk is a parameter so that a test can pass an empty one, with neither Start nor Done
    // set.
    void AttachRecentre(RecentreRoad::Walk walk)
    {
        AppOptions options;
        options.Scenario = std::string(RecentreRoad::kScenario);
        RecentreRoad::Attach(m_runtime, options, std::move(walk));
    }

    // Takes the map manager's place once a test puts it into the singleton with Temp; until then
    // the road does not see it. Tests set its Counts by hand to play the tile queue.
    Testing::FakeMapManager m_map;
    // One entry for each call of Start: metres north, then the step. The size shows whether a walk
    // was started twice.
    std::vector<std::pair<double, double>> m_walks;
    bool m_walkDone = true; // the fake's answer before any walk
};

// Covers the whole good path. The two end conditions, walk ended and queue empty, are released one
// after the other, so that a road which checks just one of them ends too early and fails here.
TEST_F(MapSteps, RecentreWalksTenSecondsAfterTheLandingAndWaitsForTheWalkAndTheTiles)
{
    // The guard has to be kept in a named variable: it holds the fake in the singleton until the
    // end of the scope.
    const auto slot = Core::Singleton<Map::IMapManager>::Temp(m_map);
    AttachRecentre(RecordingWalk());
    Play(5);
    EXPECT_TRUE(Steps().AnyPending()) << "waits for the landing";
    Steps().MarkLanded();
    // The 5 s played before the landing must not count. By now 14.8 s have passed, but 9.8 s since
    // the landing, so no walk is due; the next 0.3 s bring it to 10.1 s.
    Play(9.8);
    EXPECT_TRUE(m_walks.empty()) << "walks only after 10 s of play";
    Play(0.3);
    ASSERT_EQ(m_walks, (std::vector<std::pair<double, double>>{{1100.0, 10.0}}));
    m_walkDone = false;

    // Tiles are queued while the walk still runs, so that when m_walkDone turns true the queue
    // alone keeps the step pending.
    m_map.Counts.queued = 3;
    Play(2);
    EXPECT_TRUE(Steps().AnyPending()) << "the walk goes on";
    m_walkDone = true;
    Frame();
    EXPECT_TRUE(Steps().AnyPending()) << "tiles are still queued";
    m_map.Counts.queued = 0;
    Frame();
    EXPECT_FALSE(Steps().AnyPending());
    EXPECT_TRUE(Steps().Failures().empty());
    EXPECT_EQ(m_walks.size(), 1u) << "one walk";
    EXPECT_EQ(m_capture.Containing("recentre: walk of 1100 m north started at frame ").size(), 1u);
    EXPECT_EQ(m_capture.Containing("recentre: walk ended, no tile queued at frame ").size(), 1u);
}

// Holds both end conditions open and counts frames up to the limit, to pin the exact frame at
// which the road gives up.
TEST_F(MapSteps, RecentreFailsWhenTheWalkAndItsTilesAreNotThroughInTime)
{
    const auto slot = Core::Singleton<Map::IMapManager>::Temp(m_map);
    AttachRecentre(RecordingWalk());
    Play(1);
    Steps().MarkLanded();
    Play(10);
    ASSERT_EQ(m_walks.size(), 1u);
    m_walkDone = false;
    m_map.Counts.queued = 2;
    // Starts at 1 and so runs one frame short of the limit: 899 frames with a limit of 900. The
    // step must still be pending then, and the single Frame() after the loop tips it over.
    for (std::int64_t frame = 1; frame < RecentreRoad::kGiveUpAfterFrames; ++frame)
        Frame();
    EXPECT_TRUE(Steps().AnyPending());
    Frame();
    EXPECT_FALSE(Steps().AnyPending());
    EXPECT_EQ(FailureReasons(),
              (std::vector<std::string>{"recentre: after 900 frames the walk has not ended and 2 tiles are queued"}));
}

// The two things the road depends on are taken away in turn. Each lack must end the step with a
// failure of its own, as a step left pending would hold the run.
TEST_F(MapSteps, RecentreFailsWithoutAWalkOrAMap)
{
    {
        // The inner block ends the guard, so the second half of the test runs with no map manager
        // in the singleton.
        const auto slot = Core::Singleton<Map::IMapManager>::Temp(m_map);
        AttachRecentre({});
        Steps().MarkLanded();
        Play(10.1);
        EXPECT_FALSE(Steps().AnyPending());
    }
    EXPECT_EQ(FailureReasons(), (std::vector<std::string>{"recentre: no server side walks the device"}));

    // A second runtime has its own RoadSteps, so its failures do not mix with the one already
    // recorded on the stage. It shares the stage's clock, which is why the loop below advances
    // m_clock itself.
    Engine::Runtime other(m_clock, Engine::AppInfo{}, Engine::DeviceInfo{});
    AppOptions options;
    options.Scenario = std::string(RecentreRoad::kScenario);
    RecentreRoad::Attach(other, options, RecordingWalk());
    other.Extension<RoadSteps>().MarkLanded();
    // 102 frames of 0.125 s are 12.75 s, well past the 10 s wait after the landing.
    for (int frame = 0; frame < 102; ++frame)
    {
        m_clock->Advance(kFrameSeconds);
        other.Tick();
    }
    EXPECT_TRUE(m_walks.empty()) << "no walk without a map to re-centre";
    ASSERT_EQ(other.Extension<RoadSteps>().Failures().size(), 1u);
    EXPECT_EQ(other.Extension<RoadSteps>().Failures()[0].Reason, "no map manager");
}

// Attach checks the scenario itself, so a caller may call it for any options. With another
// scenario it must leave neither an object nor a pending step behind.
TEST_F(MapSteps, RecentreIsOnlyTheScenariosStep)
{
    AppOptions options;
    options.Scenario = "toast";
    RecentreRoad::Attach(m_runtime, options, RecordingWalk());
    EXPECT_EQ(m_runtime.Find("[recentre-road]"), nullptr);
    EXPECT_FALSE(Steps().AnyPending());
}

TEST_F(MapSteps, PlaySecondsHoldsTheRunForItsSecondsAfterTheLanding)
{
    AppOptions options;
    options.PlaySeconds = 2.5;
    PlaySecondsRoad::Attach(m_runtime, options);
    Play(4);
    EXPECT_TRUE(Steps().AnyPending()) << "the seconds count from the landing";
    Steps().MarkLanded();
    // 2.375 s are 19 frames, one short of the 20 that make 2.5 s, so the next Frame() is the one
    // that ends the step.
    Play(2.375);
    EXPECT_TRUE(Steps().AnyPending());
    Frame();
    EXPECT_FALSE(Steps().AnyPending());
    // The logged frame counts from the start of the run, not from the landing: 32 frames for the
    // first 4 s, then 19, then 1, which makes 52.
    EXPECT_EQ(m_capture.Containing("play seconds: 2.5 s after the landing at frame 52").size(), 1u);
}

// Default options carry no play seconds, and Attach must then add no step to wait for.
TEST_F(MapSteps, WithoutPlaySecondsNoStep)
{
    PlaySecondsRoad::Attach(m_runtime, AppOptions{});
    EXPECT_EQ(m_runtime.Find("[play-seconds-road]"), nullptr);
    EXPECT_FALSE(Steps().AnyPending());
}

// A run's budget grows by the frames of the steps that play on after the landing; --frames is the budget as given.
TEST(MapStepFrames, TheRunsBudgetGrowsByTheStepsFrames)
{
    struct Case
    {
        const char* Name;
        std::string Scenario;
        std::optional<double> PlaySeconds;
        std::optional<std::int64_t> Frames;
        std::int64_t Budget;
    };
    constexpr std::int64_t kBase = ClientApp::kFrameBudget;
    constexpr std::int64_t kRecentre = 80 + RecentreRoad::kGiveUpAfterFrames; // 10 s at 0.125 s a frame, and the walk's
    // At 0.125 s a frame, 20 s add 160 frames. With both options the two amounts are summed,
    // although both start counting at the landing. In the last row the given 300 frames stand as
    // they are and nothing is added.
    for (const Case& c : {Case{"Plain", "", std::nullopt, std::nullopt, kBase},
                          Case{"Recentre", "recentre", std::nullopt, std::nullopt, kBase + kRecentre},
                          Case{"PlaySeconds", "", 20.0, std::nullopt, kBase + 160},
                          Case{"Both", "recentre", 20.0, std::nullopt, kBase + kRecentre + 160},
                          Case{"FramesGiven", "recentre", 20.0, 300, 300}})
    {
        SCOPED_TRACE(c.Name);
        AppOptions options;
        // The budget turns seconds into frames with this value, so the expected numbers hold for
        // this frame time alone.
        options.FrameSeconds = Testing::RoadStepsStage::kFrameSeconds;
        options.Scenario = c.Scenario;
        options.PlaySeconds = c.PlaySeconds;
        options.Frames = c.Frames;
        EXPECT_EQ(ClientApp::FrameBudget(options), c.Budget);
    }
}

TEST(MapStepFrames, TheStepsAddTheirFramesAtTheFrameTime)
{
    EXPECT_EQ(PlaySecondsRoad::ExtraFrames(20, 0.125), 160);
    // 1 / 0.3 is 3.33 frames, rounded up to 4: rounding down would end the budget before the
    // second is over.
    EXPECT_EQ(PlaySecondsRoad::ExtraFrames(1, 0.3), 4) << "a part frame counts whole";
    // 3600 s at 0.001 s would be 3,600,000 frames; the cap holds the budget down.
    EXPECT_EQ(PlaySecondsRoad::ExtraFrames(3600, 0.001), PlaySecondsRoad::kMaxExtraFrames);
    EXPECT_EQ(RecentreRoad::ExtraFrames(0.125), 80 + RecentreRoad::kGiveUpAfterFrames);
}

using Corvane::Platform::Mirrin::Location;

class MapTopViewRoad : public MapSteps
{
protected:
    // The location channel is static and outlives a test, so it is cleared before and after each
    // one. A fix left behind would move the camera of the next test.
    MapTopViewRoad()
    {
        Core::StaticCh<Location>::Clear();
        // A metre east per thousandth of a degree of longitude and north per thousandth of latitude: enough to see
        // the camera follow.
        m_map.World2SceneOf = [](const Location& loc)
        {
            // Latitude goes to z and longitude to x, with y as the height. The fix 0.002, -0.003
            // thus lands at x = -3, z = 2.
            return Engine::Vector3{static_cast<float>(loc.LongitudeDeg * 1000), 0,
                                   static_cast<float>(loc.LatitudeDeg * 1000)};
        };
    }
    ~MapTopViewRoad() override { Core::StaticCh<Location>::Clear(); }

    // Attaches the view and finds its camera as the runtime's main one. The reference is good
    // until the camera's object is destroyed.
    Engine::Camera& AttachTop()
    {
        AppOptions options;
        options.MapView = "top";
        MapViewRoad::Attach(m_runtime, options);
        Engine::Camera* camera = Engine::Camera::Main(m_runtime);
        EXPECT_NE(camera, nullptr);
        return *camera;
    }
    static Location Fix(double lat, double lng)
    {
        Location fix;
        fix.LatitudeDeg = lat;
        fix.LongitudeDeg = lng;
        return fix;
    }
};

// MapVisible and EntitiesVisible are counts, not flags. The view must raise each once, however
// many frames it runs, and give it back when its camera goes; otherwise the map would stay shown
// with no one looking.
TEST_F(MapTopViewRoad, LooksStraightDownOnTheFixAndShowsTheMapWhileItLooks)
{
    const auto slot = Core::Singleton<Map::IMapManager>::Temp(m_map);
    Engine::Camera& camera = AttachTop();
    EXPECT_TRUE(camera.Orthographic);
    // No fix has been set yet: the map must be shown without waiting for one.
    Frame();
    EXPECT_EQ(m_map.MapVisible(), 1);
    EXPECT_EQ(m_map.EntitiesVisible(), 1);

    Core::StaticCh<Location>::Set(Fix(0.002, -0.003));
    Frame();
    Frame();
    const Engine::Vector3 at = camera.Owner().GetTransform().LocalPosition;
    EXPECT_FLOAT_EQ(at.x, -3.0F);
    EXPECT_FLOAT_EQ(at.y, MapTopView::kHeightM);
    EXPECT_FLOAT_EQ(at.z, 2.0F);
    EXPECT_EQ(m_map.MapVisible(), 1) << "counted once";

    // The counts are checked with no frame in between, so the view has to release the map during
    // Destroy itself.
    m_runtime.Destroy(camera.Owner());
    EXPECT_EQ(m_map.MapVisible(), 0);
    EXPECT_EQ(m_map.EntitiesVisible(), 0);
}

// An empty queue is not enough to end the step. Right after the landing nothing is built and
// nothing is queued, which must read as not begun; the step ends with tiles built and none queued.
TEST_F(MapTopViewRoad, HoldsTheRunUntilTheMapsTilesAreBuilt)
{
    const auto slot = Core::Singleton<Map::IMapManager>::Temp(m_map);
    (void)AttachTop();
    Play(1);
    EXPECT_TRUE(Steps().AnyPending()) << "waits for the landing";
    Steps().MarkLanded();
    Frame();
    EXPECT_TRUE(Steps().AnyPending()) << "no tile yet";
    m_map.Counts = {.built = 4, .queued = 5, .deleted = 0};
    Frame();
    EXPECT_TRUE(Steps().AnyPending()) << "tiles still queued";
    m_map.Counts = {.built = 9, .queued = 0, .deleted = 0};
    Frame();
    EXPECT_FALSE(Steps().AnyPending());
    EXPECT_TRUE(Steps().Failures().empty());
    EXPECT_EQ(m_capture.Containing("map view top: 9 tiles built at frame ").size(), 1u);
}

// Each row has its own runtime, so exactly one failure is expected in each. The first two can be
// told from the state of the map, while the third has to use up its frames.
TEST_F(MapTopViewRoad, FailsWhenThereIsNoMapToShow)
{
    struct Case
    {
        const char* Name;
        bool Installed;
        bool KitFailed;
        bool TilesStuck;
        const char* Reason;
    };
    for (const Case& c :
         {Case{"NoManager", false, false, false, "no map manager"},
          Case{"KitFailed", true, true, false, "the maps kit did not start: the view shows no map"},
          Case{"TilesNeverThrough", true, false, true, "900 frames after the landing 2 tiles are built and 7 queued"}})
    {
        SCOPED_TRACE(c.Name);
        Engine::Runtime runtime(m_clock, Engine::AppInfo{}, Engine::DeviceInfo{});
        Testing::FakeMapManager map;
        map.KitHasFailed = c.KitFailed;
        if (c.TilesStuck)
            map.Counts = {.built = 2, .queued = 7, .deleted = 0};
        // Starts empty so that the first row runs with no manager. It is declared after map and is
        // therefore destroyed first, so the singleton lets go of the fake before the fake is gone.
        Core::Singleton<Map::IMapManager>::Restore slot;
        if (c.Installed)
            slot = Core::Singleton<Map::IMapManager>::Temp(map);
        AppOptions options;
        options.MapView = "top";
        MapViewRoad::Attach(runtime, options);
        auto& steps = runtime.Extension<RoadSteps>();
        steps.MarkLanded();
        // Stops as soon as the step has ended. The bound allows one frame more than the limit, and
        // a step still pending after that fails the check below instead of looping on.
        for (std::int64_t frame = 0; frame <= MapViewRoad::kGiveUpAfterFrames && steps.AnyPending(); ++frame)
        {
            m_clock->Advance(kFrameSeconds);
            runtime.Tick();
        }
        EXPECT_FALSE(steps.AnyPending());
        ASSERT_EQ(steps.Failures().size(), 1u);
        EXPECT_EQ(steps.Failures()[0].Reason, c.Reason);
    }
}

// The stand-in map screen's colour stands where the map is drawn, and its light name over it: the view clears both,
// and nothing else.
struct StandInScreen
{
    // The pointers do not own anything: the objects belong to the runtime that made them.
    Engine::GameObject* Backdrop;
    Engine::GameObject* Footer;
    Engine::GameObject* Title;
};

// No map manager is installed and no landing is marked, so the clearing must depend on neither.
TEST_F(MapTopViewRoad, ClearsTheStandInMapScreensBackdropAndTitleOnly)
{
    // Builds canvas > Backdrop, Footer and Content > Title. The title sits one level deeper than
    // the other two, so a look at the canvas's direct children would miss it.
    const auto makeScreen = [this](const char* canvasName)
    {
        Engine::GameObject& canvas = m_runtime.CreateObject(canvasName);
        const auto child = [this](const char* name, Engine::GameObject& parent) -> Engine::GameObject&
        {
            Engine::GameObject& made = m_runtime.CreateObject(name);
            (void)made.GetTransform().SetParent(&parent.GetTransform());
            return made;
        };
        Engine::GameObject& backdrop = child("Backdrop", canvas);
        Engine::GameObject& footer = child("Footer", canvas);
        Engine::GameObject& title = child("Title", child("Content", canvas));
        return StandInScreen{&backdrop, &footer, &title};
    };
    const auto map = makeScreen("MapCanvas");
    // Has the same child names as the map screen, so the canvas name is all that tells them apart.
    // A search for "Backdrop" or "Title" across the whole scene would clear this one as well.
    const auto store = makeScreen("StoreCanvas");
    (void)AttachTop();
    Frame();
    EXPECT_FALSE(map.Backdrop->ActiveSelf());
    EXPECT_FALSE(map.Title->ActiveSelf());
    EXPECT_TRUE(map.Footer->ActiveSelf());
    EXPECT_TRUE(store.Backdrop->ActiveSelf());
    EXPECT_TRUE(store.Title->ActiveSelf());
    EXPECT_TRUE(store.Footer->ActiveSelf());
    // A map screen loaded again later is cleared too.
    const auto again = makeScreen("MapCanvas");
    // The first MapCanvas still exists, already cleared. The view must therefore keep looking
    // after its first success, and must not stop at the first canvas of that name.
    Frame();
    EXPECT_FALSE(again.Backdrop->ActiveSelf());
    EXPECT_FALSE(again.Title->ActiveSelf());
}

// Without a map view in the options, Attach leaves the runtime with no main camera and with no
// step that could hold the run.
TEST_F(MapTopViewRoad, OnlyTheOptionMakesTheCamera)
{
    MapViewRoad::Attach(m_runtime, AppOptions{});
    EXPECT_EQ(Engine::Camera::Main(m_runtime), nullptr);
    EXPECT_FALSE(Steps().AnyPending());
}

} // namespace
} // namespace Ruvadi::App
