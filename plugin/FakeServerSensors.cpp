#include "plugin/FakeServer.h"
#include "plugin/FakeServerDetail.h"

// The device's sensors: location and compass, their debug overrides, and the device texts.

namespace Corvane::Platform::Mirrin::Fake
{
namespace
{
using namespace Native;
using namespace Detail;
} // namespace

void FakeServer::PushLocation(const LocationData& location)
{
    {
        std::lock_guard lock(m_mutex);
        m_location = location;
    }
    DeliverEvent(Receiver::Location, [location](CallCallbackDelegate call, std::uintptr_t handle)
                 { call(handle, reinterpret_cast<const std::uint8_t*>(&location)); });
}

std::int32_t FakeServer::GetLocation(LocationData* location)
{
    std::lock_guard lock(m_mutex);
    if (m_forced[25] != 0)
        return m_forced[25];
    *location = m_location;
    return kApiSuccess;
}

std::int32_t FakeServer::GetHeading(CompassHeadingData* heading)
{
    std::lock_guard lock(m_mutex);
    if (m_forced[24] != 0)
        return m_forced[24];
    *heading = m_heading;
    return kApiSuccess;
}

std::int32_t FakeServer::SetDebugLocation(const LocationData& location)
{
    {
        std::lock_guard lock(m_mutex);
        Log("KestroDebugSetDeviceLocation");
        if (m_forced[40] != 0)
            return m_forced[40];
    }
    PushLocation(location);
    return kApiSuccess;
}

std::int32_t FakeServer::SetDebugHeading(double headingDeg)
{
    std::lock_guard lock(m_mutex);
    if (m_forced[39] != 0)
        return m_forced[39];
    m_heading.HeadingDeg = headingDeg;
    return kApiSuccess;
}

std::int32_t FakeServer::DeviceText(int which, const char** text)
{
    std::lock_guard lock(m_mutex);
    const int slot = 6 + which;
    Log("KestroPluginGetDevice" + std::to_string(which));
    if (m_forced[slot] != 0)
        return m_forced[slot];
    *text = m_textSet[which] ? m_texts[which].c_str() : nullptr;
    return kApiSuccess;
}

void FakeServer::SetCurrentLocation(const LocationData& location)
{
    std::lock_guard lock(m_mutex);
    m_location = location;
}

void FakeServer::SetCurrentHeading(const CompassHeadingData& heading)
{
    std::lock_guard lock(m_mutex);
    m_heading = heading;
}

void FakeServer::SetDeviceText(std::int32_t which, const char* text)
{
    std::lock_guard lock(m_mutex);
    if (which < 0 || which > 2)
        return;
    m_textSet[which] = text != nullptr;
    m_texts[which] = text != nullptr ? text : "";
}

} // namespace Corvane::Platform::Mirrin::Fake
