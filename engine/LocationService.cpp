/*
 * Moves the location status between Stopped, Running and Failed, and lets fixes in and out only
 * while it is Running.
 */
#include "engine/LocationService.h"

namespace Ruvadi::Engine
{

LocationService::LocationService(Runtime&) {}

void LocationService::Start()
{
    ++m_startCount;
    if (m_status == LocationServiceStatus::Running)
        return;
    // The player's setting is read only here, so a Failed service can be started again once
    // location is allowed.
    m_status = m_enabledByUser ? LocationServiceStatus::Running : LocationServiceStatus::Failed;
}

void LocationService::Stop()
{
    ++m_stopCount;
    m_status = LocationServiceStatus::Stopped;
    m_last.reset();
}

std::optional<LocationInfo> LocationService::LastData() const
{
    if (m_status != LocationServiceStatus::Running)
        return std::nullopt;
    return m_last;
}

void LocationService::PushFix(const LocationInfo& fix)
{
    if (m_status == LocationServiceStatus::Running)
        m_last = fix;
}

} // namespace Ruvadi::Engine
