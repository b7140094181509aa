#pragma once
// The device description that fills every record's common filters: fourteen texts, eleven of them set at
// construction (network type, game context and the IP country stay empty; the filters take the first two from the
// recorder utilities). A plain value; copy it freely.

#include <string>

namespace Corvane::Platform::Mirrin
{
class IDeviceManager;
}

namespace Corvane::Platform::Analytics::Telemetry
{

struct PlatformInformation
{
    std::string ApplicationIdentifier;
    std::string OperatingSystemName;
    std::string DeviceModel;
    std::string LocaleCountryCode;
    std::string LocaleLanguageCode; // always a two-letter language code or empty
    std::string QualityLevel;
    std::string NetworkConnectivityType;
    std::string GameContext;
    std::string Timezone;
    std::string IPCountryCode;
    std::string GraphicsDeviceVendor;
    std::string GraphicsDeviceName;
    std::string GraphicsDeviceType;
    std::string GraphicsShaderLevel;

    PlatformInformation() = default;
    PlatformInformation(std::string applicationIdentifier, std::string operatingSystemName, std::string deviceModel,
                        std::string localeCountryCode, std::string localeLanguageCode, std::string qualityLevel,
                        std::string timezone, std::string graphicsDeviceVendor, std::string graphicsDeviceName,
                        std::string graphicsDeviceType, std::string graphicsShaderLevel);
    // Country and language from the plug-in's device services, both empty without them; time zone and graphics
    // texts empty.
    PlatformInformation(std::string applicationIdentifier, std::string operatingSystemName, std::string deviceModel,
                        std::string qualityLevel, const Corvane::Platform::Mirrin::IDeviceManager* deviceManager);

    friend bool operator==(const PlatformInformation&, const PlatformInformation&) = default;
};

} // namespace Corvane::Platform::Analytics::Telemetry
