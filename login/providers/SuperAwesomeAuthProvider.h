#pragma once
// The kid-safe login "super_awesome": signs children (and their parents) in with a user name and password of the
// kid-safe account service. An interactive login forgets the stored record first; a cached login succeeds at once
// from the stored record; logout forgets it. The provider's futures never fail: every outcome is a result. Main
// thread only.
//
//     SuperAwesomeAuthProvider provider(clientId, clientSecret, 18000, environment);
//     SuperAwesomeAuthProviderOptions options("kid", password, {"location"});
//     provider.Login(&options).OnSucceeded([](const AuthProviderLoginResult& result) { ... }).Dispose();

#include "login/api/IAuthProvider.h"
#include "login/api/IAuthProviderOptions.h"
#include "login/api/IAuthProviderResponse.h"
#include "login/providers/ISuperAwesomeAuthSource.h"
#include "login/providers/SuperAwesomeAuthSource.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvane::Platform::Auth
{

class SuperAwesomeAuthProviderOptions final : public IAuthProviderOptions
{
public:
    SuperAwesomeAuthProviderOptions(std::string username, std::string password,
                                    std::vector<std::string> requiredPermissions = {})
        : Username(std::move(username)), Password(std::move(password)),
          RequiredPermissions(std::move(requiredPermissions))
    {
    }
    std::string Username;
    std::string Password;
    std::vector<std::string> RequiredPermissions;
};

class SuperAwesomeAuthProviderResponse final : public IAuthProviderResponse
{
public:
    explicit SuperAwesomeAuthProviderResponse(SuperAwesomeFailureReason reason) : OtherFailureReason(reason) {}
    SuperAwesomeFailureReason OtherFailureReason;
};

class SuperAwesomeAuthProvider : public IAuthProvider
{
public:
    static constexpr std::int64_t DEFAULT_WEB_REQUEST_TIMEOUT_MS = 10000;

    SuperAwesomeAuthProvider(std::string clientId, std::string clientSecret, SuperAwesomeEnvironment environment);
    SuperAwesomeAuthProvider(std::string clientId, std::string clientSecret, std::int64_t webRequestTimeoutMs,
                             SuperAwesomeEnvironment environment);

    [[nodiscard]] std::string Id() const override;
    // options must be SuperAwesomeAuthProviderOptions; any other (or none) gives an unsuccessful result.
    Promises::Future<AuthProviderLoginResult> Login(const IAuthProviderOptions* options) override;
    Promises::Future<AuthProviderLoginResult> LoginWithCachedCredentials() override;
    void Logout() override;

protected:
    // A new source over this installation's text key (none when the secure store gives none).
    [[nodiscard]] virtual std::shared_ptr<ISuperAwesomeAuthSource> GetAuthSource(std::optional<TextKey> textKey);

private:
    static void RunInitialSuperAwesomeLogin(Promises::Promise<AuthProviderLoginResult> promise,
                                            const std::shared_ptr<ISuperAwesomeAuthSource>& authSource,
                                            std::string username, std::string password,
                                            std::vector<std::string> requiredPermissions);
    static void TriggerSuccess(Promises::Promise<AuthProviderLoginResult> promise,
                               const std::shared_ptr<ISuperAwesomeAuthSource>& authSource);
    // Runs then with a source once the text key is known, or onGone when the provider went first.
    void WithSource(std::function<void(std::shared_ptr<ISuperAwesomeAuthSource>)> then, std::function<void()> onGone);

    std::string m_clientId;
    std::string m_clientSecret;
    std::int64_t m_webRequestTimeoutMs;
    SuperAwesomeEnvironment m_environment;
    // Expires with the provider, so a key that arrives later makes no source of a provider that is gone.
    std::shared_ptr<const int> m_lifetime = std::make_shared<const int>(0);
};

} // namespace Corvane::Platform::Auth
