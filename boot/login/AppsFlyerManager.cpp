#include "boot/login/AppsFlyerManager.h"

#include "boot/IAuthManager.h"
#include "core/BuildConstants.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/SystemHelper.h"
#include "device/marketing/IUAWrapper.h"
#include "device/marketing/IUAWrapperFactory.h"
#include "engine/Runtime.h"

#include <memory>

namespace Ruvadi::Boot::Login
{
namespace
{
const Core::LogGroup& Log()
{
    static const Core::LogGroup& log = Core::LogGroup::Create("manager.appsflyer_manager", Core::LogLevel::Error);
    return log;
}
} // namespace

AppsFlyerManager::AppsFlyerManager(std::string_view storeAppId) : m_storeAppId(storeAppId)
{
    Core::SystemHelper::Register(*this, MANAGER_NAME);
    Core::SystemHelper::AddDependency(*this, "auth_manager");
    Core::SystemHelper::AddDependency(*this, "telemetry_manager");
}

AppsFlyerManager::~AppsFlyerManager()
{
    DestroyWrapper();
}

void AppsFlyerManager::Create()
{
    Core::Singleton<IAppsFlyerManager>::Set(std::make_shared<AppsFlyerManager>(Core::BuildConstants::iOSStoreAppId));
}

Core::RepeatCall AppsFlyerManager::Startup(float /*deltaTime*/)
{
    return Core::RepeatCall::Done;
}

Core::RepeatCall AppsFlyerManager::Shutdown(float /*deltaTime*/)
{
    DestroyWrapper();
    return Core::RepeatCall::Done;
}

Corvane::Platform::Marketing::Ua::IUAWrapper* AppsFlyerManager::Wrapper() const
{
    return m_objectLife.expired() ? nullptr : m_uaWrapper;
}

void AppsFlyerManager::DestroyWrapper()
{
    auto* runtime = Core::Singleton<Engine::Runtime>::Get(); // Get: gone at the end of the run
    if (!m_objectLife.expired() && m_uaWrapper != nullptr)
    {
        // The wrapper borrows the login's auth service, which may go before the object's deferred destruction:
        // its subscriptions end now, and the SDK stops reporting without a road line for it.
        m_uaWrapper->SetOnEnabledChanged({});
        m_uaWrapper->UAStop();
    }
    if (runtime != nullptr && !m_objectLife.expired() && m_object != nullptr && !m_object->IsDestroyed())
        runtime->Destroy(*m_object);
    m_object = nullptr;
    m_uaWrapper = nullptr;
    m_objectLife.reset();
}

void AppsFlyerManager::Initialize()
{
    auto* runtime = Core::Singleton<Engine::Runtime>::Get(); // Get: absence is logged
    if (runtime == nullptr)
    {
        Log().Error("no engine runtime; attribution does not start");
        return;
    }
    using namespace Corvane::Platform::Marketing::Ua;
    auto* factory = Core::Singleton<IUAWrapperFactory>::Get(); // Get: a build without the marketing library
    if (factory == nullptr)
    {
        Log().Error("no user-acquisition wrapper factory; attribution does not start");
        return;
    }
    // Each call makes a new wrapper; the earlier one must not outlive it.
    DestroyWrapper();
    auto& object = runtime->CreateObject(kObjectName, &runtime->PersistentScene());
    m_object = &object;
    m_objectLife = object.LifeToken();
    m_uaWrapper = &factory->AddTo(object);
    const UAConfig config(std::string(Core::BuildConstants::AppsFlyerDevKey()),
                          m_storeAppId.empty() ? std::nullopt : std::optional<std::string>(m_storeAppId));
    const auto* auth = Core::Singleton<Boot::IAuthManager>::Get(); // Get: none, no session
    m_uaWrapper->UAStart(&config, auth != nullptr ? auth->GetAuthService() : nullptr, factory->UaIdService());
}

} // namespace Ruvadi::Boot::Login
