/*
 * Fills the device description from texts given by the host or, for country and language, from the
 * device manager. Both constructors end in the longer one, which reduces the language text to its
 * two-letter code and stores the other texts as they come.
 */
#include "telemetry/PlatformInformation.h"

#include "platform/mirrin/IDeviceManager.h"
#include "telemetry/LocaleUtil.h"

#include <utility>

namespace Corvane::Platform::Analytics::Telemetry
{

namespace
{
// Keeps only the language part of a locale text, so "en-US" gives "en"; the result is empty when
// no culture is found.
[[nodiscard]] std::string LanguageOf(const std::string& code)
{
    const auto culture = Utils::LocaleUtil::ParseToCultureInfo(code);
    return culture ? culture->TwoLetterISOLanguageName : std::string();
}
} // namespace

// The parameters are all plain strings, so the compiler does not notice two swapped arguments;
// callers must keep to this order.
PlatformInformation::PlatformInformation(std::string applicationIdentifier, std::string operatingSystemName,
                                         std::string deviceModel, std::string localeCountryCode,
                                         std::string localeLanguageCode, std::string qualityLevel, std::string timezone,
                                         std::string graphicsDeviceVendor, std::string graphicsDeviceName,
                                         std::string graphicsDeviceType, std::string graphicsShaderLevel)
    : ApplicationIdentifier(std::move(applicationIdentifier)), OperatingSystemName(std::move(operatingSystemName)),
      DeviceModel(std::move(deviceModel)), LocaleCountryCode(std::move(localeCountryCode)),
      LocaleLanguageCode(LanguageOf(localeLanguageCode)), QualityLevel(std::move(qualityLevel)),
      Timezone(std::move(timezone)), GraphicsDeviceVendor(std::move(graphicsDeviceVendor)),
      GraphicsDeviceName(std::move(graphicsDeviceName)), GraphicsDeviceType(std::move(graphicsDeviceType)),
      GraphicsShaderLevel(std::move(graphicsShaderLevel))
{
}

// Delegates so that the device's language passes through the same reduction. The null test is made
// for each of the two calls, as the manager is optional.
PlatformInformation::PlatformInformation(std::string applicationIdentifier, std::string operatingSystemName,
                                         std::string deviceModel, std::string qualityLevel,
                                         const Corvane::Platform::Mirrin::IDeviceManager* deviceManager)
    : PlatformInformation(std::move(applicationIdentifier), std::move(operatingSystemName), std::move(deviceModel),
                          deviceManager != nullptr ? deviceManager->CountryCode() : std::string(),
                          deviceManager != nullptr ? deviceManager->LanguageCode() : std::string(),
                          std::move(qualityLevel), {}, {}, {}, {}, {})
{
}

} // namespace Corvane::Platform::Analytics::Telemetry
