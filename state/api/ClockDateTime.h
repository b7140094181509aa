#pragma once
// A point in time with 100-nanosecond resolution, read as UTC or as the device's local wall-clock time: the
// clock manager's date-time.

#include <cstdint>

namespace Ruvadi::State
{

enum class DateTimeKind
{
    Unspecified,
    Utc,
    Local,
};

struct ClockDateTime
{
    // 100 ns ticks since 1970-01-01 00:00 on the wall clock of Kind (UTC, or the device's local time).
    std::int64_t Ticks = 0;
    DateTimeKind Kind = DateTimeKind::Unspecified;

    static constexpr std::int64_t kTicksPerMillisecond = 10000;
    bool operator==(const ClockDateTime&) const = default;
};

} // namespace Ruvadi::State
