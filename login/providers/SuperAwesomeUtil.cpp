#include "login/providers/SuperAwesomeUtil.h"

#include "login/auth/CoreUtil.h"

#include <algorithm>

namespace Corvane::Platform::Auth
{
namespace
{

std::string JoinPermissions(const std::vector<std::string>& permissions)
{
    std::string text;
    for (const auto& permission : permissions)
    {
        if (!text.empty())
        {
            text += ',';
        }
        text += permission;
    }
    return text;
}

} // namespace

std::string SuperAwesomeUtil::GetRegistrationUrl(std::string baseUrl, const RegistrationUrlOptions& options)
{
    CoreUtil::UrlParamsBuilder builder(std::move(baseUrl));
    builder.AddParameter("clientId", options.ClientId)
        .AddParameter("automaticActivation", "true")
        .AddParameter("skipRedirect", "true")
        .AddParameter("hideSignIn", "true");
    if (!options.RequiredPermissions.empty())
    {
        builder.AddParameter("permissionsToRequest", JoinPermissions(options.RequiredPermissions));
    }
    if (options.DateOfBirth && options.DateOfBirth->ok())
    {
        const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::sys_days(*options.DateOfBirth).time_since_epoch())
                                .count();
        if (millis >= 0)
        {
            builder.AddParameter("dob", std::to_string(millis));
        }
    }
    return builder.ToString();
}

std::string SuperAwesomeUtil::GetForgotPasswordUrl(std::string baseUrl, const ForgotPasswordUrlOptions& options)
{
    CoreUtil::UrlParamsBuilder builder(std::move(baseUrl));
    builder.AddParameter("clientId", options.ClientId);
    return builder.ToString();
}

bool SuperAwesomeUtil::CheckPermissions(bool isMinor, const std::vector<std::string>& requiredPermissions,
                                        const std::vector<std::string>& grantedPermissions)
{
    if (requiredPermissions.empty() || !isMinor)
    {
        return true;
    }
    if (grantedPermissions.empty())
    {
        return false;
    }
    return std::all_of(requiredPermissions.begin(), requiredPermissions.end(),
                       [&](const std::string& required) {
                           return std::find(grantedPermissions.begin(), grantedPermissions.end(), required) !=
                                  grantedPermissions.end();
                       });
}

} // namespace Corvane::Platform::Auth
