/*
 * Checks the conversion of an instant to a Unix timestamp in milliseconds and to local time text
 * at a given offset.
 */
#include "economy/storescreens/helpers/DateTimeUtilities.h"

#include <gtest/gtest.h>

#include <chrono>

namespace Corvane::Helper::Utils
{
namespace
{

using namespace std::chrono;

TEST(DateTimeUtilities, UnixTimestampIsWholeMillisecondsSinceTheEpochWithTheFractionDropped)
{
    // 06:00 on that day is 1,798,783,200 s after the epoch; 123,999 microseconds add 123 ms, where
    // rounding would add 124.
    const auto instant = sys_days{2027y / January / 1} + hours(6) + microseconds(123'999);
    EXPECT_EQ(DateTimeUtilities::UnixTimestamp(instant), 1'798'783'200'123);
    EXPECT_EQ(DateTimeUtilities::UnixTimestamp(system_clock::time_point(DateTimeUtilities::UNIX_EPOCH)), 0);
}

TEST(DateTimeUtilities, LocalTimeTextHasTheDateATabSevenFractionDigitsAndTheOffset)
{
    const auto instant = sys_days{2027y / January / 1} + hours(23) + minutes(30) + microseconds(1'234'567);
    // 23:30:01.234567 plus 90 minutes passes midnight, so the date moves on as well; the six
    // microsecond digits are padded with a zero.
    EXPECT_EQ(DateTimeUtilities::FormatLocal(instant, minutes(90)), "2027-01-02\t01:00:01.2345670+01:30");
    EXPECT_EQ(DateTimeUtilities::FormatLocal(instant, minutes(-300)), "2027-01-01\t18:30:01.2345670-05:00");
}

} // namespace
} // namespace Corvane::Helper::Utils
