#pragma once
// The Google sign-in service over the Android bridge: the proxy "cvx-auth-google-sign-in" and the Android class
// "com.corvanelabs.platform.authgooglesignin.AuthGoogleSignInApi", started with the current activity. One exists
// per process (GoogleSignInServiceProvider). Main thread only: the proxy asserts it.

#include "login/providers/IGoogleSignInService.h"

namespace Ruvadi::Engine
{
class AndroidBridge;
}

namespace Corvane::Platform::NativeUtil
{
class NativeProxy;
class NativeProxyManager;
} // namespace Corvane::Platform::NativeUtil

namespace Corvane::Platform::Auth
{

class GoogleSignInService final : public IGoogleSignInService
{
public:
    static constexpr const char* ProxyId = "cvx-auth-google-sign-in";
    static constexpr const char* AndroidClassName = "com.corvanelabs.platform.authgooglesignin.AuthGoogleSignInApi";

    // Starts the proxy and the Android side; throws when the Android class is missing or refuses "initialize"
    // (the failure goes to the creator). Both outlive the service.
    GoogleSignInService(NativeUtil::NativeProxyManager& proxies, Ruvadi::Engine::AndroidBridge& bridge);
    GoogleSignInService(const GoogleSignInService&) = delete;
    GoogleSignInService& operator=(const GoogleSignInService&) = delete;

    void ConfigureSignIn(const std::string& clientId, const std::string& webClientId) override;
    // Fails with "Failed to parse sign in result status: " and the text when the answer's Result names no result,
    // and with the bridge's failure when the request fails.
    Promises::Future<SignInResponse> SignIn() override;
    Promises::Future<SignInResponse> SilentSignIn() override;
    void SignOut() override;

private:
    Promises::Future<SignInResponse> Request(const char* requestName);

    NativeUtil::NativeProxy& m_proxy;
};

} // namespace Corvane::Platform::Auth
