/*
 * Looks up the host's services once in Initialize and hands them out as plain pointers that may be
 * null. The link service is the exception: it is chosen on each call, the RPC-backed one when it
 * exists and otherwise the offline twin.
 */
#include "contacts/crossgame/AccountLinkManager.h"

#include "contacts/common/ServiceLocator.h"
#include "contacts/crossgame/AccountLinkService.h"
#include "contacts/crossgame/CrossGameSocialLog.h"
#include "contacts/crossgame/MockAccountLinkService.h"
#include "login/api/IAuthService.h"
#include "login/auth/ITokenProviderService.h"
#include "platform/debugging/Log.h"
#include "platform/mirrin/IRpcManager.h"

namespace Corvane::Platform::CrossGameSocial::Internal
{

// Constructor and destructor are defined here because the unique_ptr member needs the complete
// AccountLinkService type, which the header only declares.
AccountLinkManager::AccountLinkManager() = default;
AccountLinkManager::~AccountLinkManager() = default;

void AccountLinkManager::SetOfflineAccountLinkService(MockAccountLinkService* offline)
{
    m_offlineAccountLinkService = Ruvadi::Engine::MakeWeakRef(offline);
}

// A missing token provider or login service is logged and the setup goes on; only a missing RPC
// manager ends it early.
void AccountLinkManager::Initialize(ServiceLocator& serviceLocator)
{
    // Asked quietly first: the registry's own "Have not registered type" line would say the same twice.
    _authTokenProviderService = serviceLocator.Has<Auth::ITokenProviderService>()
                                    ? serviceLocator.TryGet<Auth::ITokenProviderService>()
                                    : nullptr;
    if (_authTokenProviderService == nullptr)
        Debugging::Log::ErrorToChannel(kCrossGameSocialLogChannel, "Missing Token Provider Service.");
    _authService = serviceLocator.Has<Auth::IAuthService>() ? serviceLocator.TryGet<Auth::IAuthService>() : nullptr;
    if (_authService == nullptr)
        Debugging::Log::ErrorToChannel(kCrossGameSocialLogChannel, "Missing AuthService.");
    _rpcManager =
        serviceLocator.Has<Mirrin::Rpc::IRpcManager>() ? serviceLocator.TryGet<Mirrin::Rpc::IRpcManager>() : nullptr;
    if (_rpcManager == nullptr)
    {
        Debugging::Log::WarnToChannel(kCrossGameSocialLogChannel,
                                      "Missing RPC manager. If not using mock data, please initialize this manager "
                                      "with the RPC Manager.");
        return;
    }
    // Running Initialize again replaces this object, so link service pointers handed out earlier
    // become invalid.
    _accountLinkService = std::make_unique<Internal::AccountLinkService>(_rpcManager);
}

// Before Initialize this already yields the offline twin if one was set, and null if not.
IAccountLinkService* AccountLinkManager::AccountLinkService() const
{
    if (_accountLinkService)
        return _accountLinkService.get();
    return m_offlineAccountLinkService.Get();
}

} // namespace Corvane::Platform::CrossGameSocial::Internal
