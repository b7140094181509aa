#pragma once
// Conversions between an article's time metadata and the wire's milliseconds since 1970-01-01 UTC. A count that no
// date-time can hold reads as the start of today in local time, as the marketing library has always done, with a
// Fatal line and a Warn line that names the post, so a bad server value shows. `now` is the clock's reading that
// "today" is taken from. Stateless; any thread.
//
//     article.TimeMetadata = MetadataExtension::ToMetadata(post.NewsfeedMetadata.Get(), recordId);

#include "device/marketing/TimeMetadata.h"
#include "protocol/device/NewsfeedService.msg.h"

#include <chrono>
#include <optional>
#include <string_view>

namespace Plexo::Newsfeed
{

class MetadataExtension
{
public:
    using Clock = std::chrono::system_clock;

    [[nodiscard]] static TimeMetadata ToMetadata(const Corvane::Platform::Protos::NewsfeedMetadata& metadata,
                                                 std::string_view postId, Clock::time_point now = Clock::now());
    [[nodiscard]] static Corvane::Platform::Protos::NewsfeedMetadata ToNewsfeedMetadata(const TimeMetadata& metadata);
    // The UTC date-time that many milliseconds (rounded half to even) after 1970-01-01 00:00:00 UTC.
    [[nodiscard]] static DateTime UnixTimeStampToDateTime(double milliseconds, std::string_view postId = {},
                                                          Clock::time_point now = Clock::now());
    // Milliseconds since 1970-01-01 UTC, truncated toward zero; local and unspecified times are taken as local.
    [[nodiscard]] static std::int64_t ToUnixMilliseconds(const DateTime& time);
    // 00:00 of the local day that holds `now`, as a local date-time.
    [[nodiscard]] static DateTime StartOfLocalDay(Clock::time_point now);
    [[nodiscard]] static std::optional<TimeMetadata> Clone(const std::optional<TimeMetadata>& metadata)
    {
        return metadata;
    }
};

} // namespace Plexo::Newsfeed
