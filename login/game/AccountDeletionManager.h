#pragma once
// The game's account deletion system "account_deletion_manager" (after "addressables_manager" and
// "mirrin_manager"): loads the deletion screens' template "DeleteAccountManager" at start-up, starts a deletion
// conversation when the settings screen asks, opens the support desk's FAQ when the player chose to contact
// support, and logs the player out when the conversation ends, whatever its outcome. Installed as
// Singleton<IAccountDeletionManager> by Create (a boot row). Main thread.

#include "core/ISystem.h"
#include "login/api/IAccountDeletionManager.h"

namespace Ruvadi::Login::Game
{

class AccountDeletionManager final : public IAccountDeletionManager, public Core::ISystem
{
public:
    static constexpr const char* MANAGER_NAME = "account_deletion_manager";
    static constexpr const char* kTemplateAddress = "DeleteAccountManager";

    AccountDeletionManager();
    ~AccountDeletionManager() override;
    AccountDeletionManager(const AccountDeletionManager&) = delete;
    AccountDeletionManager& operator=(const AccountDeletionManager&) = delete;

    static void Create();

    Core::RepeatCall Startup(float deltaTime) override;
    Core::RepeatCall Shutdown(float deltaTime) override;
    void AfterStartup() override {}
    void BeforeShutdown() override {}

    void LaunchAccountDeletionProcess() override;
};

} // namespace Ruvadi::Login::Game
