#pragma once
// The Facebook login through the Facebook SDK: the SDK holds the signed-in state; the session gets a
// FacebookAuthSource that sends the SDK's access token. The cached login reuses a signed-in SDK user and falls
// back to the interactive login without one. The provider's futures never fail. Main thread only.

#include "login/api/IAuthProvider.h"
#include "login/api/IAuthProviderOptions.h"

#include <string>

namespace Corvane::Platform::Mirrin::Tasks
{
class IAsyncTaskQueue;
}

namespace Corvane::Platform::Auth
{

class IFacebookSdk;

// The Facebook login takes no options.
class FacebookAuthProviderOptions final : public IAuthProviderOptions
{
};

class FacebookAuthProvider final : public IAuthProvider
{
public:
    static constexpr const char* ID = "facebook";

    // Both outlive the provider.
    FacebookAuthProvider(IFacebookSdk& sdk, Mirrin::Tasks::IAsyncTaskQueue& queue);

    [[nodiscard]] std::string Id() const override { return ID; }
    // Logs the SDK out, then runs the SDK login.
    Promises::Future<AuthProviderLoginResult> Login(const IAuthProviderOptions* options) override;
    Promises::Future<AuthProviderLoginResult> LoginWithCachedCredentials() override;
    void Logout() override;

private:
    Promises::Future<AuthProviderLoginResult> StartFacebookAuth(bool useCachedLogin);

    IFacebookSdk& m_sdk;
    Mirrin::Tasks::IAsyncTaskQueue& m_queue;
};

} // namespace Corvane::Platform::Auth
