#include "login/providers/TokenProviderService.h"

#include "login/auth/AuthLog.h"
#include "login/auth/ITokenProvider.h"
#include "platform/promises/PromiseUtil.h"

namespace Corvane::Platform::Auth
{

void TokenProviderService::RegisterTokenProviders(std::vector<std::shared_ptr<ITokenProvider>> tokenProviders)
{
    for (auto& provider : tokenProviders)
    {
        if (!provider)
        {
            continue;
        }
        std::string id = provider->Id();
        if (m_providers.contains(id))
        {
            AuthLog::Error("ITokenProvider already registered: {0}", id);
            return;
        }
        m_order.push_back(id);
        m_providers.emplace(std::move(id), std::move(provider));
    }
}

Promises::Future<TokenProviderResult> TokenProviderService::RequestToken(const std::string& authProviderId,
                                                                         const ITokenRequestOptions* options)
{
    const auto found = m_providers.find(authProviderId);
    if (found == m_providers.end())
    {
        std::string message = "ITokenProvider not found: " + authProviderId;
        AuthLog::Error("{0}", message);
        return Promises::PromiseUtil::GetSucceededFuture(TokenProviderResult(std::move(message)));
    }
    return found->second->RequestToken(options);
}

} // namespace Corvane::Platform::Auth
