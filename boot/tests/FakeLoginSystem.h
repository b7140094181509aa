#pragma once
// A login system for the tests of what drives the login: it records each call, lets the test deliver an outcome to
// the external listeners and complete a shared-login attempt, and answers the cached credentials, guest and
// first-time flags and the authentication service the test sets. Test-only; main thread.

#include "boot/IAuthManager.h"
#include "boot/ISharedLoginConsumerManager.h"
#include "boot/SharedLoginResult.h"
#include "platform/promises/Future.h"
#include "platform/promises/Promise.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Boot::Testing
{

class FakeLoginSystem final : public IAuthManager
{
public:
    void DoLoginGoogle() override { Calls.push_back("DoLoginGoogle"); }
    void DoLoginDevToken() override { Calls.push_back("DoLoginDevToken"); }
    void DoLoginFacebook() override { Calls.push_back("DoLoginFacebook"); }
    void DoLoginApple() override { Calls.push_back("DoLoginApple"); }
    void DoLoginSuperAwesome(const std::string& username, const std::string&) override
    {
        Calls.push_back("DoLoginSuperAwesome " + username);
    }
    void DoLoginGuest() override { Calls.push_back("DoLoginGuest"); }
    Corvane::Platform::Promises::Future<SharedLoginResult> DoLoginSharedLoginToken() override
    {
        Calls.push_back("DoLoginSharedLoginToken");
        Corvane::Platform::Promises::Future<SharedLoginResult> future;
        SharedLogin = Corvane::Platform::Promises::Promise<SharedLoginResult>::Create(future);
        return future;
    }
    bool IsLoggedIn() const override { return false; }
    void Logout() override { Calls.push_back("Logout"); }
    bool HasCachedCreds() const override { return CachedCreds; }
    void DoLoginCached() override { Calls.push_back("DoLoginCached"); }
    bool FirstTimeAuthCompleted() const override { return FirstTime; }
    void CancelPendingLogin() override { Calls.push_back("CancelPendingLogin"); }
    ListenerId AddExternalAuthListener(ExternalAuthListener listener) override
    {
        Listeners[++m_next] = std::move(listener);
        return m_next;
    }
    void RemoveExternalAuthListener(ListenerId id) override { Listeners.erase(id); }
    void SetSharedLoginConsumerManager(std::shared_ptr<ISharedLoginConsumerManager> consumer) override
    {
        Calls.push_back(consumer ? "SetSharedLoginConsumerManager" : "SetSharedLoginConsumerManager(none)");
    }
    Corvane::Platform::Auth::IAuthService* GetAuthService() const override { return Service; }
    void UpgradeGuestToGoogle(UpgradeSuccess, UpgradeFailure) override {}
    void UpgradeGuestToFacebook(UpgradeSuccess, UpgradeFailure) override {}
    void UpgradeGuestToApple(UpgradeSuccess, UpgradeFailure) override {}
    bool IsLoggedInUsingGuestLogin() const override { return Guest; }

    // Delivers an outcome to every listener, as the login system does once per attempt.
    void Deliver(AuthEvent status)
    {
        const auto listeners = Listeners;
        for (const auto& [id, listener] : listeners)
            listener(status);
    }

    bool CachedCreds = false;
    bool Guest = false; // what IsLoggedInUsingGuestLogin answers
    bool FirstTime = false;
    Corvane::Platform::Auth::IAuthService* Service = nullptr;
    std::vector<std::string> Calls;
    std::map<ListenerId, ExternalAuthListener> Listeners;
    Corvane::Platform::Promises::Promise<SharedLoginResult> SharedLogin;

private:
    ListenerId m_next = 0;
};

} // namespace Ruvadi::Boot::Testing
