#pragma once
// The Apple login "apple": a web sign-in exchanged at the login front end for a session token that the server
// session presents. Built whole but registered nowhere in this game, so the authentication service answers "apple"
// as an unknown provider. Each operation makes a fresh source that starts from what is stored. The futures never
// fail: every outcome is a result. Main thread only.
//
//     AppleAuthProvider provider(serverHost, webClientId, showPage, environment);
//     provider.Login(nullptr).OnSucceeded([](const AuthProviderLoginResult& result) { ... }).Dispose();

#include "login/api/IAuthProvider.h"
#include "login/api/IAuthProviderOptions.h"
#include "login/providers/AppleAuthSource.h"

#include <functional>
#include <memory>
#include <string>

namespace Corvane::Platform::Auth
{

// The Apple login takes no options.
class AppleAuthProviderOptions final : public IAuthProviderOptions
{
};

class AppleAuthProvider final : public IAuthProvider
{
public:
    AppleAuthProvider(std::string serverHost, std::string webClientId, AppleTokenFromWeb getAppleTokenFromWeb,
                      AppleEnvironment environment);

    [[nodiscard]] std::string Id() const override;
    // Options are ignored.
    Promises::Future<AuthProviderLoginResult> Login(const IAuthProviderOptions* options) override;
    // Succeeds at once; the stored token is checked with the front end when the session asks for credentials.
    Promises::Future<AuthProviderLoginResult> LoginWithCachedCredentials() override;
    void Logout() override;

private:
    static void RunAppleLogin(Promises::Promise<AuthProviderLoginResult> promise,
                              const std::shared_ptr<AppleAuthSource>& authSource);
    void WithSource(std::function<void(std::shared_ptr<AppleAuthSource>)> then, std::function<void()> onGone);

    std::string m_serverHost;
    std::string m_webClientId;
    AppleTokenFromWeb m_getAppleTokenFromWebMethod;
    AppleEnvironment m_environment;
    // Expires with the provider, so a key that arrives later makes no source of a provider that is gone.
    std::shared_ptr<const int> m_lifetime = std::make_shared<const int>(0);
};

} // namespace Corvane::Platform::Auth
