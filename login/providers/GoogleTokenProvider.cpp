/*
 * Obtains a Google token by running a whole Google login: RunLogin starts it through a short-lived
 * GoogleAuthProvider, and TokenOf reads the token out of an auth source.
 */
#include "login/providers/GoogleTokenProvider.h"

#include "login/providers/GoogleAuthProvider.h"
#include "login/providers/GoogleAuthSource.h"

#include <utility>

namespace Corvane::Platform::Auth
{

GoogleTokenProvider::GoogleTokenProvider(std::string clientId, std::string webClientId,
                                         GoogleSignInServiceProvider& signInServices,
                                         Mirrin::Tasks::IAsyncTaskQueue& queue)
    : LoginTokenProvider(GoogleAuthProvider::ID,
                         {"Active GoogleToken already exists.", "Google token request failed."}),
      m_clientId(std::move(clientId)), m_webClientId(std::move(webClientId)), m_signInServices(signInServices),
      m_queue(queue)
{
}

Promises::Future<AuthProviderLoginResult> GoogleTokenProvider::RunLogin()
{
    // A new provider configures the sign-in service again with the held client ids.
    GoogleAuthProvider provider(m_clientId, m_webClientId, m_signInServices, m_queue);
    // The options and the provider are locals that end when this returns, while the future may
    // complete later, so the login can rely on neither past this call.
    const GoogleAuthProviderOptions options;
    return provider.Login(&options);
}

std::optional<std::any> GoogleTokenProvider::TokenOf(Mirrin::IAuthSource& source) const
{
    // The pointer form of the cast gives null for a source of another type, which then reads as no
    // token.
    auto* google = dynamic_cast<GoogleAuthSource*>(&source);
    auto token = google != nullptr ? google->CurrentToken() : std::nullopt;
    return token ? std::optional<std::any>(std::move(*token)) : std::nullopt;
}

} // namespace Corvane::Platform::Auth
