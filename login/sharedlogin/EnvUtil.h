#pragma once
// Where the shared-login settings file lives for a build environment: the release host for Release, the development
// host for Dev, Qa and Dogfood; any other value is reported and reads as Release. The hosts are deployment settings
// (ISharedLoginHosts in the service locator, else the build's defaults). Main thread.

#include "core/SharedLoginBuildEnvironment.h"
#include "login/sharedlogin/SharedLoginHosts.h"

#include <string>

namespace Corvane::Platform::SharedLogin
{

class EnvUtil
{
public:
    static constexpr const char* kSettingsPath = "/prod/output_proto_path.pb";
    static constexpr const char* kReleaseAppGroupId = "group.com.corvanelabs.shared";
    static constexpr const char* kDevAppGroupId = "group.com.corvanelabs.shared.dev";
    static constexpr const char* kQaAppGroupId = "group.com.corvanelabs.shared.qa";
    static constexpr const char* kDogfoodAppGroupId = "group.com.corvanelabs.shared.dogfood";

    [[nodiscard]] static std::string GetSettingsEndpointForEnv(Ruvadi::Core::SharedLoginBuildEnvironment environment);
    [[nodiscard]] static std::string GetAppGroupIdForEnv(Ruvadi::Core::SharedLoginBuildEnvironment environment);
    // The hosts in the service locator, or the build's defaults.
    [[nodiscard]] static SharedLoginHosts Hosts();
};

} // namespace Corvane::Platform::SharedLogin
