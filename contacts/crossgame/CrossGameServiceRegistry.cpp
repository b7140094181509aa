/*
 * Creates the two social services, owns them, and lists them with the host's managers in one
 * locator that the screen's other services read. The locator holds plain pointers, so ownership
 * stays with the registry for its own two and with the host for the rest.
 */
#include "contacts/crossgame/CrossGameServiceRegistry.h"

#include "contacts/crossgame/CrossGameSocialLog.h"
#include "contacts/crossgame/ServiceFactories.h"
#include "login/api/IAuthService.h"
#include "login/auth/ITokenProviderService.h"
#include "platform/mirrin/IDeviceManager.h"
#include "platform/mirrin/IRpcManager.h"
#include "social/api/ICrossGameSocialService.h"
#include "social/api/ISocialService.h"

#include <string>

namespace Corvane::Platform::CrossGameSocial
{

CrossGameServiceRegistry::CrossGameServiceRegistry(const CrossGameHostServices& host)
    : m_locator(std::string(Internal::kCrossGameSocialLogChannel)),
      m_crossGameSocialService(CrossGameSocialServiceFactory::Create(host.RpcManager)),
      m_socialService(SocialServiceFactory::Create(host.RpcManager))
{
    // These are the two interfaces CorvaneFriendService::Initialize looks up, so it has to run
    // after this constructor.
    m_locator.AddInstance<SocialClientApis::ICrossGameSocialService>(m_crossGameSocialService.get());
    m_locator.AddInstance<SocialClientApis::ISocialService>(m_socialService.get());
    m_locator.AddInstance<Mirrin::Rpc::IRpcManager>(host.RpcManager);
    m_locator.AddInstance<Mirrin::IDeviceManager>(host.DeviceManager);
    m_locator.AddInstance<Auth::IAuthService>(host.AuthService);
    m_locator.AddInstance<Auth::ITokenProviderService>(host.TokenProviderService);
}

// The screen's services unregister first: what the registry made goes with it.
CrossGameServiceRegistry::~CrossGameServiceRegistry()
{
    // Runs before the members are destroyed, while both services still exist, so the locator is
    // emptied before its pointers to them would dangle.
    m_locator.Clear();
}

} // namespace Corvane::Platform::CrossGameSocial
