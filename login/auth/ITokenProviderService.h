#pragma once
// The registry of token providers: asks the one registered under a provider id for a token. Main thread.

#include "login/auth/TokenProviderResult.h"
#include "platform/promises/Future.h"

#include <memory>
#include <string>
#include <vector>

namespace Corvane::Platform::Auth
{

class ITokenProvider;
class ITokenRequestOptions;

class ITokenProviderService
{
public:
    virtual ~ITokenProviderService() = default;
    virtual void RegisterTokenProviders(std::vector<std::shared_ptr<ITokenProvider>> tokenProviders) = 0;
    virtual Promises::Future<TokenProviderResult> RequestToken(const std::string& authProviderId,
                                                               const ITokenRequestOptions* options) = 0;
    [[nodiscard]] virtual std::vector<std::string> RegisteredTokenProviders() const = 0;
};

} // namespace Corvane::Platform::Auth
