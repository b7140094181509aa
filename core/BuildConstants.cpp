/*
 * Hands out the settings of core/BuildSettings.h unchanged, one accessor per setting, with no
 * state, check or fallback of its own. Code that includes core/BuildConstants.h reaches the values
 * through these calls, so the settings header is a dependency of this source.
 */
#include "core/BuildConstants.h"

#include "core/BuildSettings.h"

namespace Ruvadi::Core
{

std::string_view BuildConstants::PrivacyPolicyURL()
{
    return BuildSettings::kPrivacyPolicyUrl;
}
std::string_view BuildConstants::TermsOfServiceURL()
{
    return BuildSettings::kTermsOfServiceUrl;
}
std::string_view BuildConstants::ClientId()
{
    return BuildSettings::kClientId;
}
std::string_view BuildConstants::ServerURL()
{
    return BuildSettings::kServerUrl;
}
std::string_view BuildConstants::AddressablesURL()
{
    return BuildSettings::kAddressablesUrl;
}
std::string_view BuildConstants::CorvaneKidsApiKey()
{
    return BuildSettings::kCorvaneKidsApiKey;
}
std::string_view BuildConstants::PreLoginAPIKey()
{
    return BuildSettings::kPreLoginApiKey;
}
// An empty setting comes back empty: choosing between the integration and the release environment
// is left to the caller.
std::string_view BuildConstants::PreLoginAnalyticsEnvironment()
{
    return BuildSettings::kPreLoginAnalyticsEnvironment;
}
// Not tested for emptiness here, so a caller checks before building a request from it.
std::string_view BuildConstants::PreLoginAnalyticsIntURL()
{
    return BuildSettings::kPreLoginAnalyticsIntUrl;
}
std::string_view BuildConstants::PreLoginAnalyticsRelURL()
{
    return BuildSettings::kPreLoginAnalyticsRelUrl;
}
std::string_view BuildConstants::GuestLoginAPIKey()
{
    return BuildSettings::kGuestLoginApiKey;
}
std::string_view BuildConstants::LogServiceAPIKey()
{
    return BuildSettings::kLogServiceApiKey;
}
std::string_view BuildConstants::AppsFlyerDevKey()
{
    return BuildSettings::kAppsFlyerDevKey;
}
std::string_view BuildConstants::KeelmarkAPIKey()
{
    return BuildSettings::kKeelmarkApiKey;
}
bool BuildConstants::DisplayWatermark()
{
    return BuildSettings::kDisplayWatermark;
}

// Returned as the stored Base64 text, not decoded.
std::string_view BuildConstants::SsoAuthKey()
{
    return BuildSettings::kSsoAuthKey;
}

} // namespace Ruvadi::Core
