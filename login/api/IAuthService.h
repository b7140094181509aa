#pragma once
// The authentication service: signs the player in through a registered provider and the plug-in's server session,
// remembers which provider was used, and tells listeners about connection, revoked authorisation and logout.
// Installed at boot; main thread only.
//
//     service.Login("guest_login_token", nullptr, AuthSessionOptions{})
//         .OnSucceeded([](const AuthResult& result) { Show(result.AuthStatus); })
//         .Dispose();

#include "login/api/AuthResult.h"
#include "login/api/AuthSessionOptions.h"
#include "platform/promises/Future.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Corvane::Platform::Auth
{

class IAuthProvider;
class IAuthProviderOptions;

using AuthListenerId = std::int64_t;

class IAuthService
{
public:
    virtual ~IAuthService() = default;

    // Each add returns an id that the matching remove takes; removing an unknown id does nothing.
    virtual AuthListenerId AddOnConnected(std::function<void(bool connected)> listener) = 0;
    virtual void RemoveOnConnected(AuthListenerId listener) = 0;
    virtual AuthListenerId AddOnAuthorizationRevoked(std::function<void(const AuthResult& result)> listener) = 0;
    virtual void RemoveOnAuthorizationRevoked(AuthListenerId listener) = 0;
    virtual AuthListenerId AddOnLogout(std::function<void()> listener) = 0;
    virtual void RemoveOnLogout(AuthListenerId listener) = 0;

    [[nodiscard]] virtual std::string ServerHost() const = 0;
    [[nodiscard]] virtual bool IsConnected() const = 0;
    [[nodiscard]] virtual std::string ActiveAuthProviderId() const = 0;
    [[nodiscard]] virtual bool CachedCredentialsExist() const = 0;
    [[nodiscard]] virtual std::string CachedAuthProviderId() const = 0;
    virtual void SetCachedAuthProviderId(const std::string& authProviderId) = 0;
    [[nodiscard]] virtual bool FirstTimeAuthCompleted() const = 0;
    [[nodiscard]] virtual bool MetricsDisabled() const = 0;
    [[nodiscard]] virtual bool IsMinor() const = 0;
    [[nodiscard]] virtual bool UserAboveMinimumMarketingAge() const = 0;
    [[nodiscard]] virtual bool IsActiveAuthProviderDeprecated() const = 0;

    virtual void RegisterAuthProviders(std::vector<std::shared_ptr<IAuthProvider>> authProviders) = 0;
    // providerOptions may be null.
    virtual Promises::Future<AuthResult> Login(const std::string& authProviderId,
                                               const IAuthProviderOptions* providerOptions,
                                               AuthSessionOptions sessionOptions) = 0;
    virtual Promises::Future<AuthResult> LoginWithCachedCredentials() = 0;
    virtual Promises::Future<> Logout() = 0;
    virtual void CancelPendingLogin() = 0;
    virtual void DebugClearCachedData() = 0;
};

} // namespace Corvane::Platform::Auth
