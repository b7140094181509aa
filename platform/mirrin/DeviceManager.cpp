#include "platform/mirrin/IDeviceManager.h"
#include "platform/mirrin/LocationBindings.h"
#include "platform/mirrin/LogApi.h"
#include "platform/mirrin/PluginBindings.h"

#include <algorithm>
#include <cstring>

namespace Corvane::Platform::Mirrin
{

std::string ToString(ProviderStatus status)
{
    static constexpr const char* kNames[] = {"Undefined", "Stopped", "Initialized",
                                             "Running",   "Failed",  "PermissionDenied"};
    const auto value = static_cast<std::uint32_t>(status);
    return value < std::size(kNames) ? kNames[value] : std::to_string(value);
}

std::string ToString(LocationType type)
{
    static constexpr const char* kNames[] = {"Undefined", "Measured", "Computed", "Interpolated"};
    const auto value = static_cast<std::uint32_t>(type);
    return value < std::size(kNames) ? kNames[value] : std::to_string(value);
}

std::int64_t DeviceManager::AddLocationUpdate(LocationListener listener)
{
    std::lock_guard lock(m_lock);
    m_locationUpdate.push_back(Listener{m_nextId, std::move(listener)});
    return m_nextId++;
}

void DeviceManager::RemoveLocationUpdate(std::int64_t listener)
{
    std::lock_guard lock(m_lock);
    const auto found = std::find_if(m_locationUpdate.begin(), m_locationUpdate.end(),
                                    [listener](const Listener& entry) { return entry.Id == listener; });
    if (found != m_locationUpdate.end())
        m_locationUpdate.erase(found);
}

void DeviceManager::OnNativeLocationUpdateEvent(const std::uint8_t* buffer)
{
    if (buffer == nullptr)
        return;
    Native::LocationData data{};
    std::memcpy(&data, buffer, sizeof(data));
    const auto fix = Location::From(data);
    std::vector<LocationListener> listeners;
    {
        std::lock_guard lock(m_lock);
        for (const auto& entry : m_locationUpdate)
            listeners.push_back(entry.Call);
    }
    if (listeners.empty())
        return; // nobody listens: the fix is dropped
    m_queue.DispatchOnMain(
        [fix, listeners = std::move(listeners)]
        {
            LogApi::LogInfo("Location update [{0}, {1}, {2}, {3}, {4}] {5} {6}", fix.LatitudeDeg, fix.LongitudeDeg,
                            fix.AltitudeM, fix.AccuracyM, fix.TimestampS, ToString(fix.LocationType),
                            ToString(fix.ProviderStatus));
            try
            {
                for (const auto& listener : listeners)
                    listener(fix);
            }
            catch (...)
            {
                LogApi::LogError(std::current_exception());
            }
        },
        {});
}

CompassHeading DeviceManager::CurrentHeading() const
{
    const auto data = LocationBindings::GetCurrentHeading();
    return CompassHeading{data.HeadingDeg, data.TimestampS};
}

Location DeviceManager::CurrentLocation() const
{
    return Location::From(LocationBindings::GetCurrentLocation());
}

std::string DeviceManager::CountryCode() const
{
    return PluginBindings::GetDeviceCountryCode();
}

std::string DeviceManager::LanguageCode() const
{
    return PluginBindings::GetDeviceLanguageCode();
}

std::string DeviceManager::Timezone() const
{
    return PluginBindings::GetDeviceTimezone();
}

} // namespace Corvane::Platform::Mirrin
