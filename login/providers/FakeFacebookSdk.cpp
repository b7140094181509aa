#include "login/providers/FakeFacebookSdk.h"

#include "engine/FixtureTokens.h"
#include "engine/IClock.h"

#include <utility>

namespace Corvane::Platform::Auth
{

FakeFacebookSdk::FakeFacebookSdk(std::shared_ptr<const Ruvadi::Engine::IClock> clock) : m_clock(std::move(clock)) {}

void FakeFacebookSdk::SignInNow()
{
    const std::int64_t expiresSeconds = m_clock->UnixMillis() / 1000 + m_lifetimeSeconds;
    m_token = FacebookAccessToken{Ruvadi::Engine::FixtureTokens::MakeFacebookAccessToken(++m_issued, expiresSeconds),
                                  std::chrono::sys_seconds(std::chrono::seconds(expiresSeconds))};
}

void FakeFacebookSdk::Init(std::function<void()> onInitComplete)
{
    m_calls.emplace_back("Init");
    if (m_onInit)
    {
        m_onInit();
    }
    m_initialized = true;
    if (onInitComplete)
    {
        onInitComplete();
    }
}

void FakeFacebookSdk::LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                               std::function<void(const FacebookResult& result)> callback)
{
    m_calls.emplace_back("LogInWithReadPermissions");
    m_permissions = permissions;
    const FacebookResult result = Apply(m_logins);
    if (callback)
    {
        callback(result);
    }
}

void FakeFacebookSdk::LogOut()
{
    m_calls.emplace_back("LogOut");
    m_token.reset();
}

void FakeFacebookSdk::RefreshCurrentAccessToken(std::function<void(const FacebookResult& result)> callback)
{
    m_calls.emplace_back("RefreshCurrentAccessToken");
    const FacebookResult result = Apply(m_refreshes);
    if (callback)
    {
        callback(result);
    }
}

FacebookResult FakeFacebookSdk::Apply(std::deque<Answer>& script)
{
    Answer answer = Answer::SignIn;
    if (!script.empty())
    {
        answer = script.front();
        script.pop_front();
    }
    switch (answer)
    {
    case Answer::SignIn:
        SignInNow();
        return {};
    case Answer::Cancelled:
        return {true, ""};
    case Answer::Error:
    default:
        return {false, "fake facebook error"};
    }
}

} // namespace Corvane::Platform::Auth
