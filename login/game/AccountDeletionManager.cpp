#include "login/game/AccountDeletionManager.h"

#include "boot/IAuthManager.h"
#include "boot/content/AssetLoadingExtensions.h"
#include "boot/login/api/IHelpshiftManager.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/SystemHelper.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "login/deleteaccount/DeleteAccountManager.h"
#include "platform/mirrin/IMirrinPlugin.h"

namespace Ruvadi::Login::Game
{
namespace
{

namespace Deletion = Corvane::Platform::DeleteAccount;

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("manager.account_deletion", Core::LogLevel::Error);
    return s_log;
}

} // namespace

AccountDeletionManager::AccountDeletionManager()
    : m_emptyLogo(std::make_shared<Engine::ObjectTemplate>(
          "AppLogo", [](Engine::Runtime& runtime) -> Engine::GameObject& { return runtime.CreateObject("AppLogo"); }))
{
    Core::SystemHelper::Register(*this, MANAGER_NAME);
    Core::SystemHelper::AddDependency(*this, "addressables_manager");
    Core::SystemHelper::AddDependency(*this, "mirrin_manager");
}

AccountDeletionManager::~AccountDeletionManager()
{
    if (m_loadStarted)
        m_templateLoad.Release();
}

void AccountDeletionManager::Create()
{
    Core::Singleton<IAccountDeletionManager>::Set(std::make_shared<AccountDeletionManager>());
}

Core::RepeatCall AccountDeletionManager::Startup(float)
{
    if (!m_loadStarted)
    {
        m_loadStarted = true;
        const std::weak_ptr<AccountDeletionManager*> self = m_self;
        m_templateLoad = Boot::Content::AssetLoadingExtensions::LoadAssetAsync<Engine::ObjectTemplate>(
            kTemplateAddress,
            [self](Engine::ObjectTemplate& loaded)
            {
                if (const auto alive = self.lock())
                    (*alive)->m_template = &loaded;
            },
            [](const std::string&) { Log().Error("Failed to load DeleteAccountManager"); });
    }
    return Core::RepeatCall::Done;
}

Core::RepeatCall AccountDeletionManager::Shutdown(float)
{
    return Core::RepeatCall::Done;
}

Deletion::DeleteAccountManager* AccountDeletionManager::ActiveFlow() const
{
    auto* object = m_flowObject.Get();
    return object != nullptr ? object->GetComponent<Deletion::DeleteAccountManager>() : nullptr;
}

void AccountDeletionManager::LaunchAccountDeletionProcess()
{
    if (m_template == nullptr)
    {
        Log().Warning("The deletion template {0} has not loaded; the account deletion is not started",
                      kTemplateAddress);
        return;
    }
    if (ActiveFlow() != nullptr)
    {
        Log().Warning("An account deletion is already running; the new one is not started");
        return;
    }
    auto* plugin = Core::Singleton<Corvane::Platform::Mirrin::IMirrinPlugin>::Get(); // Get: absence is logged
    if (plugin == nullptr)
    {
        Log().Error("Account Deletion Failed: the plug-in is not up");
        return;
    }
    auto& runtime = Core::Singleton<Engine::Runtime>::Require();
    auto& object = m_template->Instantiate(runtime);
    // The flow is a modal over whichever screen started it: a screen change loading other scenes meanwhile must not
    // take it down with the scene it was made in.
    runtime.DontDestroyOnLoad(object);
    m_flowObject = &object;
    auto* flow = object.GetComponent<Deletion::DeleteAccountManager>();
    if (flow == nullptr)
    {
        Log().Error("Account Deletion Failed: the template {0} has no deletion manager", kTemplateAddress);
        runtime.Destroy(object);
        return;
    }
    flow->Initialize(plugin->RpcManager(), m_emptyLogo, kCodename, Deletion::DeleteAccountLanguage::English, false);
    const std::weak_ptr<AccountDeletionManager*> self = m_self;
    flow->StartDelete()
        .OnSucceeded(
            [self](const Deletion::DeleteAccountResult& result)
            {
                Log().Info("Account Deletion Succeeded");
                if (const auto alive = self.lock())
                    (*alive)->m_onDeletionResult.Invoke(result);
                if (result.ContactSupport)
                    if (auto* desk = Core::Singleton<Boot::Login::IHelpshiftManager>::Get()) // Get: none, no FAQ shown
                        desk->ShowFaqs(kFaqEntrypoint);
            })
        .OnFailed([](const Corvane::Platform::Promises::ExceptionPtr&) { Log().Error("Account Deletion Failed"); })
        .OnCompleted(
            [self, &runtime]
            {
                // The result arrives inside the last screen's close; the logout restarts the systems, so it runs
                // from the frame's queue, outside the screen's callbacks.
                runtime.Post(
                    [self]
                    {
                        if (const auto alive = self.lock())
                            (*alive)->Finish();
                    });
            })
        .Dispose();
}

void AccountDeletionManager::Finish()
{
    Log().Info("Account Deletion Completed");
    if (auto* object = m_flowObject.Get())
        object->GetRuntime().Destroy(*object);
    m_flowObject.Reset();
    // Whatever the outcome, a cancelled conversation included.
    if (auto* auth = Core::Singleton<Boot::IAuthManager>::Get()) // Get: none, nobody to log out
        auth->Logout();
}

} // namespace Ruvadi::Login::Game
