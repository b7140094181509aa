#pragma once
// The offline twin of the token providers for the account links: every request has already succeeded with a
// successful result that holds no token (the link step refuses such a result and sends nothing), the registered
// providers are "facebook", "google" and "apple", and registering providers fails as not implemented (an error
// line; nothing is kept and nothing is thrown). Main thread.

#include "login/auth/ITokenProviderService.h"

namespace Corvane::Platform::CrossGameSocial::Internal
{

class MockTokenProviderService final : public Auth::ITokenProviderService
{
public:
    // The error "MockTokenProviderService.RegisterTokenProviders is not implemented".
    void RegisterTokenProviders(std::vector<std::shared_ptr<Auth::ITokenProvider>> tokenProviders) override;
    Promises::Future<Auth::TokenProviderResult> RequestToken(const std::string& authProviderId,
                                                             const Auth::ITokenRequestOptions* options) override;
    [[nodiscard]] std::vector<std::string> RegisteredTokenProviders() const override;
};

} // namespace Corvane::Platform::CrossGameSocial::Internal
