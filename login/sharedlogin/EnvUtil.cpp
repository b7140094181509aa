#include "login/sharedlogin/EnvUtil.h"

#include "core/Singleton.h"
#include "login/sharedlogin/SharedLoginLog.h"

#include <cstdint>
#include <string>

namespace Corvane::Platform::SharedLogin
{
namespace
{

using Ruvadi::Core::SharedLoginBuildEnvironment;

// The value's name, or its number when it has none.
std::string EnvironmentText(SharedLoginBuildEnvironment environment)
{
    switch (environment)
    {
    case SharedLoginBuildEnvironment::Unset:
        return "Unset";
    case SharedLoginBuildEnvironment::Dev:
        return "Dev";
    case SharedLoginBuildEnvironment::Release:
        return "Release";
    case SharedLoginBuildEnvironment::Qa:
        return "Qa";
    case SharedLoginBuildEnvironment::Dogfood:
        return "Dogfood";
    }
    return std::to_string(static_cast<std::int32_t>(environment));
}

} // namespace

SharedLoginHosts EnvUtil::Hosts()
{
    if (const auto* hosts = Ruvadi::Core::Singleton<ISharedLoginHosts>::Get()) // Get: else the build's hosts
        return SharedLoginHosts(hosts->Release(), hosts->Development());
    return SharedLoginHosts(RUVADI_SHARED_LOGIN_RELEASE_HOST, RUVADI_SHARED_LOGIN_DEV_HOST);
}

std::string EnvUtil::GetSettingsEndpointForEnv(SharedLoginBuildEnvironment environment)
{
    const auto hosts = Hosts();
    switch (environment)
    {
    case SharedLoginBuildEnvironment::Release:
        return "https://" + hosts.Release() + kSettingsPath;
    case SharedLoginBuildEnvironment::Dev:
    case SharedLoginBuildEnvironment::Qa:
    case SharedLoginBuildEnvironment::Dogfood:
        return "https://" + hosts.Development() + kSettingsPath;
    case SharedLoginBuildEnvironment::Unset:
        break;
    }
    SharedLoginLog::Error("Unrecognized build environment {0}, returning release endpoint",
                          EnvironmentText(environment));
    return "https://" + hosts.Release() + kSettingsPath;
}

std::string EnvUtil::GetAppGroupIdForEnv(SharedLoginBuildEnvironment environment)
{
    switch (environment)
    {
    case SharedLoginBuildEnvironment::Release:
        return kReleaseAppGroupId;
    case SharedLoginBuildEnvironment::Dev:
        return kDevAppGroupId;
    case SharedLoginBuildEnvironment::Qa:
        return kQaAppGroupId;
    case SharedLoginBuildEnvironment::Dogfood:
        return kDogfoodAppGroupId;
    case SharedLoginBuildEnvironment::Unset:
        break;
    }
    SharedLoginLog::Error("Unrecognized build environment {0}, returning release app group",
                          EnvironmentText(environment));
    return kReleaseAppGroupId;
}

} // namespace Corvane::Platform::SharedLogin
