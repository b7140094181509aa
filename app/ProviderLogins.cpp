/*
 * Builds the sign-in providers in the order they depend on each other and keeps them in one hidden
 * struct. The accessors hand out references into it, which are valid only while this object lives.
 */
#include "app/ProviderLogins.h"

#include "core/Singleton.h"
#include "engine/Runtime.h"
#include "login/device/FakeAuthGoogleSignInApi.h"
#include "login/providers/CorvaneAuthPlugin.h"
#include "login/providers/FakeFacebookSdk.h"
#include "login/providers/GoogleSignInService.h"
#include "login/providers/GoogleSignInServiceProvider.h"

#include <utility>

namespace Ruvadi::App
{
namespace Auth = Corvane::Platform::Auth;

// Destroyed in the reverse order: the sign-in services before the fakes they talk to.
struct ProviderLogins::Parts
{
    std::shared_ptr<Auth::FakeAuthGoogleSignInApi> GoogleAndroid;
    std::unique_ptr<Auth::GoogleSignInServiceProvider> SignInServices;
    std::unique_ptr<Auth::FakeFacebookSdk> Facebook;
    std::shared_ptr<Auth::CorvaneAuthPlugin> Plugin;
};

ProviderLogins::ProviderLogins(Engine::Runtime& runtime, Engine::AndroidBridge& bridge,
                               const std::shared_ptr<Engine::FakeManagedProxyManager>& dispatcher,
                               Corvane::Platform::NativeUtil::NativeProxyManager& proxies,
                               Auth::ICorvaneAuthPlugin::Settings desktopToken)
    : m_parts(std::make_unique<Parts>())
{
    auto& parts = *m_parts;
    parts.GoogleAndroid = std::make_shared<Auth::FakeAuthGoogleSignInApi>(runtime.SharedClock());
    // The fake is installed before the services are set up, so a service finds it whenever the
    // factory below runs.
    Auth::FakeAuthGoogleSignInApi::Install(parts.GoogleAndroid, bridge, dispatcher);
    // The factory captures the proxies and the bridge by reference, so both must live as long as
    // the provider that holds it.
    parts.SignInServices = std::make_unique<Auth::GoogleSignInServiceProvider>(
        [&proxies, &bridge] { return Auth::GoogleSignInServiceFactory::Create(proxies, bridge); });
    parts.Facebook = std::make_unique<Auth::FakeFacebookSdk>(runtime.SharedClock());
    // The plug-in start initialises it (with no credentials file, as the game does); an editor run's own file stays.
    parts.Plugin = std::make_shared<Auth::CorvaneAuthPlugin>(std::move(desktopToken));
    // Parts keeps its own share, so the plug-in lives at least as long as this object.
    Core::Singleton<Auth::ICorvaneAuthPlugin>::Set(parts.Plugin);
}

// Defined here because deleting Parts through the unique_ptr needs the complete type, which the
// header only declares.
ProviderLogins::~ProviderLogins() = default;

Auth::GoogleSignInServiceProvider& ProviderLogins::GoogleSignIn()
{
    return *m_parts->SignInServices;
}

Auth::IFacebookSdk& ProviderLogins::Facebook()
{
    return *m_parts->Facebook;
}

} // namespace Ruvadi::App
