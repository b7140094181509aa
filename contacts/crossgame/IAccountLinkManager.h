#pragma once
// What the account links reach of the host: the link service (over the RPC manager, or an offline twin), the token
// providers and the login service. Registered in a screen's registry while its link widget lives; main thread.

namespace Corvane::Platform::Auth
{
class IAuthService;
class ITokenProviderService;
} // namespace Corvane::Platform::Auth

namespace Corvane::Platform::CrossGameSocial::Internal
{

class IAccountLinkService;

class IAccountLinkManager
{
public:
    virtual ~IAccountLinkManager() = default;
    // Each may be absent (null): a host that gave none, or no RPC manager and no offline twin.
    [[nodiscard]] virtual IAccountLinkService* AccountLinkService() const = 0;
    [[nodiscard]] virtual Auth::ITokenProviderService* AuthTokenProviderService() const = 0;
    [[nodiscard]] virtual Auth::IAuthService* AuthService() const = 0;
};

} // namespace Corvane::Platform::CrossGameSocial::Internal
