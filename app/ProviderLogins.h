#pragma once
// The identity providers of the app's run on the stand-ins: the Google sign-in fake on the app's Android bridge
// with the sign-in services over it, the Facebook fake SDK, and CorvaneAuthPlugin (installed for the plug-in
// start, which initialises it). The login platform owns it; main thread only.

#include "login/providers/ICorvaneAuthPlugin.h"

#include <memory>

namespace Ruvadi::Engine
{
class AndroidBridge;
class FakeManagedProxyManager;
class Runtime;
} // namespace Ruvadi::Engine

namespace Corvane::Platform
{
namespace NativeUtil
{
class NativeProxyManager;
}
namespace Auth
{
class GoogleSignInServiceProvider;
class IFacebookSdk;
} // namespace Auth
} // namespace Corvane::Platform

namespace Ruvadi::App
{

class ProviderLogins
{
public:
    // Installs the Google sign-in fake on the bridge's dispatcher; everything given outlives this object. The desktop
    // token path's settings are the editor run's (its token endpoint and credentials file); the defaults otherwise.
    ProviderLogins(Engine::Runtime& runtime, Engine::AndroidBridge& bridge,
                   const std::shared_ptr<Engine::FakeManagedProxyManager>& dispatcher,
                   Corvane::Platform::NativeUtil::NativeProxyManager& proxies,
                   Corvane::Platform::Auth::ICorvaneAuthPlugin::Settings desktopToken);
    ~ProviderLogins();
    ProviderLogins(const ProviderLogins&) = delete;
    ProviderLogins& operator=(const ProviderLogins&) = delete;

    [[nodiscard]] Corvane::Platform::Auth::GoogleSignInServiceProvider& GoogleSignIn();
    [[nodiscard]] Corvane::Platform::Auth::IFacebookSdk& Facebook();

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

} // namespace Ruvadi::App
