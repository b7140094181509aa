#include "telemetry/TimeUtil.h"

#include "engine/IClock.h"

#include <cmath>
#include <ctime>

namespace Corvane::Platform::Analytics::Telemetry::Utils
{

TimeUtil::TimeUtil(const Ruvadi::Engine::IClock& clock, std::int64_t zoneOffsetMs)
    : m_clock(clock), m_zoneOffsetMs(zoneOffsetMs)
{
}

std::int64_t TimeUtil::NowMs() const
{
    return UtcNowMs() + ZoneOffsetMs();
}

std::int64_t TimeUtil::UtcNowMs() const
{
    return m_clock.UnixMillis();
}

std::int64_t TimeUtil::MonotonicMs() const
{
    return static_cast<std::int64_t>(std::floor(m_clock.MonotonicSeconds() * 1000.0));
}

std::int64_t TimeUtil::SystemZoneOffsetMs(std::int64_t unixMs)
{
    const std::time_t seconds = static_cast<std::time_t>(unixMs / 1000);
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr)
        return 0;
    return static_cast<std::int64_t>(local.tm_gmtoff) * 1000;
}

} // namespace Corvane::Platform::Analytics::Telemetry::Utils
