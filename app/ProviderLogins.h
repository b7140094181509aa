#pragma once
// The identity-provider logins of the app's run on the stand-ins: the Google sign-in fake on the app's Android
// bridge, the Facebook fake SDK, their providers and token providers, CorvaneAuthPlugin (initialised once with no
// path) and the guest account linker. The login services own it; main thread only.

#include <memory>
#include <string>
#include <vector>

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
namespace Mirrin
{
class IMirrinPlugin;
namespace Tasks
{
class IAsyncTaskQueue;
}
} // namespace Mirrin
namespace Auth
{
class IAuthProvider;
class IAuthService;
class IGuestTokenCache;
} // namespace Auth
} // namespace Corvane::Platform

namespace Ruvadi::App
{

class ProviderLogins
{
public:
    // Installs the Google sign-in fake on the bridge's dispatcher; everything given outlives this object.
    ProviderLogins(Engine::Runtime& runtime, Engine::AndroidBridge& bridge,
                   const std::shared_ptr<Engine::FakeManagedProxyManager>& dispatcher,
                   Corvane::Platform::NativeUtil::NativeProxyManager& proxies,
                   Corvane::Platform::Mirrin::Tasks::IAsyncTaskQueue& queue);
    ~ProviderLogins();
    ProviderLogins(const ProviderLogins&) = delete;
    ProviderLogins& operator=(const ProviderLogins&) = delete;

    // The "google" and "facebook" providers, for the auth service.
    [[nodiscard]] std::vector<std::shared_ptr<Corvane::Platform::Auth::IAuthProvider>> Providers();
    // Makes the guest account linker over the service and the guest provider's cache.
    void StartLinker(Corvane::Platform::Mirrin::IMirrinPlugin& plugin, Corvane::Platform::Auth::IAuthService& service,
                     std::shared_ptr<Corvane::Platform::Auth::IGuestTokenCache> guestCache);
    // Upgrades the signed-in guest to the provider and prints one road line:
    // "link google -> Succeeded, Authorized, cached provider google".
    void Link(const std::string& providerId);

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

} // namespace Ruvadi::App
