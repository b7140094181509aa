#pragma once
// A point in time as the marketing library keeps it: 100-nanosecond ticks since 0001-01-01 00:00:00 and a kind
// (UTC, local or unspecified), the form its local store writes. The tick range is the years 1 to 9999. A plain
// value; any thread.

#include <chrono>
#include <cstdint>
#include <optional>

namespace Plexo::Newsfeed
{

enum class DateTimeKind : std::uint8_t
{
    Unspecified = 0,
    Utc = 1,
    Local = 2,
};

struct DateTime
{
    static constexpr std::int64_t kTicksPerMillisecond = 10'000;
    static constexpr std::int64_t kTicksPerDay = 864'000'000'000;
    // 9999-12-31 23:59:59.9999999, the last tick a date-time holds.
    static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;
    // 1970-01-01 00:00:00.
    static constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;

    std::int64_t Ticks = 0;
    DateTimeKind Kind = DateTimeKind::Unspecified;

    // The UTC date-time that many milliseconds after 1970-01-01; empty outside the years 1 to 9999.
    [[nodiscard]] static std::optional<DateTime> FromUnixMilliseconds(std::int64_t milliseconds)
    {
        constexpr std::int64_t kMinMs = -kUnixEpochTicks / kTicksPerMillisecond;
        constexpr std::int64_t kMaxMs = (kMaxTicks - kUnixEpochTicks) / kTicksPerMillisecond;
        if (milliseconds < kMinMs || milliseconds > kMaxMs)
            return std::nullopt;
        return DateTime{kUnixEpochTicks + milliseconds * kTicksPerMillisecond, DateTimeKind::Utc};
    }

    // The calendar day of the wall-clock value (the kind is not applied).
    [[nodiscard]] std::chrono::year_month_day Date() const
    {
        const std::int64_t days = Ticks / kTicksPerDay - kUnixEpochTicks / kTicksPerDay;
        return std::chrono::year_month_day{std::chrono::sys_days{std::chrono::days{days}}};
    }
    // The wall-clock value as a point of the system clock, for times within its range (the years 1678 to 2261).
    [[nodiscard]] static DateTime FromSystemClock(std::chrono::system_clock::time_point time, DateTimeKind kind)
    {
        const auto sinceEpoch = std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch());
        return DateTime{kUnixEpochTicks + sinceEpoch.count() / 100, kind};
    }

    // Same instant and kind, tick for tick.
    friend bool operator==(const DateTime&, const DateTime&) = default;
};

} // namespace Plexo::Newsfeed
