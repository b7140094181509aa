/*
 * Drives a LocationManager through fake device, compass and frame-loop services and checks what it
 * puts on two static channels, one for location fixes and one for compass headings. Fixes come in
 * by a push on the fake device manager and go out within that call, while compass readings wait
 * until the fake frame loop runs a frame. The fixture subscribes to both channels before the test
 * body runs, so its two vectors record what was published, in order. The channels are static state
 * that outlives a test and keeps the last value, so the fixture clears them before and after. The
 * start and shutdown tests count listeners and frame callbacks to show that whatever a start
 * attaches is detached again.
 */
#include "boot/LocationManager.h"

#include "boot/tests/BootTestServices.h"
#include "core/ChList.h"
#include "core/StaticCh.h"
#include "core/tests/FakeFrameLoop.h"
#include "engine/Compass.h"
#include "engine/LocationService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Ruvadi::Boot
{
namespace
{

namespace Mirrin = Corvane::Platform::Mirrin;

// The defaults describe a fix that is published as long as its accuracy is in range, so a test
// case names just the field meant to get it rejected. Position and time are the same in each fix,
// which is why the tests tell fixes apart by AccuracyM.
Mirrin::Location Fix(double accuracyM, Mirrin::ProviderStatus status = Mirrin::ProviderStatus::Running,
                     Mirrin::LocationType type = Mirrin::LocationType::Measured)
{
    return Mirrin::Location{51.5, -0.12, 20.0, accuracyM, 1700000000.0, status, type};
}

class LocationManagerTest : public testing::Test
{
protected:
    LocationManagerTest()
    {
        // Clearing has to come before subscribing: a channel hands its stored value to a new
        // subscriber at once, so a fix left by an earlier test would land in Fixes before the test
        // begins.
        Core::StaticCh<Mirrin::Location>::Clear();
        Core::StaticCh<Mirrin::CompassHeading>::Clear();
        m_subscriptions.Move(
            Core::StaticCh<Mirrin::Location>::Subscribe([this](const Mirrin::Location& fix) { Fixes.push_back(fix); }));
        m_subscriptions.Move(Core::StaticCh<Mirrin::CompassHeading>::Subscribe(
            [this](const Mirrin::CompassHeading& heading) { Headings.push_back(heading); }));
    }
    ~LocationManagerTest() override
    {
        // The handlers capture this and write to the vectors, so they are detached while the
        // fixture is still whole.
        m_subscriptions.Dispose();
        Core::StaticCh<Mirrin::Location>::Clear();
        Core::StaticCh<Mirrin::CompassHeading>::Clear();
    }

    // The frame loop's callbacks after a pass, which clears the slots of removed ones.
    [[nodiscard]] std::size_t LiveCallbacks()
    {
        // The pass is a real frame, so callbacks that are still attached run during the count.
        m_loop.Frame(0.0f);
        return m_loop.Count();
    }
    [[nodiscard]] Engine::Compass& Compass() { return m_services.Runtime->Extension<Engine::Compass>(); }
    [[nodiscard]] Engine::LocationService& Service()
    {
        return m_services.Runtime->Extension<Engine::LocationService>();
    }

    Testing::BootTestServices m_services;
    Core::Testing::FakeFrameLoop m_loop;
    Testing::FakeDeviceManager m_devices;
    // Declared after m_devices and so destroyed before it, which puts the previous device manager
    // back while the fake still exists.
    Core::Singleton<Mirrin::IDeviceManager>::Restore m_devicesSwap =
        Core::Singleton<Mirrin::IDeviceManager>::Temp(m_devices);
    std::vector<Mirrin::Location> Fixes;
    std::vector<Mirrin::CompassHeading> Headings;
    Core::ChList m_subscriptions;
};

struct FixCase
{
    // Becomes the suffix of the generated test name, so it must be unique in the suite and made of
    // letters and digits.
    const char* Name;
    Mirrin::Location Location;
    bool Published;
};

class LocationFixFilter : public LocationManagerTest, public testing::WithParamInterface<FixCase>
{
};

TEST_P(LocationFixFilter, PublishesOnlyUsableFixes)
{
    LocationManager manager;
    ASSERT_EQ(manager.Startup(0.0f), Core::RepeatCall::Done);

    // No frame is run between the push and the checks: a usable fix has to be published inside
    // Push.
    m_devices.Push(GetParam().Location);

    ASSERT_EQ(Fixes.size(), GetParam().Published ? 1u : 0u);
    if (GetParam().Published)
    {
        EXPECT_EQ(Fixes[0].AccuracyM, GetParam().Location.AccuracyM);
        EXPECT_EQ(manager.LastValidLocation().LocationType, GetParam().Location.LocationType);
    }
    else
    {
        // A rejected fix must not reach the manager's own copy either, which still has its initial
        // accuracy of 0.
        EXPECT_EQ(manager.LastValidLocation().AccuracyM, 0.0);
    }
}

// The cases fix the accuracy range as above 0 and up to 1000 inclusive: 1000.0 passes, while
// 1000.5, 0 and -5 do not. With a good accuracy of 12, the provider must still be Running and the
// type must not be Undefined.
INSTANTIATE_TEST_SUITE_P(
    Fixes, LocationFixFilter,
    testing::Values(
        FixCase{"Accuracy1000", Fix(1000.0), true}, FixCase{"Accuracy1000AndAHalf", Fix(1000.5), false},
        FixCase{"Accuracy0", Fix(0.0), false}, FixCase{"NegativeAccuracy", Fix(-5.0), false},
        FixCase{"GoodAccuracy", Fix(12.0), true},
        FixCase{"ProviderInitialized", Fix(12.0, Mirrin::ProviderStatus::Initialized), false},
        FixCase{"ProviderStopped", Fix(12.0, Mirrin::ProviderStatus::Stopped), false},
        FixCase{"PermissionDenied", Fix(12.0, Mirrin::ProviderStatus::PermissionDenied), false},
        FixCase{"TypeUndefined", Fix(12.0, Mirrin::ProviderStatus::Running, Mirrin::LocationType::Undefined), false},
        FixCase{"TypeComputed", Fix(12.0, Mirrin::ProviderStatus::Running, Mirrin::LocationType::Computed), true},
        FixCase{"TypeInterpolated", Fix(12.0, Mirrin::ProviderStatus::Running, Mirrin::LocationType::Interpolated),
                true}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(LocationManagerTest, AnUnusableFixLeavesTheLastUsableOnePublished)
{
    LocationManager manager;
    ASSERT_EQ(manager.Startup(0.0f), Core::RepeatCall::Done);
    m_devices.Push(Fix(8.0));
    // 5000 is over the limit of 1000, so neither the channel's stored value nor the manager's copy
    // moves away from 8.
    m_devices.Push(Fix(5000.0));

    ASSERT_EQ(Fixes.size(), 1u);
    EXPECT_EQ(Core::StaticCh<Mirrin::Location>::Get().AccuracyM, 8.0);
    EXPECT_EQ(manager.LastValidLocation().AccuracyM, 8.0);
}

TEST_F(LocationManagerTest, ALateSubscriberGetsTheLastUsableFixAtOnce)
{
    LocationManager manager;
    ASSERT_EQ(manager.Startup(0.0f), Core::RepeatCall::Done);
    m_devices.Push(Fix(30.0));

    std::vector<double> late;
    const Core::ChList subscription = Core::StaticCh<Mirrin::Location>::Subscribe([&](const Mirrin::Location& fix)
                                                                                  { late.push_back(fix.AccuracyM); });
    EXPECT_EQ(late, std::vector<double>{30.0});
}

TEST_F(LocationManagerTest, CompassReadingsWithTheSameTimestampArePublishedOnce)
{
    LocationManager manager;
    ASSERT_EQ(manager.Startup(0.0f), Core::RepeatCall::Done);
    EXPECT_TRUE(Compass().Enabled());

    // The timestamp decides, not the heading. Frame one publishes 90 degrees at 10.0; frames two
    // and three still see timestamp 10.0 and are skipped, even though the heading has become 95;
    // frame four sees 11.0 and publishes 180. That makes two headings from four frames.
    Compass().PushReading(90.0, 10.0);
    m_loop.Frame(0.1f);
    m_loop.Frame(0.1f);                // the same reading again
    Compass().PushReading(95.0, 10.0); // a new heading, the same timestamp
    m_loop.Frame(0.1f);
    Compass().PushReading(180.0, 11.0);
    m_loop.Frame(0.1f);

    ASSERT_EQ(Headings.size(), 2u);
    EXPECT_EQ(Headings[0].HeadingDeg, 90.0);
    EXPECT_EQ(Headings[0].TimestampS, 10.0);
    EXPECT_EQ(Headings[1].HeadingDeg, 180.0);
    EXPECT_EQ(manager.LastValidHeading().TimestampS, 11.0);
}

TEST_F(LocationManagerTest, ACompassWithoutReadingsPublishesNothing)
{
    LocationManager manager;
    ASSERT_EQ(manager.Startup(0.0f), Core::RepeatCall::Done);
    for (int frame = 0; frame < 5; ++frame)
        m_loop.Frame(0.1f);
    EXPECT_TRUE(Headings.empty());
}

TEST_F(LocationManagerTest, ShutdownDetachesEverythingAndEachRestartAttachesItOnce)
{
    LocationManager manager;
    // The same manager goes through three rounds, so a listener left over from one round would
    // show in the next as a count of 2 or a second entry in Fixes.
    for (int start = 0; start < 3; ++start)
    {
        ASSERT_EQ(manager.Startup(0.0f), Core::RepeatCall::Done);
        EXPECT_EQ(m_devices.Listeners(), 1u);
        EXPECT_EQ(LiveCallbacks(), 1u);
        EXPECT_EQ(Service().Status(), Engine::LocationServiceStatus::Running);
        EXPECT_TRUE(Compass().Enabled());

        Fixes.clear();
        // Gives accuracies of 10, 11 and 12, all within the usable range.
        m_devices.Push(Fix(10.0 + start));
        EXPECT_EQ(Fixes.size(), 1u) << "start " << start;

        manager.BeforeShutdown();
        ASSERT_EQ(manager.Shutdown(0.0f), Core::RepeatCall::Done);
        EXPECT_EQ(m_devices.Listeners(), 0u);
        EXPECT_EQ(LiveCallbacks(), 0u);
        EXPECT_EQ(Service().Status(), Engine::LocationServiceStatus::Stopped);
        EXPECT_FALSE(Compass().Enabled());
    }
    EXPECT_EQ(Service().StartCount(), 3);
}

TEST_F(LocationManagerTest, ASecondStartWithoutShutdownAttachesNothingTwice)
{
    LocationManager manager;
    ASSERT_EQ(manager.Startup(0.0f), Core::RepeatCall::Done);
    // The repeated start still answers Done. Had it attached a second listener, the one push below
    // would be recorded twice.
    ASSERT_EQ(manager.Startup(0.0f), Core::RepeatCall::Done);
    m_devices.Push(Fix(10.0));
    EXPECT_EQ(Fixes.size(), 1u);
    EXPECT_EQ(m_devices.Listeners(), 1u);
}

TEST_F(LocationManagerTest, DisposeAndDestructionDetach)
{
    {
        LocationManager manager;
        ASSERT_EQ(manager.Startup(0.0f), Core::RepeatCall::Done);
        manager.Dispose();
        EXPECT_EQ(m_devices.Listeners(), 0u);
        EXPECT_EQ(LiveCallbacks(), 0u);
        // Started once more after Dispose, so the block ends with a running manager and its
        // destructor alone has to detach it.
        ASSERT_EQ(manager.Startup(0.0f), Core::RepeatCall::Done);
    }
    EXPECT_EQ(m_devices.Listeners(), 0u);
    EXPECT_EQ(LiveCallbacks(), 0u);
    m_devices.Push(Fix(10.0)); // reaches no manager that has gone
    EXPECT_TRUE(Fixes.empty());
}

TEST_F(LocationManagerTest, WithoutADeviceManagerStillRunsTheCompass)
{
    // Takes the fake out of the singleton before the manager starts. Start-up must still report
    // Done and attach the compass callback, since headings do not depend on the device manager.
    m_devicesSwap.Dispose();
    LocationManager manager;
    ASSERT_EQ(manager.Startup(0.0f), Core::RepeatCall::Done);
    Compass().PushReading(45.0, 3.0);
    m_loop.Frame(0.1f);
    EXPECT_EQ(Headings.size(), 1u);
}

TEST_F(LocationManagerTest, KeepsTheVisualHeading)
{
    LocationManager manager;
    // Works without a Startup: the visual heading is a stored value that is 0 until set. 270.5 has
    // an exact float form, so comparing for equality is sound.
    EXPECT_EQ(manager.VisualHeading(), 0.0f);
    manager.SetVisualHeading(270.5f);
    EXPECT_EQ(manager.VisualHeading(), 270.5f);
}

} // namespace
} // namespace Ruvadi::Boot
