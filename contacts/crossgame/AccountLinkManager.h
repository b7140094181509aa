#pragma once
// Ties the account links to the host's services, a component inside the link widget's template: Initialize takes
// the token providers, the login service and the RPC manager from the screen's registry and makes the link service
// over that manager. Without an RPC manager the link service is the offline twin placed in the template (or none).
// The references outlive the component; main thread.
//
//     manager.Initialize(registry.Locator());
//     registry.Locator().AddInstance<IAccountLinkManager>(&manager);

#include "contacts/crossgame/IAccountLinkManager.h"
#include "engine/Component.h"
#include "engine/WeakRef.h"

#include <memory>

namespace Corvane::Platform::Mirrin::Rpc
{
class IRpcManager;
}
namespace Corvane::Platform::AddressBookImport::Internal
{
class ServiceLocator;
}

namespace Corvane::Platform::CrossGameSocial::Internal
{

using AddressBookImport::Internal::ServiceLocator;
class AccountLinkService;
class MockAccountLinkService;

class AccountLinkManager final : public Ruvadi::Engine::Component, public IAccountLinkManager
{
public:
    AccountLinkManager();
    ~AccountLinkManager() override;

    // Set on the template: the twin used when the host gives no RPC manager.
    void SetOfflineAccountLinkService(MockAccountLinkService* offline);

    // Errors "Missing Token Provider Service." and "Missing AuthService." for what the registry lacks; without an
    // RPC manager the warning "Missing RPC manager. If not using mock data, please initialize this manager with the
    // RPC Manager." and the link service stays as it was.
    void Initialize(ServiceLocator& serviceLocator);

    [[nodiscard]] IAccountLinkService* AccountLinkService() const override;
    [[nodiscard]] Auth::ITokenProviderService* AuthTokenProviderService() const override
    {
        return _authTokenProviderService;
    }
    [[nodiscard]] Auth::IAuthService* AuthService() const override { return _authService; }

private:
    Mirrin::Rpc::IRpcManager* _rpcManager = nullptr;
    std::unique_ptr<Internal::AccountLinkService> _accountLinkService; // made over _rpcManager
    Ruvadi::Engine::WeakRef<MockAccountLinkService> m_offlineAccountLinkService;
    Auth::ITokenProviderService* _authTokenProviderService = nullptr;
    Auth::IAuthService* _authService = nullptr;
};

} // namespace Corvane::Platform::CrossGameSocial::Internal
