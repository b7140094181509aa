#include "login/device/FakeAuthGoogleSignInApi.h"

#include "engine/FakeManagedProxyManager.h"
#include "engine/FixtureTokens.h"
#include "engine/IClock.h"
#include "login/providers/GoogleSignInRecords.h"
#include "login/providers/GoogleSignInService.h"
#include "platform/native/JsonPayload.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace Corvane::Platform::Auth
{
namespace
{

constexpr const char* kTwoWayRequests[] = {"signIn", "silentSignIn"};

} // namespace

FakeAuthGoogleSignInApi::Answer FakeAuthGoogleSignInApi::Answer::SignedIn(std::int64_t lifetimeSeconds)
{
    Answer answer;
    answer.TokenLifetimeSeconds = lifetimeSeconds;
    return answer;
}

FakeAuthGoogleSignInApi::Answer FakeAuthGoogleSignInApi::Answer::WithResult(std::string result)
{
    Answer answer;
    answer.Result = std::move(result);
    answer.Email.clear();
    answer.TokenLifetimeSeconds.reset();
    return answer;
}

FakeAuthGoogleSignInApi::Answer FakeAuthGoogleSignInApi::Answer::Nothing()
{
    Answer answer;
    answer.Answered = false;
    return answer;
}

FakeAuthGoogleSignInApi::FakeAuthGoogleSignInApi(std::shared_ptr<const Ruvadi::Engine::IClock> clock)
    : m_clock(std::move(clock))
{
}

void FakeAuthGoogleSignInApi::Install(const std::shared_ptr<FakeAuthGoogleSignInApi>& api,
                                      Ruvadi::Engine::AndroidBridge& bridge,
                                      const std::shared_ptr<Ruvadi::Engine::FakeManagedProxyManager>& dispatcher)
{
    FakeJavaObject::Install(bridge, GoogleSignInService::AndroidClassName, api);
    {
        std::lock_guard lock(api->m_mutex);
        api->m_dispatcher = dispatcher;
    }
    for (const char* name : kTwoWayRequests)
    {
        dispatcher->SetResponder(GoogleSignInService::ProxyId, name,
                                 [api](const Ruvadi::Engine::BridgeMessage& request) { return api->Respond(request); });
    }
}

void FakeAuthGoogleSignInApi::Script(const std::string& requestName, std::vector<Answer> answers)
{
    std::lock_guard lock(m_mutex);
    auto& script = m_scripts[requestName];
    script.assign(std::make_move_iterator(answers.begin()), std::make_move_iterator(answers.end()));
}

void FakeAuthGoogleSignInApi::SetDefault(const std::string& requestName, Answer answer)
{
    std::lock_guard lock(m_mutex);
    m_defaults.insert_or_assign(requestName, std::move(answer));
}

bool FakeAuthGoogleSignInApi::OnCall(std::string_view method, const Ruvadi::Engine::AndroidArgs& args)
{
    return method == "initialize" && Ruvadi::Engine::ArgAt<std::shared_ptr<Ruvadi::Engine::AndroidJavaProxy>>(args, 0);
}

std::optional<std::string> FakeAuthGoogleSignInApi::Respond(const Ruvadi::Engine::BridgeMessage& request)
{
    Answer answer;
    {
        std::lock_guard lock(m_mutex);
        if (auto script = m_scripts.find(request.RequestName); script != m_scripts.end() && !script->second.empty())
        {
            answer = std::move(script->second.front());
            script->second.pop_front();
        }
        else if (auto found = m_defaults.find(request.RequestName); found != m_defaults.end())
        {
            answer = found->second;
        }
    }
    if (!answer.Answered)
    {
        return std::nullopt;
    }
    SignInNativeResponse response{answer.Result, answer.Email, answer.IdToken};
    if (answer.TokenLifetimeSeconds)
    {
        response.IdToken =
            MakeUnsignedIdToken(answer.Email, m_clock->UnixMillis() / 1000 + *answer.TokenLifetimeSeconds);
    }
    return NativeUtil::JsonPayload::Write(response);
}

std::vector<Ruvadi::Engine::BridgeMessage> FakeAuthGoogleSignInApi::Messages() const
{
    std::shared_ptr<Ruvadi::Engine::FakeManagedProxyManager> dispatcher;
    {
        std::lock_guard lock(m_mutex);
        dispatcher = m_dispatcher.lock();
    }
    std::vector<Ruvadi::Engine::BridgeMessage> messages;
    if (dispatcher)
    {
        for (auto& message : dispatcher->Received())
        {
            if (message.ProxyId == GoogleSignInService::ProxyId && message.MessageMode != "Response")
            {
                messages.push_back(std::move(message));
            }
        }
    }
    return messages;
}

std::vector<std::string> FakeAuthGoogleSignInApi::Requests() const
{
    std::vector<std::string> names;
    for (const auto& message : Messages())
    {
        names.push_back(message.RequestName);
    }
    return names;
}

std::string FakeAuthGoogleSignInApi::LastConfiguration() const
{
    std::string last;
    for (const auto& message : Messages())
    {
        if (message.RequestName == "configureSignIn")
        {
            last = message.ContentsJson;
        }
    }
    return last;
}

std::string FakeAuthGoogleSignInApi::MakeUnsignedIdToken(std::string_view email, std::int64_t expUnixSeconds)
{
    return Ruvadi::Engine::FixtureTokens::MakeGoogleIdToken(email, expUnixSeconds);
}

} // namespace Corvane::Platform::Auth
