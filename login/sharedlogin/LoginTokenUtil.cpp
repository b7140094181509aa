#include "login/sharedlogin/LoginTokenUtil.h"

#include "login/sharedlogin/LoginTokenProvider.h"
#include "login/sharedlogin/PromiseHelper.h"
#include "login/sharedlogin/TimeUtil.h"

#include <algorithm>
#include <memory>

namespace Corvane::Platform::SharedLogin
{
namespace
{

bool Contains(const std::vector<std::string>& list, const std::string& value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

} // namespace

bool LoginTokenUtil::TokenIsValid(const std::optional<SharedLoginToken>& loginToken,
                                  const TokenConsumerSettings* clientSettings, std::int64_t nowMs)
{
    if (!loginToken || clientSettings == nullptr)
        return false;
    return loginToken->ExpirationTimeMs >= nowMs && clientSettings->Enabled &&
           Contains(clientSettings->AllowOriginatingAppKey, loginToken->CreatedByAppKey) &&
           Contains(clientSettings->AllowOriginatingAuthProviderId, loginToken->AuthProviderId);
}

bool LoginTokenUtil::TokenIsValid(const std::optional<SharedLoginToken>& loginToken,
                                  const TokenConsumerSettings* clientSettings)
{
    return TokenIsValid(loginToken, clientSettings, TimeUtil::GetMsSinceEpoch());
}

Promises::Future<std::optional<SharedLoginToken>>
LoginTokenUtil::GetRecentLoginToken(LoginTokenProvider& loginTokenProvider, const TokenConsumerSettings* clientSettings,
                                    const std::vector<std::string>& providerIds)
{
    if (clientSettings == nullptr || providerIds.empty())
        return Promises::PromiseUtil::GetSucceededFuture(std::optional<SharedLoginToken>());
    std::vector<PromiseHelper::Factory<std::optional<SharedLoginToken>>> queries;
    for (const auto& providerId : providerIds)
        queries.emplace_back([&loginTokenProvider, providerId]
                             { return loginTokenProvider.GetSharedLoginToken(providerId); });
    // The entry is copied: the settings it points into may be gone by the time the last query answers.
    auto consumer = std::make_shared<TokenConsumerSettings>(*clientSettings);
    Promises::Future<std::optional<SharedLoginToken>> future;
    auto promise = Promises::Promise<std::optional<SharedLoginToken>>::Create(future);
    PromiseHelper::AllSequentially(std::move(queries))
        .OnSucceeded(
            [promise, consumer](const std::vector<std::optional<SharedLoginToken>>& tokens) mutable
            { promise.CompleteSucceeded(SelectLoginToken(tokens, consumer.get(), TimeUtil::GetMsSinceEpoch())); })
        .OnFailed([promise](const Promises::ExceptionPtr& error) mutable { promise.CompleteFailed(error); })
        .Dispose();
    return future;
}

std::optional<SharedLoginToken>
LoginTokenUtil::SelectLoginToken(const std::vector<std::optional<SharedLoginToken>>& loginTokens,
                                 const TokenConsumerSettings* clientSettings, std::int64_t nowMs)
{
    std::optional<SharedLoginToken> picked;
    std::int64_t newest = 0;
    for (const auto& token : loginTokens)
    {
        if (!TokenIsValid(token, clientSettings, nowMs))
            continue;
        if (token->CreationTimeMs > newest)
        {
            newest = token->CreationTimeMs;
            picked = token;
        }
    }
    return picked;
}

} // namespace Corvane::Platform::SharedLogin
