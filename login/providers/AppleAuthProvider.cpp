/*
 * Builds a fresh AppleAuthSource for each operation and reports how the login ended. Login and
 * LoginWithCachedCredentials both go through WithSource, which waits for the text key, because a
 * source can read or keep a stored token only with that key. Login then wipes the stored
 * credentials and runs the web sign-in, while the cached path hands the source over as loaded. A
 * failed login still completes its future successfully, with a result that holds no source.
 */
#include "login/providers/AppleAuthProvider.h"

#include "login/api/AuthProviderIds.h"
#include "login/auth/AuthLog.h"
#include "platform/promises/Promise.h"

#include <utility>

namespace Corvane::Platform::Auth
{

AppleAuthProvider::AppleAuthProvider(std::string serverHost, std::string webClientId,
                                     AppleTokenFromWeb getAppleTokenFromWeb, AppleEnvironment environment)
    : m_serverHost(std::move(serverHost)), m_webClientId(std::move(webClientId)),
      m_getAppleTokenFromWebMethod(std::move(getAppleTokenFromWeb)), m_environment(std::move(environment))
{
}

std::string AppleAuthProvider::Id() const
{
    return std::string(AuthProviderIds::Apple);
}

void AppleAuthProvider::WithSource(std::function<void(std::shared_ptr<AppleAuthSource>)> then,
                                   std::function<void()> onGone)
{
    // The callback captures a bare this, so it may run only while the provider exists. m_lifetime
    // is passed along for that reason: once it has expired, onGone answers instead.
    WhenTextKeyKnown(
        m_environment.TextKeys.get(), m_lifetime,
        [this, then = std::move(then)](std::optional<TextKey> key)
        {
            then(std::make_shared<AppleAuthSource>(m_webClientId, m_getAppleTokenFromWebMethod, m_serverHost,
                                                   m_environment, std::move(key)));
        },
        std::move(onGone));
}

Promises::Future<AuthProviderLoginResult> AppleAuthProvider::Login(const IAuthProviderOptions* /*options*/)
{
    Promises::Future<AuthProviderLoginResult> future;
    auto promise = Promises::Promise<AuthProviderLoginResult>::Create(future);
    WithSource(
        [promise](std::shared_ptr<AppleAuthSource> source)
        {
            // Clearing comes first, so a login that then fails or is cancelled leaves no earlier
            // token for LoginWithCachedCredentials to load.
            source->ClearCredentials();
            RunAppleLogin(promise, source);
        },
        [promise]() mutable { promise.CompleteSucceeded(AuthProviderLoginResult()); });
    return future;
}

void AppleAuthProvider::RunAppleLogin(Promises::Promise<AuthProviderLoginResult> promise,
                                      const std::shared_ptr<AppleAuthSource>& authSource)
{
    authSource->Login()
        .OnSucceeded([promise, authSource]() mutable
                     { promise.CompleteSucceeded(AuthProviderLoginResult(authSource)); })
        .OnFailed(
            [promise, authSource](const Promises::ExceptionPtr& error) mutable
            {
                AuthLog::Warn("Apple login failed: {0}", error->what());
                AuthProviderLoginResult result;
                // The source sets its reason before it fails the future, so it can be read here. A
                // failed web step left 1001, which gives true; a failed exchange left 1000, which
                // gives false.
                result.WasCanceled = authSource->LastFailureReason() == AppleAuthSource::kCanceledError;
                promise.CompleteSucceeded(std::move(result));
            })
        .Dispose();
}

Promises::Future<AuthProviderLoginResult> AppleAuthProvider::LoginWithCachedCredentials()
{
    Promises::Future<AuthProviderLoginResult> future;
    auto promise = Promises::Promise<AuthProviderLoginResult>::Create(future);
    // The source is handed over even when it loaded no token; its GetCredentials then answers with
    // none.
    WithSource([promise](std::shared_ptr<AppleAuthSource> source) mutable
               { promise.CompleteSucceeded(AuthProviderLoginResult(std::move(source))); },
               [promise]() mutable { promise.CompleteSucceeded(AuthProviderLoginResult()); });
    return future;
}

void AppleAuthProvider::Logout()
{
    // Clearing stores the empty text: no key is needed.
    std::make_shared<AppleAuthSource>(m_webClientId, m_getAppleTokenFromWebMethod, m_serverHost, m_environment,
                                      std::nullopt)
        ->ClearCredentials();
}

} // namespace Corvane::Platform::Auth
