/*
 * Brings the device services to a requested set and builds the objects needed for that. Enable()
 * compares the request with what is usable now, then finishes at once, shows the disable prompt or
 * starts the permission flow. The factory creates the manager on first request together with the
 * dialogs, request service and manual handler it depends on, and takes them down in Dispose().
 * Answers come back later through futures, so the prompt's callback first checks that the manager
 * still exists.
 */
#include "device/stridelink/AutomaticConfigurationManager.h"

#include "device/stridelink/DeviceServiceExtensions.h"
#include "device/stridelink/IBackgroundApiService.h"
#include "device/stridelink/IDeviceService.h"
#include "device/stridelink/IStrideLinkProvider.h"
#include "device/stridelink/NativePermissionDialogService.h"
#include "device/stridelink/SlLog.h"
#include "device/stridelink/StrideLinkException.h"
#include "device/stridelink/StrideLinkHost.h"
#include "engine/GameObject.h"
#include "platform/promises/Promise.h"
#include "platform/promises/PromiseUtil.h"

namespace Corvane::Platform::StrideLink
{
namespace
{

constexpr const char* kManagerGone = "The automatic configuration manager was disposed during the flow.";

} // namespace

// m_life holds nothing but a pointer to this manager. Callbacks keep a weak copy, which expires
// when the manager is destroyed.
AutomaticConfigurationManager::AutomaticConfigurationManager(IStrideLinkProvider& provider,
                                                             IAutomaticPermissionRequestService& requests,
                                                             IManualPermissionHandler& manualHandler)
    : m_provider(provider), m_requests(requests), m_manualHandler(manualHandler),
      m_life(std::make_shared<AutomaticConfigurationManager*>(this))
{
}

AutomaticConfigurationManager::~AutomaticConfigurationManager() = default;

BgService AutomaticConfigurationManager::EnabledServices()
{
    return m_provider.ApiService().ConfiguredServices();
}

void AutomaticConfigurationManager::Configure(AutomaticConfigurationParameters parameters)
{
    m_requests.Configure(std::move(parameters));
}

// A service whose state cannot be read is logged and counted as not usable. If Fitness is
// requested and its check fails, Enable() therefore takes the SwitchOn() path.
BgService AutomaticConfigurationManager::UsableServices()
{
    struct Component
    {
        IDeviceService& Service;
        BgService Bit;
    };
    const Component components[] = {
        {m_provider.FitnessDeviceService(), BgService::Fitness},
        {m_provider.AwarenessDeviceService(), BgService::Awareness},
        {m_provider.BreadcrumbServiceFactory(), BgService::Breadcrumb},
        {m_provider.SensorDeviceService(), BgService::Sensor},
        {m_provider.PersistentLocationDeviceService(), BgService::PersistentLocation},
    };
    BgService usable = BgService::Unset;
    for (const Component& component : components)
    {
        const auto isUsable = DeviceServiceExtensions::IsUsable(component.Service);
        if (!isUsable)
            SlLog::Error("Cannot tell whether {0} is usable: {1}", component.Service.ToString(),
                         isUsable.Error().Message);
        else if (*isUsable)
            usable = usable | component.Bit;
    }
    return usable;
}

// The argument is the whole set wanted, not an addition to the current one. With Fitness and
// Awareness usable, asking for both succeeds at once, asking for Fitness alone goes to
// SwitchOff(), and asking for Fitness and Sensor goes to SwitchOn() because Sensor is missing.
Promises::Future<bool> AutomaticConfigurationManager::Enable(BgService services)
{
    const BgService usable = UsableServices();
    if (services == usable)
        return Promises::PromiseUtil::GetSucceededFuture(true);
    if (HasAll(usable, services))
        return SwitchOff(services);
    return SwitchOn(services);
}

Promises::Future<bool> AutomaticConfigurationManager::SwitchOn(BgService services)
{
    SlLog::Info("Calling StartPermissionRequestFlow services: {0}", ToString(services));
    // The handler and the supported services are both set before the flow starts, since the flow
    // is handed this bundle.
    m_provider.SetManualPermissionHandler(&m_manualHandler);
    auto& bundle = m_provider.StrideLinkDeviceService();
    bundle.SetSupportedServices(services);
    return m_requests.StartPermissionRequestFlow(bundle);
}

Promises::Future<bool> AutomaticConfigurationManager::SwitchOff(BgService services)
{
    Promises::Future<bool> result;
    auto done = Promises::Promise<bool>::Create(result);
    std::weak_ptr<AutomaticConfigurationManager*> life = m_life;
    m_requests.ShowDisablePrompt()
        .OnSucceeded(
            [life, services, done](DialogResult answer) mutable
            {
                // The manager may be destroyed while the prompt is open. Failing the promise then
                // keeps the caller's future from staying open for good. The lock keeps only the
                // pointer holder alive, not the manager.
                const auto manager = life.lock();
                if (manager == nullptr)
                {
                    done.CompleteFailed(MakeStrideLinkException(kManagerGone));
                    return;
                }
                if (answer != DialogResult::Canceled)
                {
                    done.CompleteSucceeded(true);
                    return;
                }
                auto& provider = (*manager)->m_provider;
                provider.StrideLinkDeviceService().SetSupportedServices(services);
                // From here on the callbacks capture only the promise, so they no longer depend on
                // the manager. An answer of false still completes the future, with the value
                // false; only an error fails it.
                provider.ApiService()
                    .ConfigureServices(services, true)
                    .OnSucceeded([done](bool configured) mutable { done.CompleteSucceeded(configured); })
                    .OnFailed([done](const Promises::ExceptionPtr& error) mutable { done.CompleteFailed(error); })
                    .Dispose();
            })
        .OnFailed([done](const Promises::ExceptionPtr& error) mutable { done.CompleteFailed(error); })
        .Dispose();
    return result;
}

AutomaticConfigurationManagerFactory::AutomaticConfigurationManagerFactory(
    IStrideLinkProvider& provider, std::shared_ptr<SlClientTelemetry> telemetry, Ruvadi::Engine::Runtime& runtime,
    std::shared_ptr<StrideLinkEntryPoints> entryPoints)
    : m_provider(provider), m_telemetry(std::move(telemetry)), m_runtime(&runtime),
      m_entryPoints(std::move(entryPoints))
{
}

// With dialogs supplied by the host no runtime or entry points are needed, because
// ConfigurationManager() then skips the native component.
AutomaticConfigurationManagerFactory::AutomaticConfigurationManagerFactory(IStrideLinkProvider& provider,
                                                                           std::shared_ptr<SlClientTelemetry> telemetry,
                                                                           IPermissionDialogService& dialogs)
    : m_provider(provider), m_telemetry(std::move(telemetry)), m_hostDialogs(&dialogs)
{
}

AutomaticConfigurationManagerFactory::~AutomaticConfigurationManagerFactory()
{
    Dispose();
}

// Everything is built on the first call and the same manager is returned afterwards. The result is
// null once the factory is disposed. The pointer stays owned by the factory and must not be used
// after Dispose().
AutomaticConfigurationManager* AutomaticConfigurationManagerFactory::ConfigurationManager()
{
    if (m_disposed)
        return nullptr;
    if (m_manager != nullptr)
        return m_manager.get();
    if (m_hostDialogs != nullptr)
        m_dialogs = m_hostDialogs;
    else
    {
        auto& native = StrideLinkHost::Instance(*m_runtime).AddComponent<NativePermissionDialogService>(m_entryPoints);
        // The component belongs to its game object, which can go before this factory does.
        // Dispose() checks the token so as not to call a destroyed component.
        m_dialogsLife = native.Owner().LifeToken();
        m_dialogs = &native;
    }
    m_dialogs->Initialize();
    // Order matters: the request service and manual handler refer to the dialogs, and the manager
    // refers to both of them.
    m_requests = std::make_unique<AutomaticPermissionRequestService>(*m_dialogs, m_telemetry);
    m_manualHandler = std::make_unique<ManualPermissionHandler>(*m_dialogs);
    m_provider.SetManualPermissionHandler(m_manualHandler.get());
    m_manager = std::make_unique<AutomaticConfigurationManager>(m_provider, *m_requests, *m_manualHandler);
    return m_manager.get();
}

// The dialogs are chosen in ConfigurationManager(), so that has to be called first, even when the
// host supplied them.
IPermissionDialogService* AutomaticConfigurationManagerFactory::GetPermissionDialogService()
{
    return m_disposed ? nullptr : m_dialogs;
}

void AutomaticConfigurationManagerFactory::Dispose()
{
    if (m_disposed)
        return;
    // Set before any teardown, so a further call, such as the destructor's, returns at once.
    m_disposed = true;
    // Host dialogs have no life token and are disposed here without that check, so the host must
    // keep them alive until then. Native ones are skipped if their object has already gone.
    if (m_dialogs != nullptr && (!m_dialogsLife || !m_dialogsLife->expired()))
        m_dialogs->Dispose();
    m_dialogs = nullptr;
    // The manager and the request service go (flows under way end when their next answer comes); the manual
    // handler stays until the factory goes, as the permission layer may hold it until it is disposed itself.
    m_manager.reset();
    // Released after the manager, which holds a reference to it.
    m_requests.reset();
}

} // namespace Corvane::Platform::StrideLink
