#pragma once
// The outcome of a login, handed to the caller of the authentication service. A plain value; any thread.

#include "login/api/IAuthProviderResponse.h"
#include "platform/mirrin/AuthEvent.h"

#include <memory>

namespace Corvane::Platform::Auth
{

struct AuthResult
{
    AuthResult() = default;
    explicit AuthResult(Mirrin::AuthEvent status) : AuthStatus(status) {}

    // The final auth event of the login; Authorized on success.
    Mirrin::AuthEvent AuthStatus = Mirrin::AuthEvent::Undefined;
    // The player or the caller cancelled.
    bool WasCanceled = false;
    // Detail of an unsuccessful provider login, when the provider gave one.
    std::shared_ptr<IAuthProviderResponse> AuthProviderResponse;
};

} // namespace Corvane::Platform::Auth
