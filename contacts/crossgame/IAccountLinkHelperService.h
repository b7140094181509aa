#pragma once
// The account links as the link widget uses them: the linked logins read, linked and unlinked with the checks,
// texts and error toasts of each step, and the logins of the last successful reply kept. Main thread.

#include "contacts/crossgame/PlayerLoginDetails.h"
#include "platform/promises/Future.h"

#include <optional>
#include <string>

namespace Corvane::Platform::Auth
{
class ITokenRequestOptions;
}

namespace Corvane::Platform::CrossGameSocial::Internal
{

class IAccountLinkHelperService
{
public:
    virtual ~IAccountLinkHelperService() = default;
    // The logins of the last successful list, add or remove reply; none before the first.
    [[nodiscard]] virtual const std::optional<PlayerLoginDetails>& CachedLoginDetails() const = 0;
    virtual Promises::Future<PlayerLoginDetails> GetLinkedLogins() = 0;
    // options: the provider's token request options (ProviderInfoHelper), used only during the call.
    virtual Promises::Future<PlayerLoginDetails> AddLinkedLogin(const std::string& providerId,
                                                                const Auth::ITokenRequestOptions* options) = 0;
    // False for the provider of the current login, which may not be unlinked.
    [[nodiscard]] virtual bool AllowUnlinkLogin(const std::string& provider) const = 0;
    virtual Promises::Future<PlayerLoginDetails> RemoveLinkedLogin(const std::string& providerId) = 0;
};

} // namespace Corvane::Platform::CrossGameSocial::Internal
