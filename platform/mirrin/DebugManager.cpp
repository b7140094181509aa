#include "platform/mirrin/IDebugManager.h"
#include "platform/mirrin/LogApi.h"

namespace Corvane::Platform::Mirrin
{

void DebugManager::SetDeviceLocation(double latitudeDeg, double longitudeDeg, double altitudeM, double accuracyM,
                                     ProviderStatus status, LocationType type)
{
    LogApi::LogTo("Debug", LogLevelInternal::Info,
                  "Set device location [latitude: {0}, longitude: {1}, altitude: {2}, accuracy: {3}, status: {4}, "
                  "type: {5}]",
                  latitudeDeg, longitudeDeg, altitudeM, accuracyM, ToString(status), ToString(type));
    m_debugBindings.SetDeviceLocation(latitudeDeg, longitudeDeg, altitudeM, accuracyM,
                                      static_cast<std::uint32_t>(status), static_cast<std::uint32_t>(type));
}

} // namespace Corvane::Platform::Mirrin
