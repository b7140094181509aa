#include "contacts/crossgame/TimeFormatUtil.h"

#include "contacts/common/TimeUtil.h"

#include <algorithm>
#include <memory>
#include <unicode/timezone.h>

namespace Corvane::Platform::CrossGameSocial::Internal
{

namespace
{

// Whole days since the epoch of a time in milliseconds, rounded down (so a time before the epoch counts back).
std::int64_t DayOf(std::int64_t ms)
{
    return std::chrono::floor<std::chrono::days>(std::chrono::milliseconds(ms)).count();
}

// The device zone's offset from UTC at that instant, daylight saving included; 0 when ICU cannot tell.
std::int64_t LocalOffsetMs(std::int64_t utcMs)
{
    const std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createDefault());
    if (zone == nullptr)
        return 0;
    std::int32_t raw = 0;
    std::int32_t dst = 0;
    UErrorCode status = U_ZERO_ERROR;
    zone->getOffset(static_cast<UDate>(utcMs), false, raw, dst, status);
    return U_SUCCESS(status) ? static_cast<std::int64_t>(raw) + dst : 0;
}

std::int64_t Clamped(std::int64_t timestampMs)
{
    return std::clamp(timestampMs, TimeFormatUtil::MinTimestampMs, TimeFormatUtil::MaxTimestampMs);
}

} // namespace

TimeFormatUtil::DateTime TimeFormatUtil::TimestampToDateTime(std::int64_t timestampMs)
{
    return UNIX_EPOCH + Ticks(Clamped(timestampMs) * TICKS_PER_MS);
}

std::int32_t TimeFormatUtil::DaysAgo(std::int64_t timestampMs)
{
    return DaysAgo(timestampMs, TimeUtil::GetMsSinceEpoch());
}

std::int32_t TimeFormatUtil::DaysAgo(std::int64_t timestampMs, std::int64_t nowMs)
{
    // Today is the device's local date; the timestamp's date is its UTC one, as the server's dates are read.
    const std::int64_t now = Clamped(nowMs);
    const std::int64_t today = DayOf(now + LocalOffsetMs(now));
    const auto then = std::chrono::floor<std::chrono::days>(TimestampToDateTime(timestampMs).time_since_epoch());
    return static_cast<std::int32_t>(today - then.count());
}

std::string_view TimeFormatUtil::KeyForDaysAgo(std::int32_t daysAgo)
{
    if (daysAgo < 1)
        return TODAY;
    return daysAgo == 1 ? YESTERDAY : TWO_PLUS_AGO;
}

} // namespace Corvane::Platform::CrossGameSocial::Internal
