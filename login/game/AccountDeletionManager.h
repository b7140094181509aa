#pragma once
// The game's account deletion system "account_deletion_manager" (after "addressables_manager" and
// "mirrin_manager"): loads the deletion template "DeleteAccountManager" at start-up, starts a deletion conversation
// when the settings screen asks (code name "RUVADI", English, no dry run), opens the support desk's FAQ when the
// player chose to contact support, and logs the player out when the conversation ends, whatever its outcome, a
// cancelled one included. A launch before the template has loaded, or while a conversation runs, is ignored with
// a warning. Installed as Singleton<IAccountDeletionManager> by Create (a boot row). Main thread.

#include "core/ISystem.h"
#include "engine/AsyncOperationHandle.h"
#include "engine/ObjectRef.h"
#include "engine/ui/UiEvent.h"
#include "login/api/IAccountDeletionManager.h"
#include "login/deleteaccount/DeleteAccountStatus.h"

#include <memory>

namespace Ruvadi::Engine
{
class ObjectTemplate;
}

namespace Corvane::Platform::DeleteAccount
{
class DeleteAccountManager;
}

namespace Ruvadi::Login::Game
{

class AccountDeletionManager final : public IAccountDeletionManager, public Core::ISystem
{
public:
    static constexpr const char* MANAGER_NAME = "account_deletion_manager";
    static constexpr const char* kTemplateAddress = "DeleteAccountManager";
    static constexpr const char* kCodename = "RUVADI";
    static constexpr const char* kFaqEntrypoint = "Logged-in_Main-Menu";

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

    [[nodiscard]] bool TemplateLoaded() const override { return m_template != nullptr; }
    [[nodiscard]] Corvane::Platform::DeleteAccount::DeleteAccountManager* ActiveFlow() const override;
    [[nodiscard]] Engine::UiEvent<const Corvane::Platform::DeleteAccount::DeleteAccountResult&>&
    OnDeletionResult() override
    {
        return m_onDeletionResult;
    }

private:
    void Finish();

    Engine::AsyncOperationHandle<Engine::ObjectTemplate> m_templateLoad;
    bool m_loadStarted = false;
    const Engine::ObjectTemplate* m_template = nullptr;
    std::shared_ptr<const Engine::ObjectTemplate> m_emptyLogo;
    Engine::ObjectRef m_flowObject;
    Engine::UiEvent<const Corvane::Platform::DeleteAccount::DeleteAccountResult&> m_onDeletionResult;
    // The flow's end may come after the system is gone: it holds this weakly.
    std::shared_ptr<AccountDeletionManager*> m_self = std::make_shared<AccountDeletionManager*>(this);
};

} // namespace Ruvadi::Login::Game
