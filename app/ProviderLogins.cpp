#include "app/ProviderLogins.h"

#include "app/AppLog.h"
#include "core/BuildConstants.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "engine/Runtime.h"
#include "login/api/IAuthService.h"
#include "login/device/FakeAuthGoogleSignInApi.h"
#include "login/providers/CorvaneAuthPlugin.h"
#include "login/providers/FacebookAuthProvider.h"
#include "login/providers/FacebookTokenProvider.h"
#include "login/providers/FakeFacebookSdk.h"
#include "login/providers/GoogleAuthProvider.h"
#include "login/providers/GoogleSignInService.h"
#include "login/providers/GoogleSignInServiceProvider.h"
#include "login/providers/GoogleTokenProvider.h"
#include "login/providers/GuestAuthAccountLinker.h"
#include "login/providers/TokenProviderService.h"
#include "platform/mirrin/AuthEvent.h"
#include "platform/mirrin/IMirrinPlugin.h"

#include <utility>

namespace Ruvadi::App
{
namespace Auth = Corvane::Platform::Auth;

// Destroyed in the reverse order: the linker before the services it borrows, the providers before the fakes.
struct ProviderLogins::Parts
{
    explicit Parts(Corvane::Platform::Mirrin::Tasks::IAsyncTaskQueue& queue) : Queue(queue) {}

    Corvane::Platform::Mirrin::Tasks::IAsyncTaskQueue& Queue;
    std::shared_ptr<Auth::FakeAuthGoogleSignInApi> GoogleAndroid;
    std::unique_ptr<Auth::GoogleSignInServiceProvider> SignInServices;
    std::unique_ptr<Auth::FakeFacebookSdk> Facebook;
    std::shared_ptr<Auth::CorvaneAuthPlugin> Plugin = std::make_shared<Auth::CorvaneAuthPlugin>();
    std::unique_ptr<Auth::TokenProviderService> Tokens;
    Auth::IAuthService* Service = nullptr;
    std::unique_ptr<Auth::GuestAuthAccountLinker> Linker;
};

ProviderLogins::ProviderLogins(Engine::Runtime& runtime, Engine::AndroidBridge& bridge,
                               const std::shared_ptr<Engine::FakeManagedProxyManager>& dispatcher,
                               Corvane::Platform::NativeUtil::NativeProxyManager& proxies,
                               Corvane::Platform::Mirrin::Tasks::IAsyncTaskQueue& queue)
    : m_parts(std::make_unique<Parts>(queue))
{
    auto& parts = *m_parts;
    parts.GoogleAndroid = std::make_shared<Auth::FakeAuthGoogleSignInApi>(runtime.SharedClock());
    Auth::FakeAuthGoogleSignInApi::Install(parts.GoogleAndroid, bridge, dispatcher);
    parts.SignInServices = std::make_unique<Auth::GoogleSignInServiceProvider>(
        [&proxies, &bridge] { return Auth::GoogleSignInServiceFactory::Create(proxies, bridge); });
    parts.Facebook = std::make_unique<Auth::FakeFacebookSdk>(runtime.SharedClock());
    // As the game does: once, with no credentials file.
    parts.Plugin->Initialize({});
    Core::Singleton<Auth::CorvaneAuthPlugin>::Set(parts.Plugin);
    const std::string clientId(Core::BuildConstants::ClientId());
    parts.Tokens = std::make_unique<Auth::TokenProviderService>();
    parts.Tokens->RegisterTokenProviders(
        {std::make_shared<Auth::FacebookTokenProvider>(*parts.Facebook, queue),
         std::make_shared<Auth::GoogleTokenProvider>(clientId, "", *parts.SignInServices, queue)});
}

ProviderLogins::~ProviderLogins()
{
    Core::Singleton<Auth::CorvaneAuthPlugin>::Set(nullptr);
}

std::vector<std::shared_ptr<Auth::IAuthProvider>> ProviderLogins::Providers()
{
    auto& parts = *m_parts;
    return {std::make_shared<Auth::GoogleAuthProvider>(std::string(Core::BuildConstants::ClientId()), "",
                                                       *parts.SignInServices, parts.Queue),
            std::make_shared<Auth::FacebookAuthProvider>(*parts.Facebook, parts.Queue)};
}

void ProviderLogins::StartLinker(Corvane::Platform::Mirrin::IMirrinPlugin& plugin, Auth::IAuthService& service,
                                 std::shared_ptr<Auth::IGuestTokenCache> guestCache)
{
    m_parts->Service = &service;
    m_parts->Linker = std::make_unique<Auth::GuestAuthAccountLinker>(plugin.RpcManager(), *m_parts->Tokens, service,
                                                                     std::move(guestCache));
}

void ProviderLogins::Link(const std::string& providerId)
{
    if (!m_parts->Linker)
        return;
    Auth::IAuthService* service = m_parts->Service;
    m_parts->Linker->LinkAccountThenLogIn(providerId, nullptr)
        .OnSucceeded(
            [providerId, service](const Auth::GuestLinkAndLoginResult& result)
            {
                std::string line =
                    "link " + providerId + " -> " + std::string(Auth::ToString(result.LinkResult.Status));
                if (result.AuthResult)
                    line += ", " + std::string(Corvane::Platform::Mirrin::ToString(result.AuthResult->AuthStatus));
                line += ", cached provider " + service->CachedAuthProviderId();
                AppLog().Info("{0}", line);
            })
        .OnFailed([providerId](const Corvane::Platform::Promises::ExceptionPtr&)
                  { AppLog().Info("link {0} -> failed", providerId); })
        .Dispose();
}

} // namespace Ruvadi::App
