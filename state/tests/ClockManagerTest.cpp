/*
 * Checks a clock that adds the player record's time warp to the device time, converts between
 * date-times and Unix milliseconds, and words a remaining time. Records reach the clock through a
 * static channel once Startup has run, and Shutdown ends that and drops the warp. The channel
 * outlives each test, so the tests that set a record clear it at the end, and some clear it first.
 * The fixture replaces the system manager before it builds the clock, because the clock registers
 * itself on construction.
 */
#include "state/ClockManager.h"

#include "core/StaticCh.h"
#include "protocol/core/ClientEntity.msg.h"
#include "state/tests/ReportRecorder.h"
#include "state/tests/StateFixture.h"

#include <gtest/gtest.h>

namespace Ruvadi::State::Testing
{
namespace
{

class ClockManagerTest : public testing::Test
{
protected:
    ClockManagerTest() : m_swap(Core::Singleton<Core::ISystemManager>::Temp(Systems)) {}

    RecordingSystems Systems;
    // The clock reads this through a lambda at call time, so a test can move the time after
    // construction.
    std::int64_t DeviceMillis = 1'700'000'000'123;
    // Minutes ahead of UTC: 120 puts the device two hours ahead.
    std::int64_t OffsetMinutes = 120;

private:
    // Members are built in declaration order and destroyed in reverse. This must stay after
    // Systems, which it installs, and before Clock, which registers with whatever is installed.
    Core::Singleton<Core::ISystemManager>::Restore m_swap;

protected:
    ClockManager Clock{[this] { return DeviceMillis; },
                       [this](std::int64_t)
                       {
                           return OffsetMinutes;
                       }};
};

struct TimeLeftCase
{
    const char* Name;
    std::int64_t Seconds;
    const char* Expected;
};

class TimeLeftText : public testing::TestWithParam<TimeLeftCase>
{
};

// Both limits are strict: 3600 is not above an hour and reads "60m 0s", while 3601 reads "1h 1s",
// leaving out the zero minutes. A negative time gives an empty text.
TEST_P(TimeLeftText, ShowsHoursAboveAnHourAndMinutesAboveAMinute)
{
    RecordingSystems systems;
    // Has to come before the clock, whose constructor uses the installed system manager.
    auto swap = Core::Singleton<Core::ISystemManager>::Temp(systems);
    const ClockManager clock([] { return std::int64_t{0}; }, [](std::int64_t) { return std::int64_t{0}; });
    EXPECT_EQ(clock.GetTimeLeftStr(GetParam().Seconds), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TimeLeftText,
    testing::Values(TimeLeftCase{"HourMinuteSecond", 3661, "1h 1m 1s"}, TimeLeftCase{"JustAboveAnHour", 3601, "1h 1s"},
                    TimeLeftCase{"AnHourShowsAsMinutes", 3600, "60m 0s"}, TimeLeftCase{"TwoHours", 7200, "2h 0s"},
                    TimeLeftCase{"JustAboveAMinute", 61, "1m 1s"}, TimeLeftCase{"AMinuteShowsAsSeconds", 60, "60s"},
                    TimeLeftCase{"Zero", 0, "0s"}, TimeLeftCase{"Negative", -5, ""}),
    [](const auto& info) { return std::string(info.param.Name); });

// No Startup here: construction alone must register the name and its dependency.
TEST_F(ClockManagerTest, RegistersAsClockManagerAfterThePlayerManager)
{
    EXPECT_EQ(Systems.Dependencies["clock_manager"], (std::vector<std::string>{"player_manager"}));
}

TEST_F(ClockManagerTest, EqualsTheDeviceClockUntilThePlayerRecordSetsAWarp)
{
    Core::StaticCh<Protos::ClientPlayerProto>::Clear();
    ASSERT_EQ(Clock.Startup(0), Core::RepeatCall::Done);
    EXPECT_EQ(Clock.GetNowUtcInMilliseconds(), 1'700'000'000'123u);
    // The 123 milliseconds are cut off.
    EXPECT_EQ(Clock.GetNowUtcInSeconds(), 1'700'000'000u);

    Protos::ClientPlayerProto player;
    player.TimeWarpMs = 86'400'000;
    Core::StaticCh<Protos::ClientPlayerProto>::Set(player);
    EXPECT_EQ(Clock.GetNowUtcInSeconds(), 1'700'000'000u + 86'400u);
    EXPECT_EQ(Clock.GetNow().Kind, DateTimeKind::Local);
    // Local and UTC differ by the offset, 120 minutes, turned into milliseconds and then ticks.
    EXPECT_EQ(Clock.GetNow().Ticks - Clock.GetNowUtc().Ticks, 120 * 60 * 1000 * ClockDateTime::kTicksPerMillisecond);

    ASSERT_EQ(Clock.Shutdown(0), Core::RepeatCall::Done);
    EXPECT_EQ(Clock.GetNowUtcInMilliseconds(), 1'700'000'000'123u);
    // A record set after shutdown reaches nobody.
    Core::StaticCh<Protos::ClientPlayerProto>::Set(player);
    EXPECT_EQ(Clock.TimeWarpMs(), 0);
    Core::StaticCh<Protos::ClientPlayerProto>::Clear();
}

// The channel keeps its last record, so a late subscriber gets it during Startup. A negative warp
// sets the clock back, here by one second.
TEST_F(ClockManagerTest, AStartAfterTheRecordWasSetReadsItsWarpAtOnce)
{
    Protos::ClientPlayerProto player;
    player.TimeWarpMs = -1000;
    Core::StaticCh<Protos::ClientPlayerProto>::Set(player);
    ASSERT_EQ(Clock.Startup(0), Core::RepeatCall::Done);
    EXPECT_EQ(Clock.GetNowUtcInMilliseconds(), 1'700'000'000'123u - 1000u);
    Core::StaticCh<Protos::ClientPlayerProto>::Clear();
}

TEST_F(ClockManagerTest, ReportsTheWarpOfTheFirstRecordOfAStartAndEachChange)
{
    Core::StaticCh<Protos::ClientPlayerProto>::Clear();
    ReportRecorder reports;
    ASSERT_EQ(Clock.Startup(0), Core::RepeatCall::Done);
    Protos::ClientPlayerProto player;
    Core::StaticCh<Protos::ClientPlayerProto>::Set(player); // a warp of 0 is news too
    Core::StaticCh<Protos::ClientPlayerProto>::Set(player); // set again once every system is up: no news
    player.TimeWarpMs = 5'000;
    Core::StaticCh<Protos::ClientPlayerProto>::Set(player);
    EXPECT_EQ(reports.Texts, (std::vector<std::string>{"warp 0", "warp 5000"}));

    // The next start hears the record at once, and reports it again.
    ASSERT_EQ(Clock.Shutdown(0), Core::RepeatCall::Done);
    ASSERT_EQ(Clock.Startup(0), Core::RepeatCall::Done);
    EXPECT_EQ(reports.Texts, (std::vector<std::string>{"warp 0", "warp 5000", "warp 5000"}));
    Core::StaticCh<Protos::ClientPlayerProto>::Clear();
}

// 1 minus 2 must come out as -1, not as a huge positive number.
TEST_F(ClockManagerTest, DiffWrapsAndReadsSigned)
{
    EXPECT_EQ(Clock.GetDiff(1, 2), -1);
    EXPECT_EQ(Clock.GetDiff(5, 2), 3);
}

TEST_F(ClockManagerTest, ConvertsBetweenDateTimesAndUnixMilliseconds)
{
    const auto utc = Clock.MsToDateTime(1'000);
    EXPECT_EQ(utc.Kind, DateTimeKind::Utc);
    EXPECT_EQ(Clock.DateTimeToMs(utc), 1'000);
    // Not marked UTC: the device's local time, two hours ahead here.
    const ClockDateTime local{(2 * 3600 * 1000 + 1'000) * ClockDateTime::kTicksPerMillisecond, DateTimeKind::Local};
    // The local time is 7,201,000 ms; taking off 120 minutes leaves 1,000.
    EXPECT_EQ(Clock.DateTimeToMs(local), 1'000);
    const ClockDateTime unspecified{local.Ticks, DateTimeKind::Unspecified};
    EXPECT_EQ(Clock.DateTimeToMs(unspecified), 1'000);
}

} // namespace
} // namespace Ruvadi::State::Testing
