#pragma once
// The fixed values of one build. Keys, identifiers and hosts are build settings (see core/BuildSettings.cmake),
// empty unless the build supplies them; the others are ordinary values of this build.

#include "core/SharedLoginBuildEnvironment.h"

#include <cstdint>
#include <string_view>

namespace Ruvadi::Core
{

class BuildConstants
{
public:
    static constexpr bool UseCCS = true;
    static constexpr std::string_view BundleId = "com.corvanelabs.astrellevalorgrid";
    static constexpr std::string_view iOSStoreAppId = "";
    static constexpr std::string_view CorvaneKidsClientId = "astrelle-valorgrid";
    static constexpr Core::SharedLoginBuildEnvironment SharedLoginBuildEnvironment =
        Core::SharedLoginBuildEnvironment::Release;
    static constexpr std::string_view SharedLoginEnvironmentSuffix = "";
    static constexpr std::string_view BuildVersion = "0.12.0";
    static constexpr std::int32_t BuildNumber = 1384548;

    // Whether the player's watermark is laid over the screen: the build option RUVADI_DISPLAY_WATERMARK, off unless
    // a development build asks for it.
    [[nodiscard]] static bool DisplayWatermark();

    // Build settings.
    [[nodiscard]] static std::string_view ClientId();
    [[nodiscard]] static std::string_view ServerURL();
    [[nodiscard]] static std::string_view AddressablesURL();
    [[nodiscard]] static std::string_view CorvaneKidsApiKey();
    [[nodiscard]] static std::string_view PreLoginAPIKey();
    // The pre-login analytics gateway: the environment ("ANALYTICS_INT", "ANALYTICS_REL"; empty: the integration
    // one in a development build, the release one otherwise) and the base URL of each. Without a URL nothing is
    // sent and the batches stay on disk.
    [[nodiscard]] static std::string_view PreLoginAnalyticsEnvironment();
    [[nodiscard]] static std::string_view PreLoginAnalyticsIntURL();
    [[nodiscard]] static std::string_view PreLoginAnalyticsRelURL();
    [[nodiscard]] static std::string_view GuestLoginAPIKey();
    [[nodiscard]] static std::string_view LogServiceAPIKey();
    [[nodiscard]] static std::string_view AppsFlyerDevKey();
    // The maker's maps kit's API key, which the app hands the map as its content "Maps SDK/MapsAuthConfig".
    [[nodiscard]] static std::string_view KeelmarkAPIKey();
    // The kid-safe service's single-sign-on client credential (Base64 of a client id and secret).
    [[nodiscard]] static std::string_view SsoAuthKey();
    // The maker's privacy-policy and terms-of-service pages (placeholders unless the build names them).
    [[nodiscard]] static std::string_view PrivacyPolicyURL();
    [[nodiscard]] static std::string_view TermsOfServiceURL();
};

} // namespace Ruvadi::Core
