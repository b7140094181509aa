// The drive scenario on the app's road, frame by frame on a bare runtime: 10 s after the landing the server side
// drives the device at 20 m/s, a step of the frame's length, while the compass turns 90° over 10 s; the run holds
// until the drive has ended. And the speed check's lines on the road.

#include "roads/map/DriveRoad.h"

#include "app/tests/RoadStepsStage.h"
#include "core/IUpdateManager.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/tests/LogCapture.h"
#include "engine/Compass.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/RoutineHost.h"
#include "engine/Runtime.h"
#include "map/avatar/SpeedManager.h"
#include "platform/MapMath.h"
#include "platform/mirrin/ViewPoint.h"
#include "roads/base/RoadSteps.h"
#include "roads/map/SpeedRoadLines.h"
#include "ui/framework/api/EvtScreenOpened.h"
#include "ui/screens/api/PromptEvents.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::App
{
namespace
{

class DriveRoadTest : public Testing::RoadStepsStage
{
protected:
    // Called by the test, not by a constructor, so that a test can set up the runtime first or
    // attach the road with other functions. The three functions stand for the server side and keep
    // a pointer to the fixture: Start and Heading record what they are given, and Done answers
    // from m_driveDone.
    void Attach()
    {
        AppOptions options;
        options.Scenario = std::string(DriveRoad::kScenario);
        DriveRoad::Attach(m_runtime, options,
                          {.Start =
                               [this](double north, double step, double every)
                           {
                               m_drives.push_back({north, step, every});
                               m_driveDone = false; // as the fake's walk is under way at once
                           },
                           .Done = [this] { return m_driveDone; },
                           .Heading =
                               [this](double heading, double)
                           {
                               m_headings.push_back(heading);
                           }});
    }

    std::vector<std::array<double, 3>> m_drives;
    std::vector<double> m_headings;
    // True before any drive, so Start has to clear it; otherwise the step would take the drive as
    // ended the moment it began. The test sets it again to let the step finish.
    bool m_driveDone = true;
};

TEST_F(DriveRoadTest, DrivesTenSecondsAfterTheLandingTurningTheCompassAndWaitsForTheDrive)
{
    m_runtime.Extension<Engine::Compass>().SetEnabled(true);
    Attach();
    // These 3 s before the landing must not count towards the 10 s: after 9.9 s more there is
    // still no drive.
    Play(3);
    EXPECT_TRUE(Steps().AnyPending()) << "waits for the landing";
    Steps().MarkLanded();
    Play(9.9);
    EXPECT_TRUE(m_drives.empty()) << "drives only after 10 s of play";
    // Brings the play after the landing to about 10.15 s, just past the wait.
    Play(0.25);
    // 20 m each second, as a car's receiver reports.
    ASSERT_EQ(m_drives, (std::vector<std::array<double, 3>>{{1200.0, 20.0, 1.0}}));

    Play(5);
    ASSERT_FALSE(m_headings.empty());
    // 5 s of the 10 s turn give 90 × 5 / 10 = 45°. A frame of 0.125 s turns 1.125°, so the
    // tolerance allows for a little more than one frame.
    EXPECT_NEAR(m_headings.back(), 45.0, 1.5) << "half way through the turn";
    EXPECT_NEAR(m_runtime.Extension<Engine::Compass>().TrueHeading(), m_headings.back(), 1e-9)
        << "the engine's compass, which the game reads, turns with it";
    Play(10);
    // The turn is over by now and its last heading is exactly 90, with no overshoot from the final
    // frame.
    EXPECT_DOUBLE_EQ(m_headings.back(), 90.0);
    EXPECT_TRUE(Steps().AnyPending()) << "the drive goes on";
    m_driveDone = true;
    // One frame is enough for the step to ask Done and finish.
    Frame();
    EXPECT_FALSE(Steps().AnyPending());
    EXPECT_TRUE(Steps().Failures().empty());
    EXPECT_EQ(m_capture.Containing("drive: 1200 m north at 20 m/s started at frame ").size(), 1u);
    EXPECT_EQ(m_capture.Containing("drive: ended at frame ").size(), 1u);
}

TEST_F(DriveRoadTest, FailsWithoutAServerSideThatMovesTheDevice)
{
    AppOptions options;
    options.Scenario = std::string(DriveRoad::kScenario);
    // The empty set of functions leaves Start unset. The step has to report that as a failure with
    // a reason, not call it.
    DriveRoad::Attach(m_runtime, options, {});
    Steps().MarkLanded();
    Play(10.5);
    ASSERT_EQ(Steps().Failures().size(), 1u);
    EXPECT_EQ(Steps().Failures()[0].Reason, "no server side moves the device");
}

TEST_F(DriveRoadTest, OtherScenariosHaveNoDrive)
{
    AppOptions options;
    options.Scenario = "recentre";
    DriveRoad::Attach(m_runtime, options, {});
    // Checked without a landing or a frame: for another scenario no step is added in the first
    // place.
    EXPECT_FALSE(Steps().AnyPending());
}

TEST(SpeedRoadLines, WritesTheWallClockAsDateAndTime)
{
    EXPECT_EQ(SpeedRoadLines::WallClock(0), "1970-01-01 00:00:00");
    // 1'700'000'000 s is 22:13:20 on that day, and 420 s more make 22:20:20. The 999 ms are cut
    // off, not rounded up.
    EXPECT_EQ(SpeedRoadLines::WallClock(1'700'000'420'999), "2023-11-14 22:20:20");
}

// The frame loop's stand-in: the speed check samples on its host object.
class HostLoop final : public Core::IUpdateManager
{
public:
    explicit HostLoop(Engine::Runtime& runtime)
        : m_host(runtime.CreateObject("[UpdateManager]").AddComponent<Engine::RoutineHost>())
    {
    }
    // Registered functions are dropped: only the host object matters here, and the test drives the
    // frames itself.
    void Add(Core::UpdateFunc /*f*/) override {}
    void Remove(Core::UpdateFunc /*f*/) override {}
    Engine::Component& GetMonoBehavior() override { return m_host; }

private:
    // The runtime owns the component; this reference is good only while the runtime and its object
    // live.
    Engine::Component& m_host;
};

TEST_F(DriveRoadTest, SpeedLinesSayWhenTheWarningShowsAndUntilWhenItStaysQuiet)
{
    HostLoop loop(m_runtime);
    // Both slot holders are kept in variables because the replacement lasts as long as they do.
    const auto loopSlot = Core::Singleton<Core::IUpdateManager>::Temp(loop);
    const auto slot = Core::Singleton<Map::Avatar::SpeedManager>::Temp(std::make_shared<Map::Avatar::SpeedManager>());
    SpeedRoadLines::Attach(m_runtime);
    Core::StaticCh<UI::Framework::EvtScreenOpened>::Send({"map"});
    Corvane::Platform::LatLng at{51.5, -0.12};
    for (int frame = 0; frame < 40; ++frame) // 5 s at 30 m/s
    {
        // 30 m/s × 0.125 s = 3.75 m north per frame, 150 m over the 40 frames.
        at = Corvane::Platform::MapMath::OffsetLocationByMeters(at, 30.0 * kFrameSeconds, 0.0);
        Corvane::Platform::Mirrin::Location fix;
        fix.LatitudeDeg = at.Latitude;
        fix.LongitudeDeg = at.Longitude;
        Core::StaticCh<Corvane::Platform::Mirrin::Location>::Set(fix);
        Frame();
    }
    // One line although the speed stays high for the rest of the 5 s. The cooldown has no line
    // yet, because the prompt is still open.
    EXPECT_EQ(m_capture.Containing("speed warning shown").size(), 1u);
    EXPECT_TRUE(m_capture.Containing("speed warning cooldown").empty());

    Core::StaticCh<UI::Screens::EvtClosePrompt>::Send({});
    // The expected end is worked out from the manager's own timestamp plus 7 minutes (420 000 ms),
    // so the test does not depend on when it runs.
    const std::int64_t closedAt = Core::Singleton<Map::Avatar::SpeedManager>::Require().ShownDrivingWarningTimestamp();
    Frame();
    Frame();
    EXPECT_EQ(
        m_capture.Containing("speed warning cooldown until " + SpeedRoadLines::WallClock(closedAt + 7 * 60 * 1000))
            .size(),
        1u);
    // The channel is static and would hand the last fix to tests that run later in this process.
    Core::StaticCh<Corvane::Platform::Mirrin::Location>::Clear();
}

} // namespace
} // namespace Ruvadi::App
