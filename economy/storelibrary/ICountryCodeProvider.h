#pragma once
// The player's country code for the store snapshot, read at each refresh (the device's, MirrinCountryCodeProvider,
// or one the game supplies). Empty text when none is known. Main thread.

#include <string>

namespace Corvane::Platform::InAppPurchases::Internal
{

class ICountryCodeProvider
{
public:
    virtual ~ICountryCodeProvider() = default;
    [[nodiscard]] virtual std::string GetCountryCode() = 0;
};

} // namespace Corvane::Platform::InAppPurchases::Internal
