/*
 * Feeds location fixes and compass readings to the two sensor extensions of one Runtime and checks
 * which are accepted. Both drop input while switched off and forget their last value when switched
 * off, so nothing old shows after a restart.
 */
#include "engine/Compass.h"
#include "engine/LocationService.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace Ruvadi::Engine
{
namespace
{

class DeviceSensors : public testing::Test
{
protected:
    // Must come first: the two references below are initialized from this runtime's extensions.
    Runtime m_runtime{std::make_shared<ManualClock>(), AppInfo{}, DeviceInfo{}};
    LocationService& m_location = m_runtime.Extension<LocationService>();
    Compass& m_compass = m_runtime.Extension<Compass>();
};

TEST_F(DeviceSensors, TheLocationServiceTakesFixesOnlyWhileRunning)
{
    EXPECT_EQ(m_location.Status(), LocationServiceStatus::Stopped);
    m_location.PushFix(LocationInfo{1, 2, 3, 4, 5, 6});
    EXPECT_FALSE(m_location.LastData());

    m_location.Start();
    EXPECT_EQ(m_location.Status(), LocationServiceStatus::Running);
    m_location.PushFix(LocationInfo{51.5, -0.12, 20, 8, 8, 1700000000});
    ASSERT_TRUE(m_location.LastData());
    EXPECT_EQ(m_location.LastData()->HorizontalAccuracy, 8);

    m_location.Stop();
    EXPECT_EQ(m_location.Status(), LocationServiceStatus::Stopped);
    EXPECT_FALSE(m_location.LastData());
    m_location.Start();
    EXPECT_FALSE(m_location.LastData()) << "a restarted service has no old fix";
    EXPECT_EQ(m_location.StartCount(), 2);
    EXPECT_EQ(m_location.StopCount(), 1);
}

TEST_F(DeviceSensors, TheLocationServiceFailsWhenThePlayerDoesNotAllowIt)
{
    m_location.SetEnabledByUser(false);
    // Start() reports the refusal through the status and does not throw; a failed service ignores
    // fixes as a stopped one does.
    m_location.Start();
    EXPECT_EQ(m_location.Status(), LocationServiceStatus::Failed);
    m_location.PushFix(LocationInfo{1, 2, 3, 4, 5, 6});
    EXPECT_FALSE(m_location.LastData());
}

TEST_F(DeviceSensors, TheCompassReportsReadingsOnlyWhileOn)
{
    m_compass.PushReading(90, 1.5);
    EXPECT_EQ(m_compass.Timestamp(), 0);

    m_compass.SetEnabled(true);
    m_compass.PushReading(90, 1.5);
    EXPECT_EQ(m_compass.TrueHeading(), 90);
    EXPECT_EQ(m_compass.Timestamp(), 1.5);

    m_compass.SetEnabled(false);
    EXPECT_EQ(m_compass.TrueHeading(), 0);
    EXPECT_EQ(m_compass.Timestamp(), 0);
    m_compass.SetEnabled(true);
    EXPECT_EQ(m_compass.Timestamp(), 0) << "turning it on again shows no old reading";
    // Already on, so this is no change: on, off and on make 3, and the fourth call is not counted.
    m_compass.SetEnabled(true);
    EXPECT_EQ(m_compass.EnableChanges(), 3);
}

TEST_F(DeviceSensors, TheCompassBringsHeadingsIntoOneTurnAndRefusesNonNumbers)
{
    m_compass.SetEnabled(true);
    // Headings are brought into the range from 0 up to but not including 360: 725 - 720 = 5 and
    // -90 + 360 = 270. The last case is the delicate one: -1e-20 + 360 rounds to exactly 360 in a
    // double, which must again become 0.
    const std::pair<double, double> cases[] = {{0, 0}, {359.5, 359.5}, {360, 0}, {725, 5}, {-90, 270}, {-1e-20, 0}};
    double timestamp = 1;
    for (const auto& [pushed, read] : cases)
    {
        m_compass.PushReading(pushed, timestamp++);
        EXPECT_DOUBLE_EQ(m_compass.TrueHeading(), read) << pushed;
    }
    m_compass.PushReading(std::numeric_limits<double>::quiet_NaN(), 100);
    m_compass.PushReading(10, std::numeric_limits<double>::infinity());
    // Six readings took the timestamps 1 to 6 and left the counter at 7, so 6 is expected. Either
    // bad value, the heading or the timestamp, refuses the whole reading.
    EXPECT_EQ(m_compass.Timestamp(), timestamp - 1) << "the last good reading stays";
}

} // namespace
} // namespace Ruvadi::Engine
