#pragma once
// The account links' checks and toasts over the screen's account-link manager: the list, a link after the
// provider's token (a cancelled sign-in sends nothing and answers the cache; a token result that is unsuccessful, or
// successful without a token, fails "Get Token failed with error: {0}" and sends nothing), an unlink, and the cache of
// the last successful reply. A refused add or remove shows its auto-dismissing error toast; a transport failure shows
// none. The cache lives in a state the replies reach weakly: a reply after the service has gone completes its future
// and writes nothing. Made by the link widget on its screen's registry; main thread.
//
//     AccountLinkHelperService links(registry);   // takes IAccountLinkManager and ErrorControllerManager
//     links.GetLinkedLogins().OnSucceeded([](const PlayerLoginDetails& logins) { ... }).Dispose();

#include "contacts/crossgame/IAccountLinkHelperService.h"
#include "engine/WeakRef.h"

#include <memory>

namespace Corvane::Platform::AddressBookImport::Internal
{
class ServiceLocator;
}

namespace Corvane::Platform::CrossGameSocial::Internal
{

using AddressBookImport::Internal::ServiceLocator;
class ErrorControllerManager;
class IAccountLinkManager;

class AccountLinkHelperService final : public IAccountLinkHelperService
{
public:
    static constexpr const char* ADD_LOGIN_GENERIC_ERROR_KEY = "add_login_error_message";
    static constexpr const char* LOGIN_TAKEN_ERROR_KEY = "login_taken_error_message";
    static constexpr const char* REMOVE_LOGIN_ERROR_KEY = "remove_login_error_message";
    static constexpr const char* LOGIN_NOT_REMOVABLE_ERROR_KEY = "login_not_removable_error_message";

    // The registry's IAccountLinkManager (outside its link widget's life there is none, and every operation fails)
    // and ErrorControllerManager (none: no toasts), taken now.
    explicit AccountLinkHelperService(ServiceLocator& serviceLocator);
    ~AccountLinkHelperService() override;

    [[nodiscard]] const std::optional<PlayerLoginDetails>& CachedLoginDetails() const override;
    Promises::Future<PlayerLoginDetails> GetLinkedLogins() override;
    Promises::Future<PlayerLoginDetails> AddLinkedLogin(const std::string& providerId,
                                                        const Auth::ITokenRequestOptions* options) override;
    [[nodiscard]] bool AllowUnlinkLogin(const std::string& provider) const override;
    Promises::Future<PlayerLoginDetails> RemoveLinkedLogin(const std::string& providerId) override;

    // The cache and the toast owner (defined with the service).
    struct State;

private:
    IAccountLinkManager* _accountLinkManager = nullptr;
    std::shared_ptr<State> m_state; // the cache and the toast owner, reached weakly by pending replies
};

} // namespace Corvane::Platform::CrossGameSocial::Internal
