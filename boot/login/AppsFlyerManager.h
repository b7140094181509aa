#pragma once
// The system "appsflyer_manager" (after "auth_manager" and "telemetry_manager"): inert until Initialize, which
// makes a persistent "[Appsflyer]" object with the user-acquisition wrapper (from the marketing library's factory)
// and starts it with the build's developer key, the login system's auth service and the client telemetry's
// user-acquisition id service. Its log group tells whether the SDK started ("ua: SDK started", or
// "ua: not started (REASON)"). A later Initialize
// first destroys the object of the earlier one, so at most one wrapper lives; Shutdown destroys it. Main thread.

#include "boot/login/IAppsFlyerManager.h"
#include "core/ISystem.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Corvane::Platform::Marketing::Ua
{
class IUAWrapper;
}

namespace Ruvadi::Engine
{
class GameObject;
}

namespace Ruvadi::Boot::Login
{

class AppsFlyerManager final : public IAppsFlyerManager, public Core::ISystem
{
public:
    static constexpr const char* MANAGER_NAME = "appsflyer_manager";
    static constexpr const char* kObjectName = "[Appsflyer]";

    // storeAppId: the store app id (empty: none).
    explicit AppsFlyerManager(std::string_view storeAppId);
    ~AppsFlyerManager() override;
    AppsFlyerManager(const AppsFlyerManager&) = delete;
    AppsFlyerManager& operator=(const AppsFlyerManager&) = delete;

    // The boot method: makes the manager, registers the system, installs it as IAppsFlyerManager.
    static void Create();

    void Initialize() override;
    [[nodiscard]] Corvane::Platform::Marketing::Ua::IUAWrapper* Wrapper() const;

    Core::RepeatCall Startup(float deltaTime) override;
    Core::RepeatCall Shutdown(float deltaTime) override;
    void AfterStartup() override {}
    void BeforeShutdown() override {}

private:
    void DestroyWrapper();

    std::string m_storeAppId;
    Engine::GameObject* m_object = nullptr;
    Corvane::Platform::Marketing::Ua::IUAWrapper* m_uaWrapper = nullptr;
    std::weak_ptr<const void> m_objectLife;
};

} // namespace Ruvadi::Boot::Login
