#include "contacts/import/AbiWrapper.h"

#include "contacts/import/AddressBookManager.h"
#include "contacts/import/SyncContactManager.h"
#include "core/BuildConstants.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "platform/mirrin/IMirrinPlugin.h"

#include <stdexcept>

namespace Ruvadi::Contacts::Import
{

using Corvane::Platform::AddressBookImport::AbiAppInfo;
using Corvane::Platform::AddressBookImport::AddressBookManager;
using Corvane::Platform::AddressBookImport::SyncContactManager;

namespace
{

template <typename T> std::shared_ptr<T> Build(Engine::Runtime& runtime, const Engine::ObjectTemplate& managerTemplate)
{
    auto& object = managerTemplate.Instantiate(runtime);
    auto manager = object.GetComponentShared<T>();
    if (manager == nullptr)
    {
        AbiWrapper::Log().Error("Template {0} holds no manager", managerTemplate.Name());
        runtime.Destroy(object);
    }
    return manager;
}

} // namespace

const Core::LogGroup& AbiWrapper::Log()
{
    static const Core::LogGroup& s_log =
        Core::LogGroup::Create("manager.address_book_import_wrapper", Core::LogLevel::Error, Core::LogStack::Off);
    return s_log;
}

void AbiWrapper::SetAddressBookManagerTemplate(std::shared_ptr<const Engine::ObjectTemplate> managerTemplate)
{
    m_addressBookManagerTemplate = std::move(managerTemplate);
}

void AbiWrapper::SetSyncContactManagerTemplate(std::shared_ptr<const Engine::ObjectTemplate> managerTemplate)
{
    m_syncContactManagerTemplate = std::move(managerTemplate);
}

void AbiWrapper::SetReferral(std::string link, std::string code)
{
    m_referralLink = std::move(link);
    m_referralCode = std::move(code);
}

AbiAppInfo AbiWrapper::MakeAppInfo() const
{
    return AbiAppInfo{
        .TranslatedAppTitle = m_appTitle,
        .AppStoreIdIos = std::string(Core::BuildConstants::iOSStoreAppId),
        .AppStoreIdAndroid = std::string(Core::BuildConstants::BundleId),
        .AbiHelpArticleLink = m_abiHelpArticleLink,
    };
}

AddressBookManager* AbiWrapper::CurrentAddressBookManager() const
{
    return m_addressBookManager.Get();
}

SyncContactManager* AbiWrapper::CurrentSyncContactManager() const
{
    return m_syncContactManager.Get();
}

void AbiWrapper::Initialize()
{
    if (m_addressBookManager.IsAlive())
        return;
    BuildAddressBookManager();
    if (!m_syncContactManager.IsAlive())
        BuildSyncContactManager();
}

namespace
{

struct PluginManagers
{
    Corvane::Platform::Mirrin::Rpc::IRpcManager* Rpc = nullptr;
    Corvane::Platform::Mirrin::IDeviceManager* Device = nullptr;
};

PluginManagers FindPluginManagers()
{
    auto* plugin = Core::Singleton<Corvane::Platform::Mirrin::IMirrinPlugin>::Get(); // Get: absence is logged
    if (plugin == nullptr)
        return {};
    return {.Rpc = &plugin->RpcManager(), .Device = &plugin->DeviceManager()};
}

} // namespace

void AbiWrapper::BuildAddressBookManager()
{
    if (m_addressBookManagerTemplate == nullptr)
        return;
    auto manager = Build<AddressBookManager>(GetRuntime(), *m_addressBookManagerTemplate);
    if (manager == nullptr)
        return;
    const auto plugin = FindPluginManagers();
    m_addressBookManager = manager;
    std::weak_ptr<const bool> alive = m_alive;
    manager->Initialize(
        plugin.Rpc, plugin.Device, MakeAppInfo(),
        [this, alive]
        {
            if (!alive.expired())
                DestroyAddressBookManager();
        },
        true, m_appPlayerIcon, m_referralLink, m_referralCode);
}

void AbiWrapper::BuildSyncContactManager()
{
    if (m_syncContactManagerTemplate == nullptr)
        return;
    auto manager = Build<SyncContactManager>(GetRuntime(), *m_syncContactManagerTemplate);
    if (manager == nullptr)
        return;
    const auto plugin = FindPluginManagers();
    m_syncContactManager = manager;
    std::weak_ptr<const bool> alive = m_alive;
    manager->Initialize(plugin.Rpc, plugin.Device,
                        [this, alive]
                        {
                            if (!alive.expired())
                                DestroySyncContactManager();
                        });
}

void AbiWrapper::StartAbiFlow(std::function<void(bool)> onSucceeded, std::function<void(std::exception_ptr)> onFailed)
{
    if (!m_addressBookManager.IsAlive())
        BuildAddressBookManager();
    auto* manager = m_addressBookManager.Get();
    if (manager == nullptr)
    {
        Log().Error("No AddressBookManager to start the contact import with");
        if (onFailed)
            onFailed(std::make_exception_ptr(std::runtime_error("no AddressBookManager")));
        return;
    }
    manager->StartAbiOnboardingFlow()
        .OnSucceeded(
            [onSucceeded](bool opened)
            {
                if (onSucceeded)
                    onSucceeded(opened);
            })
        .OnFailed(
            [onFailed](const Corvane::Platform::Promises::ExceptionPtr& e)
            {
                if (onFailed)
                    onFailed(std::make_exception_ptr(std::runtime_error(e->what())));
            })
        .Dispose();
}

bool AbiWrapper::TryAbiRefresh()
{
    if (!m_syncContactManager.IsAlive())
        BuildSyncContactManager();
    auto* manager = m_syncContactManager.Get();
    if (manager == nullptr)
    {
        Log().Error("No SyncContactManager to refresh the contacts with");
        return false;
    }
    manager->TryPeriodicRefreshContacts();
    return true;
}

void AbiWrapper::DestroyAddressBookManager()
{
    if (auto* manager = m_addressBookManager.Get())
    {
        Log().Info("Destroying AddressBookManager");
        GetRuntime().Destroy(manager->Owner());
    }
    m_addressBookManager.Reset();
}

void AbiWrapper::DestroySyncContactManager()
{
    if (auto* manager = m_syncContactManager.Get())
    {
        Log().Info("Destroying SyncConntactManager");
        GetRuntime().Destroy(manager->Owner());
    }
    m_syncContactManager.Reset();
}

void AbiWrapper::OnDestroy()
{
    m_alive.reset();
}

} // namespace Ruvadi::Contacts::Import
