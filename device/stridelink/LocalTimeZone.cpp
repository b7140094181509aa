#include "device/stridelink/LocalTimeZone.h"

#include <ctime>

namespace Corvane::Platform::StrideLink
{
namespace
{
using std::chrono::floor;
using std::chrono::seconds;
using std::chrono::sys_seconds;
} // namespace

seconds HostTimeZone::UtcOffsetAt(sys_seconds instant) const
{
    const auto time = static_cast<std::time_t>(instant.time_since_epoch().count());
    std::tm local{};
    // An instant the C library cannot place counts as UTC.
    return localtime_r(&time, &local) != nullptr ? seconds(local.tm_gmtoff) : seconds(0);
}

LocalMillis ToLocal(const ILocalTimeZone& zone, UtcMillis instant)
{
    const auto offset = zone.UtcOffsetAt(floor<seconds>(instant));
    return LocalMillis((instant + offset).time_since_epoch());
}

UtcMillis ToUtc(const ILocalTimeZone& zone, LocalMillis local)
{
    // Two steps: the offset at the wall-clock time read as UTC is off by at most one change, the second is exact.
    const UtcMillis asUtc(local.time_since_epoch());
    const auto guess = asUtc - zone.UtcOffsetAt(floor<seconds>(asUtc));
    return asUtc - zone.UtcOffsetAt(floor<seconds>(guess));
}

} // namespace Corvane::Platform::StrideLink
