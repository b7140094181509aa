#pragma once
// One way of signing in (guest, developer, the identity providers), registered with the authentication service
// under its Id, which is also the provider id the server session sends. Main thread.

#include "login/api/AuthProviderLoginResult.h"
#include "platform/promises/Future.h"

#include <string>

namespace Corvane::Platform::Auth
{

class IAuthProviderOptions;

class IAuthProvider
{
public:
    virtual ~IAuthProvider() = default;
    [[nodiscard]] virtual std::string Id() const = 0;
    // options may be null.
    virtual Promises::Future<AuthProviderLoginResult> Login(const IAuthProviderOptions* options) = 0;
    virtual Promises::Future<AuthProviderLoginResult> LoginWithCachedCredentials() = 0;
    virtual void Logout() = 0;
};

} // namespace Corvane::Platform::Auth
