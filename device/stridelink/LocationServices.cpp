#include "device/stridelink/LocationServices.h"

#include "device/stridelink/IBackgroundApiService.h"
#include "device/stridelink/IDevicePermission.h"
#include "device/stridelink/Reflection.h"

namespace Corvane::Platform::StrideLink
{

bool AndroidLocationService::LocationDataIsAvailableInBackground()
{
    return m_permission.Granted();
}

bool IosLocationService::LocationDataIsAvailableInBackground()
{
    return m_bridge.LocationDataIsAvailableInBackground();
}

bool FakeLocationService::LocationDataIsAvailableInBackground()
{
    Util::Reflection::LogCall("FakeLocationService", "LocationDataIsAvailableInBackground");
    return m_bridge.LocationDataIsAvailableInBackground();
}

std::unique_ptr<ILocationService> LocationServiceFactory::Make(IBackgroundApiService& /*bridge*/,
                                                               ILocationDevicePermission& backgroundLocation)
{
    return std::make_unique<AndroidLocationService>(backgroundLocation);
}

} // namespace Corvane::Platform::StrideLink
