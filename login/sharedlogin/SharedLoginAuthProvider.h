#pragma once
// The login provider "cvx-shared-login-token": signs in with the token record set before each login (kept
// afterwards, so a cached login signs in with it again) and the device id; its logout deletes the private copy of
// an accepted token. Main thread only.

#include "login/api/IAuthProvider.h"
#include "login/sharedlogin/SharedLoginToken.h"

#include <optional>

namespace Corvane::Platform::Mirrin::Tasks
{
class IAsyncTaskQueue;
}

namespace Corvane::Platform::SharedLogin
{

class DeviceIdProvider;
class LoginTokenProvider;

class SharedLoginAuthProvider final : public Auth::IAuthProvider
{
public:
    // The queue outlives the provider.
    explicit SharedLoginAuthProvider(Mirrin::Tasks::IAsyncTaskQueue& queue) : m_queue(queue) {}

    // Both outlive the provider.
    void Initialize(LoginTokenProvider& loginTokenProvider, DeviceIdProvider& deviceIdProvider)
    {
        m_loginTokenProvider = &loginTokenProvider;
        m_deviceIdProvider = &deviceIdProvider;
    }
    void SetSharedLoginToken(std::optional<SharedLoginToken> sharedLoginToken)
    {
        m_sharedLoginToken = std::move(sharedLoginToken);
    }

    [[nodiscard]] std::string Id() const override;
    Promises::Future<Auth::AuthProviderLoginResult> Login(const Auth::IAuthProviderOptions* options) override;
    Promises::Future<Auth::AuthProviderLoginResult> LoginWithCachedCredentials() override;
    void Logout() override;

private:
    Promises::Future<Auth::AuthProviderLoginResult> LoginHelper();

    LoginTokenProvider* m_loginTokenProvider = nullptr;
    DeviceIdProvider* m_deviceIdProvider = nullptr;
    std::optional<SharedLoginToken> m_sharedLoginToken;
    Mirrin::Tasks::IAsyncTaskQueue& m_queue;
};

} // namespace Corvane::Platform::SharedLogin
