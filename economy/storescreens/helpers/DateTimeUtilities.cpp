/*
 * Turns an instant into epoch milliseconds or into local-time text. The forms without arguments
 * only gather the clock and the zone; those that take them do the arithmetic, so a fixed instant
 * gives a repeatable result.
 */
#include "economy/storescreens/helpers/DateTimeUtilities.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace Corvane::Helper::Utils
{

std::int64_t DateTimeUtilities::UnixTimestamp()
{
    return UnixTimestamp(std::chrono::system_clock::now());
}

std::int64_t DateTimeUtilities::UnixTimestamp(std::chrono::system_clock::time_point now)
{
    // Fractions of a millisecond are cut off: 1.2349 s after the epoch gives 1234.
    return std::chrono::duration_cast<std::chrono::milliseconds>(now - UNIX_EPOCH).count();
}

std::string DateTimeUtilities::NowAsString()
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // tm_gmtoff is in seconds east of UTC: 3600 becomes 60 minutes, printed as +01:00.
    return FormatLocal(now, std::chrono::minutes(local.tm_gmtoff / 60));
}

std::string DateTimeUtilities::FormatLocal(std::chrono::system_clock::time_point now,
                                           std::chrono::minutes offsetFromUtc)
{
    using namespace std::chrono;
    const auto local = time_point_cast<duration<std::int64_t, std::ratio<1, 10'000'000>>>(now) + offsetFromUtc;
    // Floor keeps the time of day non-negative before 1970 too: 30 minutes before the epoch is
    // 1969-12-31 at 23:30.
    const auto day = floor<days>(local);
    const year_month_day date{day};
    const hh_mm_ss time{local - day};
    // A tick is 100 ns, so seven zero-padded digits hold the fraction: 120 microseconds are 1200
    // ticks, printed as 0001200.
    const auto ticks = time.subseconds().count();
    const auto offset = offsetFromUtc.count();
    char text[64];
    // The sign is taken from the whole offset, as the hours alone can lose it: -30 minutes has 0
    // hours and prints as -00:30.
    std::snprintf(text, sizeof text, "%04d-%02u-%02u\t%02d:%02d:%02d.%07lld%c%02d:%02d", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()), static_cast<long long>(ticks), offset < 0 ? '-' : '+',
                  static_cast<int>(std::abs(offset) / 60), static_cast<int>(std::abs(offset) % 60));
    return text;
}

} // namespace Corvane::Helper::Utils
