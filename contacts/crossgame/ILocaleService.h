#pragma once
// What the cross-game screens know of the device's locale: its language (the engine's list), that language's
// two-letter code, the country, the time zone and the culture the screens format numbers and dates with. Made by
// each screen's localization manager and initialised with the platform's device manager when the screen's
// registry holds one. Main thread only.

#include "contacts/common/CultureInfo.h"
#include "engine/SystemLanguage.h"

#include <string>

namespace Corvane::Platform::Mirrin
{
class IDeviceManager;
}

namespace Corvane::Platform::CrossGameSocial::Internal
{

class ILocaleService
{
public:
    virtual ~ILocaleService() = default;

    // In slot order. A missing device manager is allowed: the country is then "US" and the time zone empty.
    virtual void Initialize(Mirrin::IDeviceManager* deviceManager) = 0;
    [[nodiscard]] virtual Ruvadi::Engine::SystemLanguage Language() const = 0;
    [[nodiscard]] virtual std::string Timezone() const = 0;
    [[nodiscard]] virtual std::string LanguageCode() const = 0;
    [[nodiscard]] virtual std::string CountryCode() const = 0;
    // Computed on the first read and kept for the service's lifetime.
    [[nodiscard]] virtual CultureInfo CurrentCultureInfo() const = 0;
};

} // namespace Corvane::Platform::CrossGameSocial::Internal
