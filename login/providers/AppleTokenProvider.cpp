/*
 * Offers the Apple login as a token request: it runs a full AppleAuthProvider login and returns
 * the credential message with a receipt for cleaning up. The source behind the current token is
 * kept in m_state, which the pending login and the receipt share, so neither needs this object to
 * stay alive. CleanupToken and the receipt run the same Cleanup on that state.
 */
#include "login/providers/AppleTokenProvider.h"

#include "login/api/AuthProviderIds.h"
#include "login/auth/AuthLog.h"
#include "login/providers/AppleAuthProvider.h"
#include "platform/promises/Promise.h"
#include "platform/promises/Receipt.h"

#include <utility>

namespace Corvane::Platform::Auth
{
namespace
{

template <typename State> void Cleanup(State& state)
{
    // Resetting the source makes a repeated cleanup do nothing, so CleanupToken and the receipt
    // may both run.
    if (state.ActiveAuthSource)
    {
        state.ActiveAuthSource->ClearCredentials();
        state.ActiveAuthSource.reset();
    }
}

} // namespace

AppleTokenProvider::AppleTokenProvider(std::string serverHost, std::string webClientId,
                                       AppleTokenFromWeb getAppleTokenFromWeb, AppleEnvironment environment)
    : m_serverHost(std::move(serverHost)), m_webClientId(std::move(webClientId)),
      m_getAppleTokenFromWebMethod(std::move(getAppleTokenFromWeb)), m_environment(std::move(environment))
{
}

std::string AppleTokenProvider::Id() const
{
    return std::string(AuthProviderIds::Apple);
}

void AppleTokenProvider::CleanupToken()
{
    Cleanup(*m_state);
}

Promises::Future<TokenProviderResult> AppleTokenProvider::RequestToken(const ITokenRequestOptions* /*options*/)
{
    // Only the reference is dropped here. The stored token is wiped by the new login, which clears
    // credentials before its web step.
    if (m_state->ActiveAuthSource)
    {
        AuthLog::Warn("Active AppleToken already exists.");
        m_state->ActiveAuthSource.reset();
    }
    Promises::Future<TokenProviderResult> future;
    auto promise = Promises::Promise<TokenProviderResult>::Create(future);
    // The provider lives until its login has answered.
    auto provider =
        std::make_shared<AppleAuthProvider>(m_serverHost, m_webClientId, m_getAppleTokenFromWebMethod, m_environment);
    const AppleAuthProviderOptions options;
    provider->Login(&options)
        .OnSucceeded(
            [state = m_state, promise, provider](const AuthProviderLoginResult& result) mutable
            {
                auto source = std::dynamic_pointer_cast<AppleAuthSource>(result.AuthSource);
                // The token is checked apart from the login result, because the exchange can
                // succeed with an empty token, for which CurrentToken gives none.
                const auto token = source ? source->CurrentToken() : std::nullopt;
                if (!result.Success() || !token)
                {
                    TokenProviderResult failed("Apple token request failed.");
                    failed.WasCanceled = result.WasCanceled;
                    promise.CompleteSucceeded(std::move(failed));
                    return;
                }
                state->ActiveAuthSource = source;
                auto receipt =
                    std::make_shared<Promises::Receipt>(Promises::Receipt::Create([state] { Cleanup(*state); }));
                promise.CompleteSucceeded(TokenProviderResult(*token, std::move(receipt)));
            })
        .Dispose();
    return future;
}

} // namespace Corvane::Platform::Auth
