/*
 * Answers token requests without contacting a provider, through a future that has already
 * succeeded, so no scheduler or delay is involved.
 */
#include "contacts/crossgame/MockTokenProviderService.h"

#include "contacts/crossgame/CrossGameSocialLog.h"
#include "platform/debugging/Log.h"
#include "platform/promises/PromiseUtil.h"

namespace Corvane::Platform::CrossGameSocial::Internal
{

void MockTokenProviderService::RegisterTokenProviders(std::vector<std::shared_ptr<Auth::ITokenProvider>>)
{
    // The providers passed in are released when the call returns, and RegisteredTokenProviders
    // goes on answering its fixed list.
    Debugging::Log::ErrorToChannel(kCrossGameSocialLogChannel,
                                   "MockTokenProviderService.RegisterTokenProviders is not implemented");
}

Promises::Future<Auth::TokenProviderResult> MockTokenProviderService::RequestToken(const std::string&,
                                                                                   const Auth::ITokenRequestOptions*)
{
    Auth::TokenProviderResult result;
    // Only Success is set; the other fields keep their defaults, so success here does not mean
    // that a token is present.
    result.Success = true;
    return Promises::PromiseUtil::GetSucceededFuture(std::move(result));
}

std::vector<std::string> MockTokenProviderService::RegisteredTokenProviders() const
{
    return {"facebook", "google", "apple"};
}

} // namespace Corvane::Platform::CrossGameSocial::Internal
