#pragma once
// The device's country code as the plug-in knows it, read at each call; empty text when it knows none. Main thread.

#include "economy/storelibrary/ICountryCodeProvider.h"

namespace Corvane::Platform::Mirrin
{
class IDeviceManager;
}

namespace Corvane::Platform::InAppPurchases::Internal
{

class MirrinCountryCodeProvider final : public ICountryCodeProvider
{
public:
    explicit MirrinCountryCodeProvider(Mirrin::IDeviceManager& deviceManager) : m_deviceManager(deviceManager) {}
    [[nodiscard]] std::string GetCountryCode() override;

private:
    Mirrin::IDeviceManager& m_deviceManager;
};

} // namespace Corvane::Platform::InAppPurchases::Internal
