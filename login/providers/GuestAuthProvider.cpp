/*
 * Decides whether a guest login can use the cached token or must first have one created and saved.
 * Either way the result carries only the shared auth source, not the token, so the token has to be
 * in the cache before a login completes. Promises of logins that need a new token gather in
 * Waiting, and FinishCreation settles them together.
 */
#include "login/providers/GuestAuthProvider.h"

#include "login/api/AuthProviderIds.h"
#include "login/auth/AuthLog.h"
#include "login/auth/CoreUtil.h"
#include "login/providers/GuestAuthSource.h"
#include "login/providers/GuestTokenCache.h"
#include "login/providers/GuestTokenCreatorServer.h"
#include "platform/promises/PromiseUtil.h"

#include <utility>

namespace Corvane::Platform::Auth
{

// The collaborators and the waiting list live in a shared State that the callbacks capture, so a
// creation in flight can finish after the provider is destroyed.
GuestAuthProvider::GuestAuthProvider(std::shared_ptr<IGuestTokenCache> tokenCache,
                                     std::shared_ptr<IGuestTokenCreator> guestTokenCreator,
                                     std::shared_ptr<GuestAuthSource> authSource)
    : m_state(std::make_shared<State>())
{
    m_state->TokenCache = std::move(tokenCache);
    m_state->GuestTokenCreator = std::move(guestTokenCreator);
    m_state->AuthSource = std::move(authSource);
}

std::string GuestAuthProvider::Id() const
{
    return std::string(AuthProviderIds::GuestLoginToken);
}

Promises::Future<AuthProviderLoginResult> GuestAuthProvider::Login(const IAuthProviderOptions* /*options*/)
{
    AuthLog::Verbose("Attempting login as guest...");
    Promises::Future<AuthProviderLoginResult> future;
    auto promise = Promises::Promise<AuthProviderLoginResult>::Create(future);
    m_state->TokenCache->TryGetToken()
        .OnSucceeded(
            [state = m_state, promise](const std::optional<std::string>& token) mutable
            {
                // An empty string counts as no token, so it leads to a creation just as an absent
                // one does.
                if (token && !token->empty())
                {
                    AuthLog::Verbose("Using existing guest token from cache");
                    promise.CompleteSucceeded(CreateLoginResult(*state));
                    return;
                }
                AuthLog::Verbose("No guest token found in cache.  Attempting to create new one...");
                CreateNewGuestTokenAndCache(state, promise);
            })
        .OnFailed([promise](const Promises::ExceptionPtr& error) mutable { promise.CompleteFailed(error); })
        .Dispose();
    return future;
}

Promises::Future<AuthProviderLoginResult> GuestAuthProvider::LoginWithCachedCredentials()
{
    return Promises::PromiseUtil::GetSucceededFuture(CreateLoginResult(*m_state));
}

void GuestAuthProvider::CreateNewGuestTokenAndCache(const std::shared_ptr<State>& state,
                                                    Promises::Promise<AuthProviderLoginResult> promise)
{
    // Added before the size check and before CreateToken: the first login sees size 1 and starts
    // the creation, a second sees 2 and only waits. A creation that finishes at once also finds
    // its own promise in the list.
    state->Waiting.push_back(std::move(promise));
    if (state->Waiting.size() > 1)
    {
        AuthLog::Verbose("A guest token is being created already; this login waits for it");
        return;
    }
    state->GuestTokenCreator->CreateToken()
        .OnSucceeded(
            [state](const std::vector<std::uint8_t>& secret)
            {
                AuthLog::Info("Successfully created new guest token.  Now saving to cache...");
                // The secret is raw bytes and the cache holds text, hence Base64; GuestAuthSource
                // decodes it again.
                state->TokenCache->SetToken(CoreUtil::Base64Encode(secret))
                    .OnSucceeded(
                        [state]
                        {
                            AuthLog::Info("Successfully saved guest token to cache");
                            // Logins complete only after the save, because the auth source reads
                            // the token from the cache. A failed save fails them instead.
                            FinishCreation(state, nullptr);
                        })
                    .OnFailed([state](const Promises::ExceptionPtr& error) { FinishCreation(state, error); })
                    .Dispose();
            })
        .OnFailed([state](const Promises::ExceptionPtr& error) { FinishCreation(state, error); })
        .Dispose();
}

// Each end of a creation, good or bad, must come through here. If the list were never emptied,
// later logins would see a size above 1 and wait for a creation that is no longer running. A null
// failure means success.
void GuestAuthProvider::FinishCreation(const std::shared_ptr<State>& state, const Promises::ExceptionPtr& failure)
{
    // Emptied first: a caller that logs in again inside its continuation starts a new creation.
    auto waiting = std::exchange(state->Waiting, {});
    for (auto& promise : waiting)
    {
        if (failure)
        {
            promise.CompleteFailed(failure);
        }
        else
        {
            promise.CompleteSucceeded(CreateLoginResult(*state));
        }
    }
}

AuthProviderLoginResult GuestAuthProvider::CreateLoginResult(const State& state)
{
    return AuthProviderLoginResult(state.AuthSource);
}

} // namespace Corvane::Platform::Auth
