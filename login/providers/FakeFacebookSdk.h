#pragma once
// The stand-in of the Facebook SDK: a signed-in state and an access token that expires by the clock it is given.
// Logins and refreshes answer from a script (signed in, cancelled, an error) and, when nothing is scripted, sign
// in with a fresh token of the configured lifetime. Its tokens are plain texts "fake-fb-token-N-exp-S" (S: the
// expiry in Unix seconds), so a fake server can refuse an expired one. Every call is recorded by name. Main thread
// only; answers are made inside the call, like an SDK that shows nothing.

#include "login/providers/IFacebookSdk.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
class IClock;
}

namespace Corvane::Platform::Auth
{

class FakeFacebookSdk final : public IFacebookSdk, private IFacebookMobile
{
public:
    enum class Answer
    {
        SignIn,    // signed in with a fresh token
        Cancelled, // the player closed the dialogue
        Error,     // an error text, nobody signed in
    };

    static constexpr std::int64_t kDefaultTokenLifetimeSeconds = 60 * 60;

    explicit FakeFacebookSdk(std::shared_ptr<const Ruvadi::Engine::IClock> clock);

    // The answers of the next logins and refreshes, in order; unscripted ones sign in.
    void ScriptLogin(std::vector<Answer> answers) { m_logins.assign(answers.begin(), answers.end()); }
    void ScriptRefresh(std::vector<Answer> answers) { m_refreshes.assign(answers.begin(), answers.end()); }
    void SetTokenLifetimeSeconds(std::int64_t seconds) { m_lifetimeSeconds = seconds; }
    // Signs a user in now, with a token of the current lifetime.
    void SignInNow();
    // Runs inside Init, before its completion (an SDK that changes engine state while starting).
    void SetOnInit(std::function<void()> onInit) { m_onInit = std::move(onInit); }

    [[nodiscard]] const std::vector<std::string>& Calls() const { return m_calls; }
    [[nodiscard]] const std::vector<std::string>& LastPermissions() const { return m_permissions; }

    [[nodiscard]] bool IsInitialized() const override { return m_initialized; }
    void Init(std::function<void()> onInitComplete) override;
    [[nodiscard]] bool IsLoggedIn() const override { return m_token.has_value(); }
    void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                  std::function<void(const FacebookResult& result)> callback) override;
    void LogOut() override;
    [[nodiscard]] IFacebookMobile& Mobile() override { return *this; }
    [[nodiscard]] std::optional<FacebookAccessToken> CurrentAccessToken() const override { return m_token; }

private:
    void RefreshCurrentAccessToken(std::function<void(const FacebookResult& result)> callback) override;
    // Applies the next answer of the queue to the signed-in state.
    FacebookResult Apply(std::deque<Answer>& script);

    std::shared_ptr<const Ruvadi::Engine::IClock> m_clock;
    std::deque<Answer> m_logins;
    std::deque<Answer> m_refreshes;
    std::int64_t m_lifetimeSeconds = kDefaultTokenLifetimeSeconds;
    std::optional<FacebookAccessToken> m_token;
    std::function<void()> m_onInit;
    std::vector<std::string> m_calls;
    std::vector<std::string> m_permissions;
    bool m_initialized = false;
    int m_issued = 0;
};

} // namespace Corvane::Platform::Auth
