#pragma once
// One source of provider tokens for account linking, registered under its provider id. Main thread.

#include "login/auth/TokenProviderResult.h"
#include "platform/promises/Future.h"

#include <string>

namespace Corvane::Platform::Auth
{

class ITokenRequestOptions;

class ITokenProvider
{
public:
    virtual ~ITokenProvider() = default;
    [[nodiscard]] virtual std::string Id() const = 0;
    // options may be null.
    virtual Promises::Future<TokenProviderResult> RequestToken(const ITokenRequestOptions* options) = 0;
};

} // namespace Corvane::Platform::Auth
