#include "login/providers/SuperAwesomeAuthProvider.h"

#include "login/api/AuthProviderIds.h"
#include "login/auth/AuthLog.h"
#include "platform/promises/Promise.h"

#include <utility>

namespace Corvane::Platform::Auth
{

SuperAwesomeAuthProvider::SuperAwesomeAuthProvider(std::string clientId, std::string clientSecret,
                                                   SuperAwesomeEnvironment environment)
    : SuperAwesomeAuthProvider(std::move(clientId), std::move(clientSecret), DEFAULT_WEB_REQUEST_TIMEOUT_MS,
                               std::move(environment))
{
}

SuperAwesomeAuthProvider::SuperAwesomeAuthProvider(std::string clientId, std::string clientSecret,
                                                   std::int64_t webRequestTimeoutMs,
                                                   SuperAwesomeEnvironment environment)
    : m_clientId(std::move(clientId)), m_clientSecret(std::move(clientSecret)),
      m_webRequestTimeoutMs(webRequestTimeoutMs), m_environment(std::move(environment))
{
}

std::string SuperAwesomeAuthProvider::Id() const
{
    return std::string(AuthProviderIds::SuperAwesome);
}

std::shared_ptr<ISuperAwesomeAuthSource> SuperAwesomeAuthProvider::GetAuthSource(std::optional<TextKey> textKey)
{
    return std::make_shared<SuperAwesomeAuthSource>(m_clientId, m_clientSecret, m_webRequestTimeoutMs, m_environment,
                                                    std::move(textKey));
}

void SuperAwesomeAuthProvider::WithSource(std::function<void(std::shared_ptr<ISuperAwesomeAuthSource>)> then,
                                          std::function<void()> onGone)
{
    WhenTextKeyKnown(
        m_environment.TextKeys.get(), m_lifetime,
        [this, then = std::move(then)](std::optional<TextKey> key) { then(GetAuthSource(std::move(key))); },
        std::move(onGone));
}

Promises::Future<AuthProviderLoginResult> SuperAwesomeAuthProvider::Login(const IAuthProviderOptions* options)
{
    Promises::Future<AuthProviderLoginResult> future;
    auto promise = Promises::Promise<AuthProviderLoginResult>::Create(future);
    const auto* superAwesomeOptions = dynamic_cast<const SuperAwesomeAuthProviderOptions*>(options);
    if (superAwesomeOptions == nullptr)
    {
        AuthLog::Error("SuperAwesome login needs SuperAwesomeAuthProviderOptions");
        promise.CompleteSucceeded(AuthProviderLoginResult());
        return future;
    }
    WithSource(
        [promise, username = superAwesomeOptions->Username, password = superAwesomeOptions->Password,
         permissions = superAwesomeOptions->RequiredPermissions](std::shared_ptr<ISuperAwesomeAuthSource> source)
        {
            source->ClearCredentials();
            RunInitialSuperAwesomeLogin(promise, source, username, password, permissions);
        },
        [promise]() mutable { promise.CompleteSucceeded(AuthProviderLoginResult()); });
    return future;
}

Promises::Future<AuthProviderLoginResult> SuperAwesomeAuthProvider::LoginWithCachedCredentials()
{
    Promises::Future<AuthProviderLoginResult> future;
    auto promise = Promises::Promise<AuthProviderLoginResult>::Create(future);
    WithSource([promise](std::shared_ptr<ISuperAwesomeAuthSource> source) { TriggerSuccess(promise, source); },
               [promise]() mutable { promise.CompleteSucceeded(AuthProviderLoginResult()); });
    return future;
}

void SuperAwesomeAuthProvider::Logout()
{
    // Clearing stores the empty text: no key is needed.
    GetAuthSource(std::nullopt)->ClearCredentials();
}

void SuperAwesomeAuthProvider::RunInitialSuperAwesomeLogin(Promises::Promise<AuthProviderLoginResult> promise,
                                                           const std::shared_ptr<ISuperAwesomeAuthSource>& authSource,
                                                           std::string username, std::string password,
                                                           std::vector<std::string> requiredPermissions)
{
    authSource->Login(std::move(username), std::move(password), std::move(requiredPermissions),
                      [promise, authSource](bool succeeded) mutable
                      {
                          if (succeeded)
                          {
                              TriggerSuccess(promise, authSource);
                              return;
                          }
                          const SuperAwesomeFailureReason reason = authSource->LastFailureReason();
                          AuthLog::Warn("Initial SuperAwesome login failed: {0}", ToString(reason));
                          AuthProviderLoginResult result;
                          if (reason != SuperAwesomeFailureReason::Unknown)
                          {
                              result.AuthProviderResponse = std::make_shared<SuperAwesomeAuthProviderResponse>(reason);
                          }
                          promise.CompleteSucceeded(std::move(result));
                      });
}

void SuperAwesomeAuthProvider::TriggerSuccess(Promises::Promise<AuthProviderLoginResult> promise,
                                              const std::shared_ptr<ISuperAwesomeAuthSource>& authSource)
{
    AuthProviderLoginResult result(authSource);
    result.IsMinor = authSource->IsMinor();
    // An adult signed in through the kid-safe service is flagged deprecated.
    result.IsDeprecated = !result.IsMinor;
    promise.CompleteSucceeded(std::move(result));
}

} // namespace Corvane::Platform::Auth
