#pragma once
// The service registry of one cross-game entry screen: the screen makes it before it initialises anything, and it
// lives and dies with the screen (nothing is shared between two screens). It makes the cross-game and the social
// service from the host's RPC manager through the factories and registers them with the host's own managers; the
// screen then adds its own keys (localization, input, error toasts, its services) to Locator(). Keys the host did not
// give are not registered, so a service that reads one logs "Have not registered type {0}" and fails its calls
// instead of calling through nothing. Main thread only.
//
//     CrossGameServiceRegistry registry({.RpcManager = &plugin.RpcManager(), .DeviceManager = &plugin.DeviceManager(),
//                                        .AuthService = nullptr, .TokenProviderService = nullptr});
//     registry.Locator().AddInstance<ILocalizationManager>(localization.get());

#include "contacts/common/ServiceLocator.h"

#include <memory>

namespace Corvane::Platform::Mirrin
{
class IDeviceManager;
}
namespace Corvane::Platform::Mirrin::Rpc
{
class IRpcManager;
}
namespace Corvane::Platform::Auth
{
class IAuthService;
class ITokenProviderService;
} // namespace Corvane::Platform::Auth
namespace Corvane::Platform::SocialClientApis
{
class ICrossGameSocialService;
class ISocialService;
} // namespace Corvane::Platform::SocialClientApis

namespace Corvane::Platform::CrossGameSocial
{

// What the host hands an entry screen's Initialize; each may be absent. They outlive the screen.
struct CrossGameHostServices
{
    Mirrin::Rpc::IRpcManager* RpcManager = nullptr;
    Mirrin::IDeviceManager* DeviceManager = nullptr;
    Auth::IAuthService* AuthService = nullptr;
    Auth::ITokenProviderService* TokenProviderService = nullptr;
};

class CrossGameServiceRegistry final
{
public:
    explicit CrossGameServiceRegistry(const CrossGameHostServices& host);
    ~CrossGameServiceRegistry();
    CrossGameServiceRegistry(const CrossGameServiceRegistry&) = delete;
    CrossGameServiceRegistry& operator=(const CrossGameServiceRegistry&) = delete;

    [[nodiscard]] Internal::ServiceLocator& Locator() { return m_locator; }
    [[nodiscard]] const Internal::ServiceLocator& Locator() const { return m_locator; }

private:
    Internal::ServiceLocator m_locator;
    std::unique_ptr<SocialClientApis::ICrossGameSocialService> m_crossGameSocialService;
    std::unique_ptr<SocialClientApis::ISocialService> m_socialService;
};

} // namespace Corvane::Platform::CrossGameSocial
