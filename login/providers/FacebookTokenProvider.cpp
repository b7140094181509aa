#include "login/providers/FacebookTokenProvider.h"

#include "login/providers/FacebookAuthProvider.h"
#include "login/providers/FacebookAuthSource.h"

namespace Corvane::Platform::Auth
{

FacebookTokenProvider::FacebookTokenProvider(IFacebookSdk& sdk, Mirrin::Tasks::IAsyncTaskQueue& queue)
    : LoginTokenProvider(FacebookAuthProvider::ID,
                         {"Active FacebookToken already exists.", "Facebook token request failed."}),
      m_sdk(sdk), m_queue(queue)
{
}

Promises::Future<AuthProviderLoginResult> FacebookTokenProvider::RunLogin()
{
    FacebookAuthProvider provider(m_sdk, m_queue);
    const FacebookAuthProviderOptions options;
    return provider.Login(&options);
}

std::optional<std::any> FacebookTokenProvider::TokenOf(Mirrin::IAuthSource& source) const
{
    auto* facebook = dynamic_cast<FacebookAuthSource*>(&source);
    if (facebook == nullptr)
    {
        return std::nullopt;
    }
    return std::any(facebook->CurrentToken());
}

} // namespace Corvane::Platform::Auth
