#pragma once
// The authentication service: signs the player in through a registered provider (the provider phase), then opens
// the plug-in's server session with the provider's credential source and follows its auth events frame by frame
// (the session phase). On success it remembers the provider encrypted in the player preferences. Each login has a
// generation: answers of a provider whose login was superseded, cancelled or logged out are logged and dropped, and
// the pending future is always released before it completes, so a caller may log in again from its continuation.
// Made once at boot with the server host and the plug-in's session manager; main thread only, but for the listeners'
// adds and removes, which any thread may make (the events are raised on the main thread).

#include "engine/RoutineHost.h"
#include "login/api/IAuthService.h"
#include "platform/mirrin/AuthEvent.h"
#include "platform/mirrin/IAuthManager.h"
#include "platform/promises/Promise.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Corvane::Platform::Auth
{

struct AuthProviderLoginResult;

// How one login through the service ended, for the listeners of AuthService::AddOnLoginFinished.
struct LoginOutcome
{
    std::string AuthProviderId;
    // LoginWithCachedCredentials, not Login.
    bool Cached = false;
    // Undefined when the login failed.
    AuthResult Result;
    // The failure's message (never a credential), empty when the login completed with a result.
    std::string Failure;
};

class AuthService final : public IAuthService
{
public:
    static constexpr const char* CACHED_AUTH_PROVIDER_ID_KEY = "60b01025-c1ea-422c-9b0e-d70bf489de7f";
    static constexpr const char* FIRST_TIME_AUTH_COMPLETED_KEY = "e12a216a-121e-11e6-a148-3e1d05defe78";
    static constexpr const char* METRICS_DISABLED_KEY = "b7cde183-53c5-416e-9814-43d911e70b7f";

    struct InitOptions
    {
        std::string ServerHost;
        // Outlives the service.
        Mirrin::IAuthManager* AuthManager = nullptr;
    };

    explicit AuthService(InitOptions options);
    AuthService(const AuthService&) = delete;
    AuthService& operator=(const AuthService&) = delete;
    ~AuthService() override;

    AuthListenerId AddOnConnected(std::function<void(bool connected)> listener) override;
    void RemoveOnConnected(AuthListenerId listener) override;
    AuthListenerId AddOnAuthorizationRevoked(std::function<void(const AuthResult& result)> listener) override;
    void RemoveOnAuthorizationRevoked(AuthListenerId listener) override;
    AuthListenerId AddOnLogout(std::function<void()> listener) override;
    void RemoveOnLogout(AuthListenerId listener) override;
    // Every login's end, whoever started it, just before its future completes: the app's road reports logins
    // from here, not from their callers.
    AuthListenerId AddOnLoginFinished(std::function<void(const LoginOutcome& outcome)> listener);
    void RemoveOnLoginFinished(AuthListenerId listener);

    [[nodiscard]] std::string ServerHost() const override { return m_serverHost; }
    [[nodiscard]] bool IsConnected() const override { return m_isConnected; }
    [[nodiscard]] std::string ActiveAuthProviderId() const override;
    [[nodiscard]] bool CachedCredentialsExist() const override { return !CachedAuthProviderId().empty(); }
    // A stored value that does not decrypt reads as absent (one warning, without the value).
    [[nodiscard]] std::string CachedAuthProviderId() const override;
    // An empty id deletes the key.
    void SetCachedAuthProviderId(const std::string& authProviderId) override;
    [[nodiscard]] bool FirstTimeAuthCompleted() const override;
    void SetFirstTimeAuthCompleted(bool value);
    [[nodiscard]] bool MetricsDisabled() const override;
    void SetMetricsDisabled(bool value);
    [[nodiscard]] bool IsMinor() const override { return m_isMinor; }
    [[nodiscard]] bool UserAboveMinimumMarketingAge() const override { return !m_isMinor; }
    [[nodiscard]] bool IsActiveAuthProviderDeprecated() const override { return m_isDeprecated; }
    // For debugging: the session phase's routine while one runs.
    [[nodiscard]] std::optional<Ruvadi::Engine::RoutineId> DebugActiveEnumerator() const { return m_connectionRoutine; }

    void RegisterAuthProviders(std::vector<std::shared_ptr<IAuthProvider>> authProviders) override;
    Promises::Future<AuthResult> Login(const std::string& authProviderId, const IAuthProviderOptions* providerOptions,
                                       AuthSessionOptions sessionOptions) override;
    Promises::Future<AuthResult> LoginWithCachedCredentials() override;
    Promises::Future<> Logout() override;
    void CancelPendingLogin() override;
    void DebugClearCachedData() override;

private:
    enum class ProviderCall
    {
        Interactive,
        Cached,
    };
    template <typename... Args> using Listeners = std::vector<std::pair<AuthListenerId, std::function<void(Args...)>>>;

    template <typename... Args>
    AuthListenerId AddListener(Listeners<Args...>& list, std::function<void(Args...)> listener);
    template <typename... Args> void RemoveListener(Listeners<Args...>& list, AuthListenerId listener);
    // The list as it is now, for raising an event without holding the lock while its listeners run.
    template <typename... Args> [[nodiscard]] Listeners<Args...> Snapshot(const Listeners<Args...>& list) const;

    Promises::Future<AuthResult> DoLogin(const std::string& authProviderId, ProviderCall call,
                                         const IAuthProviderOptions* providerOptions);
    void OnProviderAnswer(std::uint64_t generation, const AuthProviderLoginResult& result);
    void OnProviderFailure(std::uint64_t generation, ProviderCall call, const Promises::ExceptionPtr& exception);
    void DoLoginSuccess(const AuthProviderLoginResult& result);
    void DoLoginError(const AuthProviderLoginResult& result);
    Ruvadi::Engine::RoutineWait SessionStep();
    void InitializeTokenManager(const std::shared_ptr<Mirrin::IAuthSource>& authSource);
    void HandleAuthEvents(Mirrin::AuthEvent event);
    void HandleLogoutEvent(Mirrin::AuthEvent event);
    void SetCurrentAuthEvent(Mirrin::AuthEvent event);
    void ClearAuthState(Mirrin::AuthEvent event);
    void SetConnected(bool connected);
    void SafeStopCoroutine();
    // Releases the pending pair, then completes it: a continuation that logs in again gets a new pair.
    void CompletePending(const AuthResult& result);
    void FailPending(const Promises::ExceptionPtr& exception);
    void RaiseLoginFinished(const LoginOutcome& outcome);
    [[nodiscard]] AuthSessionOptions& ActiveSessionOptions();

    std::string m_serverHost;
    Mirrin::IAuthManager& m_authManager;
    std::map<std::string, std::shared_ptr<IAuthProvider>, std::less<>> m_providers;
    std::shared_ptr<IAuthProvider> m_activeProvider;
    std::optional<AuthSessionOptions> m_sessionOptions;
    Mirrin::AuthEvent m_currentEvent = Mirrin::AuthEvent::Undefined;
    Mirrin::AuthEvent m_reportedEvent = Mirrin::AuthEvent::Undefined;
    bool m_sessionStarted = false;
    std::optional<Mirrin::ListenerId> m_authEventsListener;
    std::optional<Promises::Promise<AuthResult>> m_connectionPromise;
    std::optional<Promises::Future<AuthResult>> m_connectionFuture;
    AuthResult m_connectionResult;
    std::optional<Ruvadi::Engine::RoutineId> m_connectionRoutine;
    std::shared_ptr<Mirrin::IAuthSource> m_sessionSource;
    bool m_sessionInitialized = false;
    // Counts logins; a provider answer carries the generation of the login that asked.
    std::uint64_t m_loginGeneration = 0;
    // The pending login as its listeners hear of it.
    LoginOutcome m_pendingOutcome;
    bool m_isConnected = false;
    bool m_isMinor = false;
    bool m_isDeprecated = false;
    mutable bool m_warnedUndecryptable = false;
    // Guards the four lists and the id counter.
    mutable std::mutex m_listenersMutex;
    Listeners<bool> m_onConnected;
    Listeners<const AuthResult&> m_onAuthorizationRevoked;
    Listeners<> m_onLogout;
    Listeners<const LoginOutcome&> m_onLoginFinished;
    AuthListenerId m_nextListener = 1;
    // Provider futures, plug-in events and routines may outlive the service: they hold this weakly.
    std::shared_ptr<AuthService*> m_self;
};

} // namespace Corvane::Platform::Auth
