// The roads that walk the device. --walk-to frame by frame on a bare runtime: the walk to a point starts once landed
// at a walking pace and ends when the server side says it has arrived, or fails saying why. Then whole runs on the
// fake backend: a walk to a point reaches it at that pace, an unknown entity is refused naming those on the map, a
// far spawn is walked to and fought once in reach, and the breadcrumb session's walk east moves the reported
// location.

#include "app/ClientApp.h"
#include "app/tests/FreshDataDir.h"
#include "app/tests/RoadStepsStage.h"
#include "core/tests/LogCapture.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "plugin/fakegame/FakeMapWorld.h"
#include "roads/base/RoadSteps.h"
#include "roads/base/WalkingPace.h"
#include "roads/map/WalkToRoad.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Ruvadi::App
{
namespace
{

using Plugin::FakeGame::FakeMapWorld;

// What is not a point gives nullopt, and the same option also takes entity ids such as spawn-300,
// so the parser has to be strict about what it accepts.
TEST(WalkToRoad, ReadsAPointInPlainDegreesAndNothingElse)
{
    struct Case
    {
        const char* Text;
        std::optional<WalkToRoad::Point> Expected;
    };
    // The limits themselves are allowed (90 and -180) and anything past them is not (90.01,
    // 180.01). Forms that common number parsers take, such as 1e1, nan, +1 or a leading space, are
    // refused.
    for (const Case& row : {
             Case{"51.5084,-0.1278", WalkToRoad::Point{51.5084, -0.1278}},
             Case{"-33.9,151.2", WalkToRoad::Point{-33.9, 151.2}},
             Case{"90,-180", WalkToRoad::Point{90, -180}},
             Case{"0,.5", WalkToRoad::Point{0, 0.5}},
             Case{"90.01,0", std::nullopt},
             Case{"0,180.01", std::nullopt},
             Case{"spawn-300", std::nullopt},
             Case{"51.5", std::nullopt},
             Case{",0", std::nullopt},
             Case{"0,", std::nullopt},
             Case{"-,0", std::nullopt},
             Case{"--1,0", std::nullopt},
             Case{"+1,0", std::nullopt},
             Case{"1e1,0", std::nullopt},
             Case{"nan,0", std::nullopt},
             Case{" 1,0", std::nullopt},
             Case{"1,2,3", std::nullopt},
         })
    {
        SCOPED_TRACE(row.Text);
        const auto point = WalkToRoad::ParsePoint(row.Text);
        // This has to be an ASSERT: with a point parsed where none is expected, the lines below
        // would read an empty Expected.
        ASSERT_EQ(point.has_value(), row.Expected.has_value());
        if (point)
        {
            EXPECT_DOUBLE_EQ(point->LatitudeDeg, row.Expected->LatitudeDeg);
            EXPECT_DOUBLE_EQ(point->LongitudeDeg, row.Expected->LongitudeDeg);
        }
    }
}

// A frame time a double holds exactly, so that game seconds add up without rounding.
constexpr const char* kNorth = "51.5084,-0.1278"; // 111 m north of the start

// Drives the road on a bare runtime with a device made of three functions. The test plays the
// server side: it sets where the device is, whether a walk is accepted and when it is done, and
// reads from m_walks what the road asked for.
class WalkToSteps : public Testing::RoadStepsStage
{
protected:
    // The device the road is given: where it is, the walks it was asked for and whether the last has ended.
    WalkToRoad::Device RecordingDevice()
    {
        // The functions read the fixture's members when called, so a test can change an answer
        // between two frames.
        return {.Position = [this] { return m_here; },
                .WalkTo =
                    [this](double latitudeDeg, double longitudeDeg, double metresPerSecond, double stepEverySeconds)
                {
                    // The call is recorded before it is answered, so a refused walk is listed too.
                    m_walks.push_back({latitudeDeg, longitudeDeg, metresPerSecond, stepEverySeconds});
                    return m_walksAccepted;
                },
                .Done =
                    [this]
                {
                    return m_done;
                }};
    }
    void Attach(const char* place, WalkToRoad::Device device)
    {
        AppOptions options;
        options.WalkTo = place;
        WalkToRoad::Attach(m_runtime, options, std::move(device));
    }

    // Filled by position from the arguments of WalkTo, so the fields have to stay in that order.
    struct Walk
    {
        double LatitudeDeg;
        double LongitudeDeg;
        double MetresPerSecond;
        double StepEverySeconds;
    };
    std::optional<WalkToRoad::Point> m_here =
        WalkToRoad::Point{FakeMapWorld::kStartLatitudeDeg, FakeMapWorld::kStartLongitudeDeg};
    std::vector<Walk> m_walks;
    bool m_walksAccepted = true;
    bool m_done = true; // the fake's answer before any walk
};

TEST_F(WalkToSteps, AWalkToAPointStartsOnceLandedAtAWalkingPaceAndEndsWhenItHasArrived)
{
    Attach(kNorth, RecordingDevice());
    // Two seconds at 0.125 s a frame are 16 frames, which is why the walk below starts at frame
    // 17.
    Play(2);
    EXPECT_TRUE(Steps().AnyPending()) << "waits for the landing";
    EXPECT_TRUE(m_walks.empty());
    Steps().MarkLanded();
    Frame();
    ASSERT_EQ(m_walks.size(), 1u);
    EXPECT_DOUBLE_EQ(m_walks[0].LatitudeDeg, 51.5084);
    EXPECT_DOUBLE_EQ(m_walks[0].LongitudeDeg, -0.1278);
    EXPECT_DOUBLE_EQ(m_walks[0].MetresPerSecond, WalkingPace::kMetresPerSecond);
    EXPECT_DOUBLE_EQ(m_walks[0].StepEverySeconds, WalkingPace::kFixEverySeconds);
    EXPECT_EQ(m_capture.Containing("walk to 51.5084,-0.1278: 111 m at 1.4 m/s started at frame 17").size(), 1u);
    // Done still answered true in the frame that started the walk. From here the device is under
    // way, and the road has to wait for the next true.
    m_done = false;
    // 79.5 s are 636 frames, up to frame 653. The arrival is seen in frame 654, and 637 frames of
    // 0.125 s after the start are 79.625 s, printed as 79.6.
    Play(79.5);
    EXPECT_TRUE(Steps().AnyPending()) << "the walk goes on";
    m_done = true;
    Frame();
    EXPECT_FALSE(Steps().AnyPending());
    EXPECT_TRUE(Steps().Failures().empty());
    EXPECT_EQ(m_walks.size(), 1u) << "one walk";
    EXPECT_EQ(m_capture.Containing("walk to 51.5084,-0.1278: arrived at frame 654 after 79.6 s").size(), 1u);
}

TEST_F(WalkToSteps, AWalkThatCannotBeMadeOrDoesNotArriveFailsSayingWhy)
{
    struct Case
    {
        const char* Name;
        const char* Place;
        bool HasPosition;
        bool Accepted;
        double Frames; // after the landing
        std::string Reason;
    };
    // The walk of 111 m is due in ceil((111 / 1.4 + 2) / 0.125) frames; then its give-up.
    const double due = std::ceil((FakeMapWorld::DistanceM(FakeMapWorld::kStartLatitudeDeg,
                                                          FakeMapWorld::kStartLongitudeDeg, 51.5084, -0.1278) /
                                      WalkingPace::kMetresPerSecond +
                                  2 * WalkingPace::kFixEverySeconds) /
                                 kFrameSeconds) +
                       WalkToRoad::kGiveUpAfterFrames;
    // The first two rows differ in what is lacking, a position or the consent to walk, yet give
    // the same reason. The third is refused for its distance, 2516 m against a limit of 2000 m,
    // and the last one starts but never ends.
    for (const Case& row : {
             Case{"NoDevice", kNorth, false, true, 2, "walk to: no server side walks the device"},
             Case{"WalkRefused", kNorth, true, false, 2, "walk to: no server side walks the device"},
             Case{"TooFar", "51.53,-0.1278", true, true, 2,
                  "walk to: 51.53,-0.1278 is 2516 m away; a walk goes at most 2000 m"},
             Case{"NeverArrives", kNorth, true, true, due + 1,
                  "walk to: the walk to 51.5084,-0.1278 had not arrived " +
                      std::to_string(static_cast<std::int64_t>(due)) + " frames after it started"},
         })
    {
        SCOPED_TRACE(row.Name);
        // Each row gets a runtime of its own, so that the steps and failures of one do not show up
        // in the next; only the clock is shared.
        Engine::Runtime runtime(m_clock, Engine::AppInfo{}, Engine::DeviceInfo{});
        auto device = RecordingDevice();
        if (!row.HasPosition)
            device.Position = []
            {
                return std::optional<WalkToRoad::Point>();
            };
        m_walksAccepted = row.Accepted;
        // Without this the device would claim to have arrived, and the last row could not run into
        // its give-up.
        m_done = false;
        AppOptions options;
        options.WalkTo = row.Place;
        WalkToRoad::Attach(runtime, options, std::move(device));
        auto& steps = runtime.Extension<RoadSteps>();
        steps.MarkLanded();
        // Stops one frame short of the row's count, so that the check below sees the state just
        // before the last frame.
        for (int frame = 0; frame < static_cast<int>(row.Frames) - 1; ++frame)
        {
            m_clock->Advance(kFrameSeconds);
            runtime.Tick();
        }
        // The short rows have already failed in their first frame. The last row starts its walk in
        // frame 1 and is still pending after `due` frames; it gives up in the next one, `due`
        // frames after the start.
        EXPECT_TRUE(steps.AnyPending() == (row.Frames > 2)) << "fails no earlier than it should";
        m_clock->Advance(kFrameSeconds);
        runtime.Tick();
        EXPECT_FALSE(steps.AnyPending());
        // For the short rows this also shows that the further frame did not report the failure a
        // second time.
        ASSERT_EQ(steps.Failures().size(), 1u);
        EXPECT_EQ(steps.Failures()[0].Name + ": " + steps.Failures()[0].Reason, row.Reason);
    }
}

// Whole runs of the client on the fake backend.
class WalkRoads : public Testing::RoadTest
{
protected:
    WalkRoads() : RoadTest("ruvadi-walk-roads-") {}

    // The index of the first line at or after `from` that holds the text; lines.size() when none does.
    [[nodiscard]] static std::size_t Find(const std::vector<std::string>& lines, std::string_view text,
                                          std::size_t from = 0)
    {
        for (std::size_t i = from; i < lines.size(); ++i)
            if (lines[i].find(text) != std::string::npos)
                return i;
        return lines.size();
    }
    // The positions the player manager reported, in order.
    [[nodiscard]] static std::vector<WalkToRoad::Point> Reports(const std::vector<std::string>& lines)
    {
        // Used with regex_match, so the whole line has to be a report; a line with anything before
        // or after it is skipped.
        static const std::regex report(R"(I \[app\] location report (-?[0-9.]+), (-?[0-9.]+))");
        std::vector<WalkToRoad::Point> points;
        std::smatch match;
        for (const auto& line : lines)
            if (std::regex_match(line, match, report))
                points.push_back({std::stod(match[1].str()), std::stod(match[2].str())});
        return points;
    }
    // A distance has no direction, so tests that care which way the device went compare the
    // coordinates as well.
    [[nodiscard]] static double FromStartM(const WalkToRoad::Point& point)
    {
        return FakeMapWorld::DistanceM(FakeMapWorld::kStartLatitudeDeg, FakeMapWorld::kStartLongitudeDeg,
                                       point.LatitudeDeg, point.LongitudeDeg);
    }
};

TEST_F(WalkRoads, AWalkToAPointReachesItAtAWalkingPace)
{
    // 28 m north, 20 s on foot; the run plays on past the arrival so that the location is reported there.
    const auto target = FakeMapWorld::Offset(FakeMapWorld::kStartLatitudeDeg, FakeMapWorld::kStartLongitudeDeg, 28, 0);
    const std::string place = "51.5076518,-0.1278";
    // The option takes text, so the target is written out above; this ties that text to the point
    // 28 m north and fails if the start is moved.
    ASSERT_NEAR(target.LatitudeDeg, 51.5076518, 1e-6);
    auto options = Options("guest");
    options.WalkTo = place;
    // Leaves time after a walk of about 20 s for the landing and for a report, one every 5 s, from
    // the point itself.
    options.PlaySeconds = 35;
    const auto run = Testing::RunCapturingLines(options);
    ASSERT_EQ(run.Exit, 0) << run.Lines.back();
    const auto started = Find(run.Lines, "walk to " + place + ": 28 m at 1.4 m/s started at frame ");
    ASSERT_LT(started, run.Lines.size());
    // Searched from the start line on, so an arrival printed before the walk began would not
    // count.
    const auto arrived = Find(run.Lines, "walk to " + place + ": arrived at frame ", started);
    ASSERT_LT(arrived, run.Lines.size());
    static const std::regex after(R"(.* after ([0-9.]+) s)");
    std::smatch match;
    ASSERT_TRUE(std::regex_match(run.Lines[arrived], match, after)) << run.Lines[arrived];
    const double seconds = std::stod(match[1].str());
    // 28 m / 1.4 m/s = 20 s is the least a walk at that pace can take.
    EXPECT_GE(seconds, 20.0) << "no faster than 1.4 m/s";
    EXPECT_LE(seconds, 22.5) << "a fix a second, its clock from the next frame";

    const auto reports = Reports(run.Lines);
    ASSERT_GE(reports.size(), 5u);
    EXPECT_NEAR(reports.back().LatitudeDeg, 51.5076518, 1e-9) << "ends on the point";
    EXPECT_DOUBLE_EQ(reports.back().LongitudeDeg, -0.1278);
    // A report every 5 s: 7 m apart while walking (a fix a second: within one fix's 1.4 m).
    int walking = 0;
    for (std::size_t i = 1; i < reports.size(); ++i)
    {
        const double step = FromStartM(reports[i]) - FromStartM(reports[i - 1]);
        EXPECT_GE(step, -1e-6) << "report " << i << " goes back";
        // Leaves out pairs where the device stood still, before the walk or after it, and the pair
        // that ends on the point, where the last stretch may be shorter than a full interval.
        if (step > 0.5 && FromStartM(reports[i]) < 27.9)
        {
            ++walking;
            // 5 s * 1.4 m/s = 7 m, give or take 1.4 m, so from 5.6 m to 8.4 m.
            EXPECT_NEAR(step, 5 * WalkingPace::kMetresPerSecond, WalkingPace::kMetresPerSecond) << "report " << i;
        }
    }
    // Without this the spacing check would pass even if no pair had got through the condition
    // above.
    EXPECT_GE(walking, 2) << "reports while walking";
}

TEST_F(WalkRoads, AnUnknownEntityIsRefusedNamingTheEntitiesOnTheMap)
{
    auto options = Options("guest");
    options.WalkTo = "spawn-999";
    const auto run = Testing::RunCapturingLines(options);
    EXPECT_EQ(run.Exit, 1);
    ASSERT_FALSE(run.Lines.empty());
    const std::string prefix = "E [app] step walk to failed: no map entity spawn-999 on the map; known map entities: ";
    // The refusal has to be the last line of the run, and the entity names are what follows the
    // prefix.
    ASSERT_EQ(run.Lines.back().rfind(prefix, 0), 0u) << run.Lines.back();
    const auto shown = run.Lines.back().substr(prefix.size());
    // Sorted, as every refusal lists its names.
    for (const char* id : {"base-50, ", "spawn-120, ", ", spawn-30 and spawn-300"})
        EXPECT_NE(shown.find(id), std::string::npos) << id << " in " << shown;
    // With the colon this matches the lines a walk prints and not the refusal, which names the
    // entity differently. Find returns the number of lines when there is no match.
    EXPECT_EQ(Find(run.Lines, "walk to spawn-999: "), run.Lines.size()) << "no walk";
}

TEST_F(WalkRoads, AFarSpawnIsWalkedToAndFoughtOnceInReach)
{
    auto options = Options("guest");
    options.WalkTo = "spawn-300";
    // Both steps name the same spawn: one brings the device to it, the other taps it, and the tap
    // has to hold back until the walk has come near enough.
    options.TapMapEntity = "spawn-300";
    const auto run = Testing::RunCapturingLines(options);
    ASSERT_EQ(run.Exit, 0) << run.Lines.back();
    std::size_t at = 0;
    for (const char* line : {"walk to spawn-300: 300 m at 1.4 m/s started at frame ", "map entity spawn-300 band NEAR",
                             "map tap spawn-300 at", "encounter spawn-300: RefEncoCombat started",
                             "resolve combat spawn-300: ", "walk to spawn-300: arrived"})
    {
        // Each search begins at the line found last, so the texts have to appear in this order.
        // The arrival comes after the fight, as the spawn is in reach before the walk is over.
        at = Find(run.Lines, line, at);
        ASSERT_LT(at, run.Lines.size()) << "no '" << line << "' in its place";
    }
    // The loop would overlook a tap made too early if another followed later. Comparing the first
    // tap with the first NEAR line rules that out.
    EXPECT_GT(Find(run.Lines, "map tap spawn-300 at"), Find(run.Lines, "map entity spawn-300 band NEAR"))
        << "the tap waits until the spawn is in reach";
    // The index is valid because the loop has already found this line.
    EXPECT_NE(run.Lines[Find(run.Lines, "resolve combat spawn-300: ")].find("-> SUCCESS"), std::string::npos);
}

TEST_F(WalkRoads, TheBreadcrumbWalkEastMovesTheReportedLocation)
{
    auto options = Options("guest");
    options.BreadcrumbSeconds = 20;
    const auto run = Testing::RunCapturingLines(options);
    ASSERT_EQ(run.Exit, 0) << run.Lines.back();
    const auto reports = Reports(run.Lines);
    ASSERT_GE(reports.size(), 3u);
    double east = 0;
    for (std::size_t i = 1; i < reports.size(); ++i)
    {
        // The walk is due east, so the latitude stays put; a millionth of a degree is about 0.1 m.
        EXPECT_NEAR(reports[i].LatitudeDeg, FakeMapWorld::kStartLatitudeDeg, 1e-6) << "report " << i;
        // Equal longitudes are allowed, for reports made while the device stands still.
        EXPECT_GE(reports[i].LongitudeDeg, reports[i - 1].LongitudeDeg) << "report " << i << " goes west";
        // Overwritten in each round, so after the loop it holds the last report's distance, which
        // is the farthest since no report goes west.
        east = FromStartM(reports[i]);
    }
    EXPECT_GT(east, 5.0) << "the reports move east";
    // 20 s * 1.4 m/s = 28 m is the farthest the session can get, with a little room for rounding.
    EXPECT_LE(east, 20 * WalkingPace::kMetresPerSecond + 1e-6) << "at a walking pace for the session's seconds";
}

} // namespace
} // namespace Ruvadi::App
