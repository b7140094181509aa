/*
 * Forwards each request to the borrowed device manager, which must therefore outlive the provider,
 * and caches nothing.
 */
#include "economy/storelibrary/MirrinCountryCodeProvider.h"

#include "platform/mirrin/IDeviceManager.h"

namespace Corvane::Platform::InAppPurchases::Internal
{

std::string MirrinCountryCodeProvider::GetCountryCode()
{
    return m_deviceManager.CountryCode();
}

} // namespace Corvane::Platform::InAppPurchases::Internal
