/*
 * Checks TimeUtil on a manual clock: local time is UTC plus the zone offset, elapsed time ignores
 * changes to either, and ticks convert to whole milliseconds. The last test sets the process's TZ
 * variable and has to put it back.
 */
#include "telemetry/TimeUtil.h"

#include "engine/ManualClock.h"

#include <gtest/gtest.h>

namespace Corvane::Platform::Analytics::Telemetry::Utils
{
namespace
{

constexpr std::int64_t kTwoHoursMs = 2 * 3600 * 1000;

TEST(TimeUtil, NowMsExceedsUtcNowMsByTheZoneOffset)
{
    Ruvadi::Engine::ManualClock clock(1'700'000'000'123);
    const TimeUtil time(clock, kTwoHoursMs);
    EXPECT_EQ(time.UtcNowMs(), 1'700'000'000'123);
    EXPECT_EQ(time.NowMs() - time.UtcNowMs(), kTwoHoursMs);
}

TEST(TimeUtil, ElapsedTimeIgnoresWallClockAndZoneChanges)
{
    Ruvadi::Engine::ManualClock clock(1'700'000'000'000);
    TimeUtil time(clock, kTwoHoursMs);
    const auto startMonotonic = time.MonotonicMs();
    const auto startNow = time.NowMs();

    clock.Advance(1.5);
    clock.SetUnixMillis(1'600'000'000'000);          // the user sets the clock back
    time.SetZoneOffsetMs(kTwoHoursMs - 3600 * 1000); // and daylight saving ends

    EXPECT_EQ(time.MonotonicMs() - startMonotonic, 1500);
    // Local time went from 1'700'007'200'000 to 1'600'003'600'000, while the monotonic reading
    // still grew by the 1.5 seconds advanced.
    EXPECT_LT(time.NowMs() - startNow, 0);
}

struct TimestampCase
{
    const char* Name;
    std::int64_t Ticks;
    std::int64_t Ms;
};
class DateTimeToTimestamp : public testing::TestWithParam<TimestampCase>
{
};
// A millisecond is 10'000 ticks. The negative case separates truncation from rounding down: -29999
// gives -2, not -3.
TEST_P(DateTimeToTimestamp, TruncatesTicksTowardZero)
{
    EXPECT_EQ(TimeUtil::DateTimeToTimestamp(TimeUtil::Ticks(GetParam().Ticks)), GetParam().Ms);
}
INSTANTIATE_TEST_SUITE_P(Cases, DateTimeToTimestamp,
                         testing::Values(TimestampCase{"Epoch", 0, 0}, TimestampCase{"WholeMs", 20000, 2},
                                         TimestampCase{"PartMs", 29999, 2}, TimestampCase{"BeforeEpoch", -29999, -2}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(TimeUtil, SystemZoneOffsetFollowsTheZoneDatabase)
{
    // Only the UTC zone has a known offset on every machine; the variable is the process's, set for this test.
    const char* previous = std::getenv("TZ");
    // Copied because setenv may invalidate the pointer that getenv returned.
    const std::string saved = previous != nullptr ? previous : "";
    setenv("TZ", "UTC", 1);
    tzset();
    // EXPECT, not ASSERT: leaving the test here would skip restoring TZ. Each change needs tzset
    // before the C library takes it up.
    EXPECT_EQ(TimeUtil::SystemZoneOffsetMs(1'700'000'000'000), 0);
    setenv("TZ", "Etc/GMT-2", 1); // POSIX sign: two hours east of Greenwich
    tzset();
    const auto east = TimeUtil::SystemZoneOffsetMs(1'700'000'000'000);
    if (previous != nullptr)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
    EXPECT_EQ(east, kTwoHoursMs);
}

} // namespace
} // namespace Corvane::Platform::Analytics::Telemetry::Utils
