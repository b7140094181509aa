#pragma once
// The game's system "shared_login_token_provider_manager" (after "player_manager", so after a login): publishes a
// shared login token for the maker's other apps at each start-up when "feature.shared_login" is on, through the
// shared-login provider component that the login flow assigns, and withdraws it whenever this session ends: at the
// player's logout, at the authentication service's own logout (a direct one as well) and when the server revokes
// or suspends the session. Installed as Singleton<ISharedLoginTokenProviderManager> by Create (a boot row). Main
// thread.

#include "core/ChList.h"
#include "core/ISystem.h"
#include "login/api/IAuthService.h"
#include "login/api/ISharedLoginTokenProviderManager.h"

#include <memory>

namespace Ruvadi::Login::Game
{

class SharedLoginTokenProviderManager final : public Corvane::Platform::Auth::ISharedLoginTokenProviderManager,
                                              public Core::ISystem
{
public:
    static constexpr const char* MANAGER_NAME = "shared_login_token_provider_manager";

    SharedLoginTokenProviderManager();
    ~SharedLoginTokenProviderManager() override;
    SharedLoginTokenProviderManager(const SharedLoginTokenProviderManager&) = delete;
    SharedLoginTokenProviderManager& operator=(const SharedLoginTokenProviderManager&) = delete;

    static void Create();

    void SetSharedLoginProviderManager(
        std::shared_ptr<Corvane::Platform::Auth::ISharedLoginProviderManager> manager) override
    {
        m_sharedLoginProviderManager = std::move(manager);
    }

    Core::RepeatCall Startup(float deltaTime) override;
    Core::RepeatCall Shutdown(float deltaTime) override;
    void AfterStartup() override {}
    void BeforeShutdown() override;

    [[nodiscard]] Corvane::Platform::Promises::Future<bool> CreateSharedLoginToken();

private:
    void OnPlayerLogout();
    void StopListening();

    std::shared_ptr<Corvane::Platform::Auth::ISharedLoginProviderManager> m_sharedLoginProviderManager;
    Core::ChList m_chList;
    // The service whose ends of the session withdraw the token, with the listener ids to remove.
    Corvane::Platform::Auth::IAuthService* m_authService = nullptr;
    Corvane::Platform::Auth::AuthListenerId m_revokedListener = 0;
    Corvane::Platform::Auth::AuthListenerId m_logoutListener = 0;
};

} // namespace Ruvadi::Login::Game
