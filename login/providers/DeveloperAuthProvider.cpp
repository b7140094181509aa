#include "login/providers/DeveloperAuthProvider.h"

#include "login/api/AuthProviderIds.h"
#include "login/auth/AuthException.h"
#include "login/auth/AuthLog.h"
#include "platform/mirrin/DeveloperTokenAuthSource.h"
#include "platform/promises/PromiseUtil.h"

#include <memory>
#include <string>
#include <utility>

namespace Corvane::Platform::Auth
{

DeveloperAuthProvider::DeveloperAuthProvider(Ruvadi::Core::LocalSettings settings,
                                             Mirrin::Tasks::IAsyncTaskQueue& queue)
    : m_settings(std::move(settings)), m_queue(queue)
{
}

std::string DeveloperAuthProvider::Id() const
{
    return std::string(AuthProviderIds::Developer);
}

Promises::Future<AuthProviderLoginResult> DeveloperAuthProvider::Login(const IAuthProviderOptions* /*options*/)
{
    return SignIn();
}

Promises::Future<AuthProviderLoginResult> DeveloperAuthProvider::LoginWithCachedCredentials()
{
    return SignIn();
}

Promises::Future<AuthProviderLoginResult> DeveloperAuthProvider::SignIn()
{
    std::string token = m_settings.GameLoginToken();
    if (token.empty())
    {
        return Promises::PromiseUtil::GetFailedFuture<AuthProviderLoginResult>(std::make_shared<AuthException>(
            "No developer token in the local settings (game.login_token): set RUVADI_DEV_TOKEN"));
    }
    std::string email = m_settings.GameLoginUser();
    // Lengths only: both are the developer's credentials.
    AuthLog::Verbose("Signing in with the developer token ({0} bytes) of a {1}-byte e-mail", token.size(),
                     email.size());
    return Promises::PromiseUtil::GetSucceededFuture(AuthProviderLoginResult(
        std::make_shared<Mirrin::DeveloperTokenAuthSource>(std::move(token), std::move(email), m_queue)));
}

} // namespace Corvane::Platform::Auth
