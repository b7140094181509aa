#pragma once
// The device's locale as the cross-game screens read it: the language the engine reports for the device, the country
// and time zone of the platform's device manager ("US" and empty without one), and the culture picked from them once.
// DebugLocaleService (its own header) lets hand-set values win over these. A component made by the screen's
// localization manager; main thread only.
//
//     auto& locale = object.AddComponent<LocaleService>();
//     locale.Initialize(registry.TryGet<Mirrin::IDeviceManager>());
//     const CultureInfo culture = locale.CurrentCultureInfo();

#include "contacts/crossgame/ILocaleService.h"
#include "contacts/crossgame/LocaleServiceHelper.h"
#include "engine/Component.h"

namespace Corvane::Platform::CrossGameSocial::Internal
{

class LocaleService : public Ruvadi::Engine::Component, public ILocaleService
{
public:
    // The device manager is borrowed: the host that hands it to the screen keeps it for the screen's life.
    void Initialize(Mirrin::IDeviceManager* deviceManager) override { m_deviceManager = deviceManager; }
    [[nodiscard]] Ruvadi::Engine::SystemLanguage Language() const override;
    [[nodiscard]] std::string Timezone() const override;
    [[nodiscard]] std::string LanguageCode() const override;
    [[nodiscard]] std::string CountryCode() const override;
    // From LanguageCode and CountryCode as this service (or a derived one) reports them.
    [[nodiscard]] CultureInfo CurrentCultureInfo() const override;

private:
    LocaleServiceHelper m_localeServiceHelper;
    Mirrin::IDeviceManager* m_deviceManager = nullptr;
};

} // namespace Corvane::Platform::CrossGameSocial::Internal
