#pragma once
// The registry of token providers, by provider id: the guest account linker and the account-link screens ask it
// for a provider's token message without a server login. An id registered twice keeps the first provider. Main
// thread only.
//
//     tokens.RegisterTokenProviders({facebookTokens, googleTokens});
//     tokens.RequestToken("google", nullptr).OnSucceeded([](const TokenProviderResult& r) { ... }).Dispose();

#include "login/auth/ITokenProviderService.h"

#include <map>

namespace Corvane::Platform::Auth
{

class TokenProviderService final : public ITokenProviderService
{
public:
    // Stops at the first id registered already (logged); the providers after it in the list are not added.
    void RegisterTokenProviders(std::vector<std::shared_ptr<ITokenProvider>> tokenProviders) override;
    // An unregistered id answers an unsuccessful result "ITokenProvider not found: " and the id.
    Promises::Future<TokenProviderResult> RequestToken(const std::string& authProviderId,
                                                       const ITokenRequestOptions* options) override;
    // In registration order.
    [[nodiscard]] std::vector<std::string> RegisteredTokenProviders() const override { return m_order; }

private:
    std::map<std::string, std::shared_ptr<ITokenProvider>, std::less<>> m_providers;
    std::vector<std::string> m_order;
};

} // namespace Corvane::Platform::Auth
