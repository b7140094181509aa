#pragma once
// The game's login system as features see it: one operation per way of logging in, the cached and shared logins,
// the logout, the guest upgrades, and the external auth listeners that hear every login outcome. Not the plug-in's
// server session (Corvane::Platform::Mirrin::IAuthManager). Installed by the boot under this interface; main thread,
// except the listener list, which may be changed from any thread.
//
//     auto& auth = Singleton<IAuthManager>::Require();
//     const auto id = auth.AddExternalAuthListener([](AuthEvent e) { Show(e); });
//     auth.HasCachedCreds() ? auth.DoLoginCached() : auth.DoLoginGuest();

#include "boot/SharedLoginResult.h"
#include "login/providers/GuestAuthAccountLinker.h"
#include "platform/mirrin/AuthEvent.h"
#include "platform/promises/Exceptions.h"
#include "platform/promises/Future.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Corvane::Platform::Auth
{
class IAuthService;
class ITokenProviderService;
} // namespace Corvane::Platform::Auth

namespace Ruvadi::Boot
{

class ISharedLoginConsumerManager;

class IAuthManager
{
public:
    using AuthEvent = Corvane::Platform::Mirrin::AuthEvent;
    using GuestLinkStatus = Corvane::Platform::Auth::GuestLinkStatus;
    using ExternalAuthListener = std::function<void(AuthEvent)>;
    // What AddExternalAuthListener hands out and RemoveExternalAuthListener takes (callables do not compare).
    using ListenerId = std::int64_t;
    using UpgradeSuccess = std::function<void(GuestLinkStatus, AuthEvent)>;
    // The error is null when the upgrade completed with a failing status rather than failing outright.
    using UpgradeFailure =
        std::function<void(GuestLinkStatus, AuthEvent, const Corvane::Platform::Promises::ExceptionPtr&)>;

    virtual ~IAuthManager() = default;

    virtual void DoLoginGoogle() = 0;
    virtual void DoLoginDevToken() = 0;
    virtual void DoLoginFacebook() = 0;
    virtual void DoLoginApple() = 0;
    virtual void DoLoginSuperAwesome(const std::string& username, const std::string& password) = 0;
    virtual void DoLoginGuest() = 0;
    virtual Corvane::Platform::Promises::Future<Boot::SharedLoginResult> DoLoginSharedLoginToken() = 0;
    [[nodiscard]] virtual bool IsLoggedIn() const = 0;
    virtual void Logout() = 0;
    // False while there is no auth service.
    [[nodiscard]] virtual bool HasCachedCreds() const = 0;
    virtual void DoLoginCached() = 0;
    // False while there is no auth service.
    [[nodiscard]] virtual bool FirstTimeAuthCompleted() const = 0;
    // Needs the auth service (the login flow calls it only after the boot sequence saw one).
    virtual void CancelPendingLogin() = 0;
    // Safe from any thread; listeners are called in the order added, on the thread that completes the login.
    virtual ListenerId AddExternalAuthListener(ExternalAuthListener listener) = 0;
    // An unknown id does nothing.
    virtual void RemoveExternalAuthListener(ListenerId id) = 0;
    // Borrowed; null clears it. Set and cleared by the login flow's shared-login start.
    virtual void SetSharedLoginConsumerManager(std::shared_ptr<Boot::ISharedLoginConsumerManager> consumer) = 0;
    // Null before the first start-up call and after a shutdown. Borrowed: do not keep it beyond the current call.
    [[nodiscard]] virtual Corvane::Platform::Auth::IAuthService* GetAuthService() const = 0;
    // The token providers of the login's providers (the account links ask it for a provider's token); null before the
    // first start-up call, after a shutdown and where a login system has none. Borrowed, as GetAuthService.
    [[nodiscard]] virtual Corvane::Platform::Auth::ITokenProviderService* GetTokenProviderService() const
    {
        return nullptr;
    }
    virtual void UpgradeGuestToGoogle(UpgradeSuccess onSuccess, UpgradeFailure onFailure) = 0;
    virtual void UpgradeGuestToFacebook(UpgradeSuccess onSuccess, UpgradeFailure onFailure) = 0;
    virtual void UpgradeGuestToApple(UpgradeSuccess onSuccess, UpgradeFailure onFailure) = 0;
    [[nodiscard]] virtual bool IsLoggedInUsingGuestLogin() const = 0;
};

} // namespace Ruvadi::Boot
