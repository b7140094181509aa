#pragma once
// Hands out the one Google sign-in service of the process, made by its factory on first use (the Google login
// provider's constructor). The login platform owns one and hands it to the Google providers it makes; tests make
// one whose factory gives a fake. A factory that throws leaves nothing made, so the next use tries again. Main
// thread only.
//
//     auto& service = signInServices.Instance();

#include <functional>
#include <memory>

namespace Ruvadi::Engine
{
class AndroidBridge;
}

namespace Corvane::Platform::NativeUtil
{
class NativeProxyManager;
}

namespace Corvane::Platform::Auth
{

class IGoogleSignInService;

class GoogleSignInServiceFactory
{
public:
    // The sign-in service over the bridge; both outlive it.
    [[nodiscard]] static std::shared_ptr<IGoogleSignInService> Create(NativeUtil::NativeProxyManager& proxies,
                                                                      Ruvadi::Engine::AndroidBridge& bridge);
};

class GoogleSignInServiceProvider final
{
public:
    using Factory = std::function<std::shared_ptr<IGoogleSignInService>()>;

    explicit GoogleSignInServiceProvider(Factory factory);
    GoogleSignInServiceProvider(const GoogleSignInServiceProvider&) = delete;
    GoogleSignInServiceProvider& operator=(const GoogleSignInServiceProvider&) = delete;

    // Throws what the factory throws.
    [[nodiscard]] IGoogleSignInService& Instance();

private:
    Factory m_factory;
    std::shared_ptr<IGoogleSignInService> m_instance;
};

} // namespace Corvane::Platform::Auth
