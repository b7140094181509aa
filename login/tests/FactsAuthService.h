/*
 * Answers the service's queries straight from public fields that a test writes before or during
 * its run. No method here changes a field, so logging in, logging out or setting a cached provider
 * id leaves every answer as it was. A change of a field also notifies nobody, because listeners
 * are dropped when they are added.
 */
#pragma once
// An auth service that only answers facts a test sets (the active provider, connected, metrics off, minor, first
// login done); its logins and listeners do nothing. For code that reads the service rather than signing in.
// Test-only.

#include "login/api/IAuthService.h"

#include <memory>
#include <string>
#include <vector>

namespace Corvane::Platform::Auth::Testing
{

class FactsAuthService : public IAuthService
{
public:
    // The callback is not kept and each registration gets the id 0, so ids cannot tell listeners
    // apart and removing one has nothing to do.
    AuthListenerId AddOnConnected(std::function<void(bool)>) override { return 0; }
    void RemoveOnConnected(AuthListenerId) override {}
    AuthListenerId AddOnAuthorizationRevoked(std::function<void(const AuthResult&)>) override { return 0; }
    void RemoveOnAuthorizationRevoked(AuthListenerId) override {}
    AuthListenerId AddOnLogout(std::function<void()>) override { return 0; }
    void RemoveOnLogout(AuthListenerId) override {}
    std::string ServerHost() const override { return {}; }
    bool IsConnected() const override { return Connected; }
    std::string ActiveAuthProviderId() const override { return ProviderId; }
    bool CachedCredentialsExist() const override { return false; }
    std::string CachedAuthProviderId() const override { return {}; }
    void SetCachedAuthProviderId(const std::string&) override {}
    bool FirstTimeAuthCompleted() const override { return FirstTimeCompleted; }
    bool MetricsDisabled() const override { return Disabled; }
    bool IsMinor() const override { return Minor; }
    // Derived from Minor, so the two answers cannot contradict each other: with Minor true this is
    // false.
    bool UserAboveMinimumMarketingAge() const override { return !Minor; }
    bool IsActiveAuthProviderDeprecated() const override { return false; }
    void RegisterAuthProviders(std::vector<std::shared_ptr<IAuthProvider>>) override {}
    // Gives back a default-constructed future with no result or failure set here, whatever
    // provider is asked for.
    Promises::Future<AuthResult> Login(const std::string&, const IAuthProviderOptions*, AuthSessionOptions) override
    {
        return {};
    }
    Promises::Future<AuthResult> LoginWithCachedCredentials() override { return {}; }
    Promises::Future<> Logout() override { return {}; }
    void CancelPendingLogin() override {}
    void DebugClearCachedData() override {}

    // With the defaults the service stands for a disconnected adult with no provider, metrics on
    // and the first login still to come.
    std::string ProviderId;
    bool Connected = false;
    bool Disabled = false;
    bool Minor = false;
    bool FirstTimeCompleted = false;
};

} // namespace Corvane::Platform::Auth::Testing
