#pragma once
// The tracker's single entry object for its host: checks the host's set-up data and starts the tracker once, then
// hands out every piece of it, each made on first request and shared: the native bridge, the debug facility, the
// permissions, the device services, the automatic configuration, the location and fitness summary services. It owns
// them all and disposes them in the tracker's order. Made shared (the bundled device service holds it weakly) by the
// step-tracking game system, which creates a new one for every start. Main thread.
//
//     auto provider = std::make_shared<StrideLinkProvider>(StrideLinkProvider::Environment{.Runtime = &runtime, ...});
//     provider->Initialize(InitializationParameters{.ServerHostPort = base + "/plfe", ...});
//     provider->AutomaticConfigurationManager()->Enable(BgService::Fitness | BgService::Awareness).Dispose();
//     provider->Dispose();

#include "device/stridelink/IStrideLinkProvider.h"
#include "device/stridelink/LocalTimeZone.h"

#include <memory>
#include <optional>
#include <string>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Corvane::Platform::StrideLink
{

class AutomaticConfigurationManagerFactory;
class BackgroundApiServiceImpl;
class DebugApiServiceImpl;
class IDeviceService;
class IPermissionDialogService;
class SlClientTelemetry;
class StrideLinkEntryPoints;
namespace DevicePermissions
{
class PermissionManagerImpl;
}
namespace Util
{
class RpcHelper;
}

class StrideLinkProvider final : public IStrideLinkProvider, public std::enable_shared_from_this<StrideLinkProvider>
{
public:
    static constexpr const char* kSensorListenerClass = "com.corvanelabs.background.sensor.SensorListenerService";

    // What the provider is built on; the runtime outlives the provider.
    struct Environment
    {
        Ruvadi::Engine::Runtime* Runtime = nullptr;
        std::shared_ptr<StrideLinkEntryPoints> EntryPoints;
        // The host's own dialog service (not owned, outlives the provider); none: the native dialogs.
        IPermissionDialogService* Dialogs = nullptr;
        // The device's local time for the fitness summaries; none: the machine's zone.
        std::shared_ptr<const ILocalTimeZone> TimeZone;
    };

    explicit StrideLinkProvider(Environment environment);
    ~StrideLinkProvider() override;
    StrideLinkProvider(const StrideLinkProvider&) = delete;
    StrideLinkProvider& operator=(const StrideLinkProvider&) = delete;

    bool Initialize(const std::string& host, std::int32_t intVersion, const std::string& productName,
                    const std::string& version, const std::string& tokenIdentifier,
                    Mirrin::IMirrinPlugin* plugin) override;
    bool Initialize(const InitializationParameters& parameters) override;
    [[nodiscard]] IBackgroundApiService& ApiService() override;
    [[nodiscard]] IDebugApiService& DebugApi() override;
    [[nodiscard]] IAutomaticConfigurationManager* AutomaticConfigurationManager() override;
    void SetManualPermissionHandler(IManualPermissionHandler* handler) override;
    [[nodiscard]] IInUseLocationDevicePermission& InUseLocationDevicePermission() override;
    [[nodiscard]] ILocationDevicePermission& LocationDevicePermission() override;
    [[nodiscard]] IPreciseLocationDevicePermission& PreciseLocationDevicePermission() override;
    [[nodiscard]] IFitnessDevicePermission& FitnessDevicePermission() override;
    [[nodiscard]] IActivityDevicePermission& ActivityDevicePermission() override;
    [[nodiscard]] IAwarenessDeviceService& AwarenessDeviceService() override;
    [[nodiscard]] IPersistentLocationDeviceService& PersistentLocationDeviceService() override;
    [[nodiscard]] IFitnessDeviceService& FitnessDeviceService() override;
    [[nodiscard]] IBreadcrumbDeviceServiceFactory& BreadcrumbServiceFactory() override;
    [[nodiscard]] IStrideLinkDeviceService& StrideLinkDeviceService() override;
    [[nodiscard]] ILocationService& LocationService() override;
    [[nodiscard]] IFitnessSummaryService& FitnessSummaryService() override;
    [[nodiscard]] ISensorDeviceService& SensorDeviceService() override;
    void Dispose() override;

    // The bridge as the component it is (what the native client answered at its start); made when missing.
    [[nodiscard]] BackgroundApiServiceImpl& Bridge();
    // The bridge when one was made and its host object still lives; null otherwise.
    [[nodiscard]] BackgroundApiServiceImpl* ExistingBridge() const;
    [[nodiscard]] bool IsInitialized() const { return m_initialized; }
    // The plug-in's RPC helper made by Initialize (null before).
    [[nodiscard]] Util::RpcHelper* Rpc() const { return m_rpc.get(); }

private:
    [[nodiscard]] DevicePermissions::PermissionManagerImpl& Permissions();
    void HandOverProgressNotifications(const std::vector<std::string>& texts);

    Environment m_environment;
    bool m_initialized = false;
    Mirrin::IMirrinPlugin* m_plugin = nullptr;
    std::unique_ptr<Util::RpcHelper> m_rpc;
    // The host object's components: reached only while the host object lives.
    BackgroundApiServiceImpl* m_bridge = nullptr;
    std::weak_ptr<const void> m_bridgeLife;
    DebugApiServiceImpl* m_debug = nullptr;
    std::weak_ptr<const void> m_debugLife;
    std::unique_ptr<DevicePermissions::PermissionManagerImpl> m_permissions;
    std::unique_ptr<ILocationService> m_location;
    std::unique_ptr<IAwarenessDeviceService> m_awareness;
    std::unique_ptr<IPersistentLocationDeviceService> m_persistentLocation;
    std::unique_ptr<IFitnessDeviceService> m_fitness;
    std::unique_ptr<ISensorDeviceService> m_sensor;
    std::unique_ptr<IBreadcrumbDeviceServiceFactory> m_breadcrumbs;
    std::unique_ptr<IStrideLinkDeviceService> m_bundle;
    std::unique_ptr<IFitnessSummaryService> m_fitnessSummary;
    std::shared_ptr<SlClientTelemetry> m_telemetry;
    std::unique_ptr<AutomaticConfigurationManagerFactory> m_configurationFactory;
    IAutomaticConfigurationManager* m_configurationManager = nullptr;
};

} // namespace Corvane::Platform::StrideLink
