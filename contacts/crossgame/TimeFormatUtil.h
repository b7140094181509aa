#pragma once
// Last-played ages of the cross-game profiles: a server timestamp (UTC milliseconds) as a date-time without zone,
// its age in calendar days against the device's local date today, and the text key of that age. The device's zone
// is the process's default (ICU's; tests pin it). Any thread for the conversions; DaysAgo without a time reads the
// engine's clock (main thread).
//
//     const std::string_view key = TimeFormatUtil::KeyForDaysAgo(TimeFormatUtil::DaysAgo(lastPlayedMs));

#include <chrono>
#include <cstdint>
#include <ratio>
#include <string_view>

namespace Corvane::Platform::CrossGameSocial::Internal
{

class TimeFormatUtil
{
public:
    TimeFormatUtil() = delete;

    // 100-nanosecond ticks on a wall clock without zone.
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    using DateTime = std::chrono::local_time<Ticks>;

    static constexpr std::string_view TODAY = "last_played_today";
    static constexpr std::string_view YESTERDAY = "last_played_yesterday";
    static constexpr std::string_view TWO_PLUS_AGO = "last_played_two_plus_days_ago";
    static constexpr DateTime UNIX_EPOCH{}; // 1970-01-01 00:00
    static constexpr std::int64_t TICKS_PER_MS = 10'000;
    // The range of the date-times: 0001-01-01 00:00 to 9999-12-31 23:59:59.999 as milliseconds since the epoch. A
    // timestamp beyond it (a corrupt or hostile value from the server) is held at its edge.
    static constexpr std::int64_t MinTimestampMs = -62'135'596'800'000;
    static constexpr std::int64_t MaxTimestampMs = 253'402'300'799'999;

    // The UTC wall time of the timestamp.
    [[nodiscard]] static DateTime TimestampToDateTime(std::int64_t timestampMs);
    // The device's local calendar date today minus the calendar date of TimestampToDateTime, in whole days
    // (negative for a later date).
    [[nodiscard]] static std::int32_t DaysAgo(std::int64_t timestampMs);
    // The same with "now" given (UTC milliseconds).
    [[nodiscard]] static std::int32_t DaysAgo(std::int64_t timestampMs, std::int64_t nowMs);
    // TODAY below 1, YESTERDAY for 1, TWO_PLUS_AGO above.
    [[nodiscard]] static std::string_view KeyForDaysAgo(std::int32_t daysAgo);
};

} // namespace Corvane::Platform::CrossGameSocial::Internal
