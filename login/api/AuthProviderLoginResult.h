#pragma once
// The outcome of one provider's login: the credential source for the server session on success, the reason
// otherwise. A plain value; any thread.

#include "login/api/IAuthProviderResponse.h"
#include "platform/mirrin/AuthEvent.h"
#include "platform/mirrin/IAuthSource.h"

#include <memory>
#include <utility>

namespace Corvane::Platform::Auth
{

struct AuthProviderLoginResult
{
    // An unsuccessful login (Unauthorized).
    AuthProviderLoginResult() = default;
    // A successful login whose session signs in with the source.
    explicit AuthProviderLoginResult(std::shared_ptr<Mirrin::IAuthSource> authSource)
        : Status(Mirrin::AuthEvent::Authorized), AuthSource(std::move(authSource))
    {
    }

    [[nodiscard]] bool Success() const { return Status == Mirrin::AuthEvent::Authorized; }

    Mirrin::AuthEvent Status = Mirrin::AuthEvent::Unauthorized;
    std::shared_ptr<Mirrin::IAuthSource> AuthSource;
    // Set only by the kid-safe provider.
    bool IsMinor = false;
    // Set only by the kid-safe provider.
    bool IsDeprecated = false;
    // The player cancelled the provider's sign-in.
    bool WasCanceled = false;
    std::shared_ptr<IAuthProviderResponse> AuthProviderResponse;
};

} // namespace Corvane::Platform::Auth
