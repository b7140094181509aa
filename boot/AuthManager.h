#pragma once
// The system "auth_manager" (IAuthManager): the game's login system over the platform's auth service. Its first
// start-up call builds the auth service against the login front end of the server base, the guest-token pieces,
// the login providers, the token providers and the guest account upgrader; it reports up once the player is logged
// in (the first Authorized event), which holds back every system that needs a player. Every login outcome reaches
// the external auth listeners as an AuthEvent; an Authorized one also sends EvtPlayerLogin. Logout sends
// EvtPlayerLogout, logs out of the auth service, clears the plug-in's cache and restarts every system. Created at
// boot; main thread, except the listener list (compare-and-swap, any thread).

#include "boot/AuthListenerList.h"
#include "boot/IAuthManager.h"
#include "core/ISystem.h"
#include "core/RepeatCall.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::Platform
{
namespace Mirrin
{
class IAuthManager;
}
namespace Auth
{
class GuestAuthAccountLinker;
class GuestTokenRotater;
class IAuthProviderOptions;
class ITokenRequestOptions;
class TokenProviderService;
struct AuthResult;
struct AuthSessionOptions;
} // namespace Auth
} // namespace Corvane::Platform

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::Boot
{

class AuthManager final : public Boot::IAuthManager, public Core::ISystem
{
public:
    static constexpr const char* kSystemName = "auth_manager";
    static constexpr const char* SUPER_AWESOME_PERMISSION_LOCATION = "location";
    static constexpr std::int64_t kSuperAwesomeWebTimeoutMs = 18000;

    // How the first start-up call makes the auth service: the server host (base + "/plfe") and the plug-in's server
    // session. The boot's Create uses the platform's AuthService; tests script one of their own.
    using AuthServiceFactory = std::function<std::shared_ptr<Corvane::Platform::Auth::IAuthService>(
        std::string serverHost, Corvane::Platform::Mirrin::IAuthManager& session)>;

    // The boot method: constructs the manager and installs it under IAuthManager.
    static void Create();
    // Registers the system; makeAuthService empty: the platform's AuthService.
    explicit AuthManager(AuthServiceFactory makeAuthService = {});
    ~AuthManager() override;
    AuthManager(const AuthManager&) = delete;
    AuthManager& operator=(const AuthManager&) = delete;

    void DoLoginGoogle() override;
    void DoLoginDevToken() override;
    void DoLoginFacebook() override;
    void DoLoginApple() override;
    void DoLoginSuperAwesome(const std::string& username, const std::string& password) override;
    void DoLoginGuest() override;
    Corvane::Platform::Promises::Future<SharedLoginResult> DoLoginSharedLoginToken() override;
    [[nodiscard]] bool IsLoggedIn() const override { return m_isAuthenticated; }
    void Logout() override;
    [[nodiscard]] bool HasCachedCreds() const override;
    void DoLoginCached() override;
    [[nodiscard]] bool FirstTimeAuthCompleted() const override;
    void CancelPendingLogin() override;
    ListenerId AddExternalAuthListener(ExternalAuthListener listener) override;
    void RemoveExternalAuthListener(ListenerId id) override;
    void SetSharedLoginConsumerManager(std::shared_ptr<ISharedLoginConsumerManager> consumer) override;
    [[nodiscard]] Corvane::Platform::Auth::IAuthService* GetAuthService() const override { return m_authService.get(); }
    [[nodiscard]] Corvane::Platform::Auth::ITokenProviderService* GetTokenProviderService() const override;
    void UpgradeGuestToGoogle(UpgradeSuccess onSuccess, UpgradeFailure onFailure) override;
    void UpgradeGuestToFacebook(UpgradeSuccess onSuccess, UpgradeFailure onFailure) override;
    void UpgradeGuestToApple(UpgradeSuccess onSuccess, UpgradeFailure onFailure) override;
    [[nodiscard]] bool IsLoggedInUsingGuestLogin() const override;

    Core::RepeatCall Startup(float deltaTime) override;
    Core::RepeatCall Shutdown(float deltaTime) override;
    void AfterStartup() override {}
    void BeforeShutdown() override;

    // The kid-safe provider's permissions asked for at its login.
    [[nodiscard]] const std::vector<std::string>& KidSafePermissions() const { return m_kidSafePermissions; }
    [[nodiscard]] static const Core::LogGroup& Log();

private:
    // Builds everything the login system holds (the first start-up call of each start of the systems).
    void Build();
    void OnAuthEvent(AuthEvent authEvent);
    void CallListeners(AuthEvent authEvent) const;
    enum class LoginCall
    {
        Provider,
        Cached,
    };
    // Tells the listeners how the login ended and logs it.
    void FollowLogin(Corvane::Platform::Promises::Future<Corvane::Platform::Auth::AuthResult> login, LoginCall call);
    // A failed login: the listeners hear Undefined and the failure is logged.
    [[nodiscard]] std::function<void(const Corvane::Platform::Promises::ExceptionPtr&)> ListenersHearFailure() const;
    void ProviderLogin(std::string_view providerId, const Corvane::Platform::Auth::IAuthProviderOptions* options,
                       const Corvane::Platform::Auth::AuthSessionOptions& sessionOptions);
    void CachedSharedLogin();
    void Upgrade(std::string_view providerId, const Corvane::Platform::Auth::ITokenRequestOptions& options,
                 UpgradeSuccess onSuccess, UpgradeFailure onFailure);
    [[nodiscard]] bool IsEditorRun() const;

    AuthServiceFactory m_makeAuthService;
    std::shared_ptr<Corvane::Platform::Auth::IAuthService> m_authService;
    std::unique_ptr<Corvane::Platform::Auth::TokenProviderService> m_tokenProviderService;
    std::unique_ptr<Corvane::Platform::Auth::GuestTokenRotater> m_guestTokenRotater;
    std::unique_ptr<Corvane::Platform::Auth::GuestAuthAccountLinker> m_accountUpgrader;
    bool m_isAuthenticated = false;
    std::vector<std::string> m_kidSafePermissions;
    std::shared_ptr<ISharedLoginConsumerManager> m_sharedLoginConsumer;
    AuthListenerList m_externalAuthListeners;
    std::optional<ListenerId> m_onAuthEventListener;
    // Completion callbacks may outlive the manager: they hold this weakly.
    std::shared_ptr<AuthManager*> m_self;
};

} // namespace Ruvadi::Boot
