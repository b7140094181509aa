#pragma once
// The Facebook token for account linking: an interactive Facebook login (SDK log-out, then the SDK login) whose
// source's FbTokenProto is the token. CleanupToken logs the SDK out. Main thread only.

#include "login/auth/ITokenRequestOptions.h"
#include "login/providers/IFacebookTokenProvider.h"
#include "login/providers/LoginTokenProvider.h"

namespace Corvane::Platform::Mirrin::Tasks
{
class IAsyncTaskQueue;
}

namespace Corvane::Platform::Auth
{

class IFacebookSdk;

class FacebookTokenRequestOptions final : public ITokenRequestOptions
{
};

class FacebookTokenProvider final : public LoginTokenProvider, public IFacebookTokenProvider
{
public:
    // Both outlive the provider.
    FacebookTokenProvider(IFacebookSdk& sdk, Mirrin::Tasks::IAsyncTaskQueue& queue);

protected:
    Promises::Future<AuthProviderLoginResult> RunLogin() override;
    [[nodiscard]] std::optional<std::any> TokenOf(Mirrin::IAuthSource& source) const override;

private:
    IFacebookSdk& m_sdk;
    Mirrin::Tasks::IAsyncTaskQueue& m_queue;
};

} // namespace Corvane::Platform::Auth
