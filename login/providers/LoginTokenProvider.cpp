#include "login/providers/LoginTokenProvider.h"

#include "login/auth/AuthLog.h"
#include "platform/mirrin/IAuthSource.h"
#include "platform/promises/Promise.h"
#include "platform/promises/PromiseUtil.h"
#include "platform/promises/Receipt.h"

#include <exception>
#include <utility>

namespace Corvane::Platform::Auth
{

LoginTokenProvider::LoginTokenProvider(std::string id, Texts texts) : m_id(std::move(id)), m_texts(texts) {}

Promises::Future<TokenProviderResult> LoginTokenProvider::RequestToken(const ITokenRequestOptions* /*options*/)
{
    if (m_state->ActiveSource)
    {
        AuthLog::Warn(m_texts.ActiveTokenExists);
        m_state->ActiveSource.reset();
    }
    Promises::Future<AuthProviderLoginResult> login;
    try
    {
        login = RunLogin();
    }
    catch (const std::exception& e)
    {
        AuthLog::Error("The login of token provider {0} could not start: {1}", m_id, e.what());
        return Promises::PromiseUtil::GetSucceededFuture(TokenProviderResult(m_texts.RequestFailed));
    }

    Promises::Future<TokenProviderResult> future;
    auto promise = Promises::Promise<TokenProviderResult>::Create(future);
    const std::weak_ptr<State> weakState = m_state;
    login
        .OnSucceeded(
            // The state lives exactly as long as the provider, so a state that locks vouches for this.
            [this, texts = m_texts, weakState, promise](const AuthProviderLoginResult& result) mutable
            {
                const auto state = weakState.lock();
                const auto token =
                    state && result.Success() && result.AuthSource ? TokenOf(*result.AuthSource) : std::nullopt;
                if (!token)
                {
                    TokenProviderResult failed(texts.RequestFailed);
                    failed.WasCanceled = result.WasCanceled;
                    promise.CompleteSucceeded(std::move(failed));
                    return;
                }
                state->ActiveSource = result.AuthSource;
                auto receipt = std::make_shared<Promises::Receipt>(Promises::Receipt::Create(
                    [weakState]
                    {
                        if (const auto held = weakState.lock())
                        {
                            Cleanup(*held);
                        }
                    }));
                promise.CompleteSucceeded(TokenProviderResult(*token, std::move(receipt)));
            })
        .OnFailed(
            // Logins of the token providers never fail their futures; a failure here is treated like a refusal.
            [texts = m_texts, promise](const Promises::ExceptionPtr& error) mutable
            {
                AuthLog::Warn("Token provider login failed: {0}", error->what());
                promise.CompleteSucceeded(TokenProviderResult(texts.RequestFailed));
            })
        .Dispose();
    return future;
}

void LoginTokenProvider::CleanupToken()
{
    Cleanup(*m_state);
}

void LoginTokenProvider::Cleanup(State& state)
{
    if (auto source = std::exchange(state.ActiveSource, nullptr))
    {
        source->ClearCredentials();
    }
}

} // namespace Corvane::Platform::Auth
