/*
 * Answers the support desk's key, domain and app id queries from HelpshiftSettings, returning each
 * as a string the caller owns.
 */
#include "boot/login/HelpshiftConfig.h"

#include "boot/login/HelpshiftSettings.h"

namespace Ruvadi::Boot::Login
{

std::string HelpshiftConfig::ApiKey() const
{
    return HelpshiftSettings::kApiKey;
}

std::string HelpshiftConfig::DomainName() const
{
    return HelpshiftSettings::kDomainName;
}

std::string HelpshiftConfig::IosAppId() const
{
    return HelpshiftSettings::kIosAppId;
}

std::string HelpshiftConfig::AndroidAppId() const
{
    return HelpshiftSettings::kAndroidAppId;
}

} // namespace Ruvadi::Boot::Login
