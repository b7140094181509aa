#pragma once
// The Google token for account linking: an interactive Google login (the device is signed out, the account chooser
// shown) whose source's GoogleToken is the token. The device stays signed in to Google until CleanupToken. Main
// thread only.

#include "login/auth/ITokenRequestOptions.h"
#include "login/providers/LoginTokenProvider.h"

namespace Corvane::Platform::Mirrin::Tasks
{
class IAsyncTaskQueue;
}

namespace Corvane::Platform::Auth
{

class GoogleSignInServiceProvider;

class GoogleTokenRequestOptions final : public ITokenRequestOptions
{
};

class GoogleTokenProvider final : public LoginTokenProvider
{
public:
    // Both references outlive the provider.
    GoogleTokenProvider(std::string clientId, std::string webClientId, GoogleSignInServiceProvider& signInServices,
                        Mirrin::Tasks::IAsyncTaskQueue& queue);

protected:
    Promises::Future<AuthProviderLoginResult> RunLogin() override;
    [[nodiscard]] std::optional<std::any> TokenOf(Mirrin::IAuthSource& source) const override;

private:
    std::string m_clientId;
    std::string m_webClientId;
    GoogleSignInServiceProvider& m_signInServices;
    Mirrin::Tasks::IAsyncTaskQueue& m_queue;
};

} // namespace Corvane::Platform::Auth
