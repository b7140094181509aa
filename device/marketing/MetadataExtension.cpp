/*
 * Converts article times between the wire's UTC milliseconds and tick-based date-times. Incoming
 * counts are range-checked and become UTC times, or local midnight when they do not fit; outgoing
 * local times first have their UTC offset removed. Both the midnight fallback and the outgoing
 * path take that offset from LocalOffsetSeconds, so they depend on the time zone of the process.
 */
#include "device/marketing/MetadataExtension.h"

#include "device/marketing/PlexoLog.h"

#include <cmath>
#include <ctime>

namespace Plexo::Newsfeed
{
namespace
{

constexpr std::int64_t kTicksPerSecond = 10'000'000;

// The offset of local time from UTC at the UTC second given, in seconds.
std::int64_t LocalOffsetSeconds(std::time_t utcSeconds)
{
    std::tm local{};
    // If the system cannot break the time down, the offset is 0 and local time is treated as UTC.
    if (::localtime_r(&utcSeconds, &local) == nullptr)
        return 0;
    return local.tm_gmtoff;
}

} // namespace

TimeMetadata MetadataExtension::ToMetadata(const Corvane::Platform::Protos::NewsfeedMetadata& metadata,
                                           std::string_view postId, Clock::time_point now)
{
    // The two times are converted independently, so a bad expiry falls back to midnight without
    // touching a good creation time.
    return TimeMetadata{UnixTimeStampToDateTime(static_cast<double>(metadata.CreatedTimeMs), postId, now),
                        UnixTimeStampToDateTime(static_cast<double>(metadata.ExpiredTimeMs), postId, now)};
}

Corvane::Platform::Protos::NewsfeedMetadata MetadataExtension::ToNewsfeedMetadata(const TimeMetadata& metadata)
{
    Corvane::Platform::Protos::NewsfeedMetadata wire;
    wire.CreatedTimeMs = ToUnixMilliseconds(metadata.CreatedTime);
    wire.ExpiredTimeMs = ToUnixMilliseconds(metadata.ExpiredTime);
    return wire;
}

DateTime MetadataExtension::UnixTimeStampToDateTime(double milliseconds, std::string_view postId, Clock::time_point now)
{
    constexpr double kMinMs = -static_cast<double>(DateTime::kUnixEpochTicks / DateTime::kTicksPerMillisecond);
    constexpr double kMaxMs =
        static_cast<double>((DateTime::kMaxTicks - DateTime::kUnixEpochTicks) / DateTime::kTicksPerMillisecond);
    const double rounded = std::nearbyint(milliseconds);
    // The range is tested on the double because casting one that does not fit std::int64_t is
    // undefined. NaN fails both comparisons and so takes the fallback too.
    if (rounded >= kMinMs && rounded <= kMaxMs)
    {
        if (const auto time = DateTime::FromUnixMilliseconds(static_cast<std::int64_t>(rounded)))
            return *time;
    }
    PlexoLog::Fatal("An exception occurred converting timestamp: {0}", milliseconds);
    PlexoLog::Warn("post {0} has the timestamp {1}, read as the start of today", postId, milliseconds);
    return StartOfLocalDay(now);
}

std::int64_t MetadataExtension::ToUnixMilliseconds(const DateTime& time)
{
    std::int64_t utcTicks = time.Ticks;
    if (time.Kind != DateTimeKind::Utc)
    {
        // The offset in force at that local time: looked up at the instant it would be without one, then again
        // at the corrected instant, which settles it away from the hour a clock change moves.
        const std::int64_t asIfUtcSeconds = (time.Ticks - DateTime::kUnixEpochTicks) / kTicksPerSecond;
        std::int64_t offset = LocalOffsetSeconds(static_cast<std::time_t>(asIfUtcSeconds));
        // Where a zone goes from +1 to +2 hours at 01:00 UTC, local 01:30 is first looked up as
        // 01:30 UTC and gets +2; the second lookup, at 23:30 UTC the day before, gets +1, which
        // gives the right 00:30 UTC.
        offset = LocalOffsetSeconds(static_cast<std::time_t>(asIfUtcSeconds - offset));
        utcTicks -= offset * kTicksPerSecond;
    }
    return (utcTicks - DateTime::kUnixEpochTicks) / DateTime::kTicksPerMillisecond;
}

DateTime MetadataExtension::StartOfLocalDay(Clock::time_point now)
{
    const std::time_t seconds = Clock::to_time_t(now);
    const std::int64_t localSeconds = static_cast<std::int64_t>(seconds) + LocalOffsetSeconds(seconds);
    const std::int64_t localTicks = DateTime::kUnixEpochTicks + localSeconds * kTicksPerSecond;
    // The remainder is the time since local midnight. At 23:30 UTC with an offset of +2 hours,
    // localTicks stands at 01:30 of the next day, and removing 1.5 hours leaves 00:00 of that day.
    return DateTime{localTicks - localTicks % DateTime::kTicksPerDay, DateTimeKind::Local};
}

} // namespace Plexo::Newsfeed
