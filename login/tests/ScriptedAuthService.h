/*
 * Holds the login state in two public strings, ActiveProvider and CachedProvider, from which the
 * connection and cached-credential queries are answered. Login and Logout change them before
 * returning a future that is already complete, so a test needs no frames to see the effect. Tests
 * fill Script beforehand and read Logins and LogoutCalls afterwards.
 */
#pragma once
// An authentication service for the tests of the logins built on it (the shared login's consumer, the game's
// token provider): keeps its listeners and raises them on request, answers each login with the next scripted status
// (Authorized when none is left) and records what it was asked; its logout clears the cached provider id, calls the
// active provider's logout (as the real service does) and raises the logout listeners. Test-only; main thread.

#include "login/api/IAuthProvider.h"
#include "login/api/IAuthService.h"
#include "platform/promises/PromiseUtil.h"

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Corvane::Platform::Auth::Testing
{

class ScriptedAuthService final : public IAuthService
{
public:
    // The listener is dropped. The id 0 cannot clash with a real one, as the other two Add methods
    // share a counter whose first id is 1.
    AuthListenerId AddOnConnected(std::function<void(bool)>) override { return 0; }
    void RemoveOnConnected(AuthListenerId) override {}
    AuthListenerId AddOnAuthorizationRevoked(std::function<void(const AuthResult&)> listener) override
    {
        Revoked[++m_next] = std::move(listener);
        return m_next;
    }
    void RemoveOnAuthorizationRevoked(AuthListenerId id) override { Revoked.erase(id); }
    AuthListenerId AddOnLogout(std::function<void()> listener) override
    {
        LoggedOut[++m_next] = std::move(listener);
        return m_next;
    }
    void RemoveOnLogout(AuthListenerId id) override { LoggedOut.erase(id); }
    [[nodiscard]] std::string ServerHost() const override { return {}; }
    [[nodiscard]] bool IsConnected() const override { return !ActiveProvider.empty(); }
    [[nodiscard]] std::string ActiveAuthProviderId() const override { return ActiveProvider; }
    [[nodiscard]] bool CachedCredentialsExist() const override { return !CachedProvider.empty(); }
    [[nodiscard]] std::string CachedAuthProviderId() const override { return CachedProvider; }
    void SetCachedAuthProviderId(const std::string& id) override { CachedProvider = id; }
    [[nodiscard]] bool FirstTimeAuthCompleted() const override { return false; }
    [[nodiscard]] bool MetricsDisabled() const override { return false; }
    [[nodiscard]] bool IsMinor() const override { return false; }
    [[nodiscard]] bool UserAboveMinimumMarketingAge() const override { return true; }
    [[nodiscard]] bool IsActiveAuthProviderDeprecated() const override { return false; }
    void RegisterAuthProviders(std::vector<std::shared_ptr<IAuthProvider>> providers) override
    {
        // std::move is only a cast here, so Id() still reads a live pointer; the pointer moves in
        // the assignment itself. A later provider with the same id replaces the earlier one.
        for (auto& provider : providers)
            Providers[provider->Id()] = std::move(provider);
    }
    Promises::Future<AuthResult> Login(const std::string& id, const IAuthProviderOptions*,
                                       AuthSessionOptions session) override
    {
        Logins.push_back({id, session.AllowNewUserAuth});
        const auto status = Script.empty() ? Mirrin::AuthEvent::Authorized : Script.front();
        if (!Script.empty())
            Script.pop_front();
        // A status other than Authorized leaves both ids as they were, so a failed login keeps an
        // earlier session and its cached id.
        if (status == Mirrin::AuthEvent::Authorized)
        {
            ActiveProvider = id;
            CachedProvider = id;
        }
        return Promises::PromiseUtil::GetSucceededFuture(AuthResult(status));
    }
    Promises::Future<AuthResult> LoginWithCachedCredentials() override
    {
        // Goes through Login, so it uses up a script entry and is recorded too, with AllowNewUser
        // false.
        return Login(CachedProvider, nullptr, AuthSessionOptions{false});
    }
    Promises::Future<> Logout() override
    {
        ++LogoutCalls;
        // Has to run before ActiveProvider is cleared, because the lookup uses it. An id that was
        // not registered is skipped.
        if (const auto found = Providers.find(ActiveProvider); found != Providers.end())
            found->second->Logout();
        ActiveProvider.clear();
        CachedProvider.clear();
        // Iterates over a copy, since a listener may add or remove listeners while it runs and
        // erasing the current entry would invalidate the iterator. The ids are already cleared, so
        // listeners see the logged-out state.
        const auto listeners = LoggedOut;
        for (const auto& [id, listener] : listeners)
            listener();
        return Promises::PromiseUtil::GetSucceededFuture();
    }
    void CancelPendingLogin() override {}
    void DebugClearCachedData() override {}

    void Revoke(Mirrin::AuthEvent status)
    {
        // A copy for the same reason as in Logout; a listener removed during the round is still
        // called in it.
        const auto listeners = Revoked;
        for (const auto& [id, listener] : listeners)
            listener(AuthResult(status));
    }

    struct LoginCall
    {
        std::string ProviderId;
        bool AllowNewUser;
        // Lets a test compare the whole Logins list with an expected one.
        bool operator==(const LoginCall&) const = default;
    };

    std::string ActiveProvider;
    std::string CachedProvider;
    std::deque<Mirrin::AuthEvent> Script;
    std::vector<LoginCall> Logins;
    int LogoutCalls = 0;
    std::map<std::string, std::shared_ptr<IAuthProvider>> Providers;
    std::map<AuthListenerId, std::function<void(const AuthResult&)>> Revoked;
    std::map<AuthListenerId, std::function<void()>> LoggedOut;

private:
    AuthListenerId m_next = 0;
};

} // namespace Corvane::Platform::Auth::Testing
