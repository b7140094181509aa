/*
 * Builds the tracker's parts on demand and keeps them for its own lifetime. Initialize checks the
 * parameters, sets up the native bridge and makes the automatic configuration; most getters create
 * their object at the first call and return the same one afterwards, and they can be called before
 * Initialize. Nearly all of these objects share the one bridge component, which belongs to the
 * engine's host object and not to the provider. Life tokens therefore tell whether the bridge and
 * the debug component still exist, and Dispose relies on them.
 */
#include "device/stridelink/StrideLinkProvider.h"

#include "device/stridelink/AutomaticConfigurationManager.h"
#include "device/stridelink/BackgroundApiServiceImpl.h"
#include "device/stridelink/BackgroundDeviceService.h"
#include "device/stridelink/BreadcrumbDeviceService.h"
#include "device/stridelink/DebugApiServiceImpl.h"
#include "device/stridelink/FitnessSummaryFetcher.h"
#include "device/stridelink/FitnessSummaryService.h"
#include "device/stridelink/LocationServices.h"
#include "device/stridelink/PermissionManagerImpl.h"
#include "device/stridelink/RpcHelper.h"
#include "device/stridelink/SlClientTelemetry.h"
#include "device/stridelink/SlLog.h"
#include "device/stridelink/StrideLinkDeviceService.h"
#include "device/stridelink/StrideLinkException.h"
#include "device/stridelink/StrideLinkHost.h"
#include "engine/AndroidBridge.h"
#include "engine/GameObject.h"
#include "engine/PlatformFacts.h"
#include "engine/Runtime.h"
#include "platform/promises/PromiseUtil.h"

#include <exception>

namespace Corvane::Platform::StrideLink
{
namespace
{

using Ruvadi::Engine::AndroidValue;
using Ruvadi::Engine::IAndroidJavaObject;

// Null covers three cases alike: no value, a value of another kind, and an object value that is
// itself null.
[[nodiscard]] std::shared_ptr<IAndroidJavaObject> ObjectOf(const std::optional<AndroidValue>& value)
{
    const auto* object = value ? std::get_if<std::shared_ptr<IAndroidJavaObject>>(&*value) : nullptr;
    return object != nullptr ? *object : nullptr;
}

// The fitness summaries' fetches go through the plug-in that Initialize stored: a service made before the set-up
// answers every fetch until then with the missing plug-in, and the same service works once it is there.
class ProviderFetcher final : public Services::Fitness::IFitnessSummaryFetcher
{
public:
    explicit ProviderFetcher(const StrideLinkProvider& provider) : m_provider(provider) {}

    [[nodiscard]] Promises::Future<Services::Fitness::GetFitnessReportOutProto>
    FetchFitnessReport(FitnessSummaryType reportType, std::int32_t count) override
    {
        // Read again at every fetch, because Initialize may have stored the helper since the last
        // one.
        auto* rpc = m_provider.Rpc();
        if (rpc == nullptr)
            return Promises::PromiseUtil::GetFailedFuture<Services::Fitness::GetFitnessReportOutProto>(
                MakeStrideLinkException("Mirrin plugin must not be null."));
        return Services::Fitness::FitnessSummaryFetcher(*rpc).FetchFitnessReport(reportType, count);
    }

private:
    // A plain reference is enough: the provider owns the summary service, which is given this
    // fetcher.
    const StrideLinkProvider& m_provider;
};

} // namespace

// The runtime pointer must be set, since it is dereferenced without a check throughout. The time
// zone is filled in here, so the summary service never receives null.
StrideLinkProvider::StrideLinkProvider(Environment environment) : m_environment(std::move(environment))
{
    if (m_environment.TimeZone == nullptr)
        m_environment.TimeZone = std::make_shared<HostTimeZone>();
}

StrideLinkProvider::~StrideLinkProvider() = default;

// A refusal returns before anything is stored, so the caller can try again with corrected
// parameters, and until then AutomaticConfigurationManager stays null.
bool StrideLinkProvider::Initialize(const InitializationParameters& parameters)
{
    // The checks form one chain, so only the first broken rule is logged: with an empty host and
    // an IntVersion of 0, the host is reported.
    const char* refused = nullptr;
    if (parameters.ServerHostPort.empty())
        refused = "ServerHostPort must not be empty.";
    else if (parameters.IntVersion == 0)
        refused = "IntVersion cannot be 0";
    else if (parameters.Version.empty())
        refused = "Version must not be empty";
    else if (parameters.ProductName.empty())
        refused = "ProductName must not be empty";
    else if (parameters.Plugin == nullptr)
        refused = "Mirrin plugin must not be empty.";
    if (refused != nullptr)
    {
        SlLog::Error("{0}", refused);
        return false;
    }
    // Has to come before the inner Initialize, which passes m_telemetry on to the configuration
    // factory.
    if (parameters.ClientTelemetryService != nullptr)
    {
        SlLog::Info("SL client telemetry enabled.");
        m_telemetry = std::make_shared<SlClientTelemetry>(parameters.ClientTelemetryService);
    }
    const std::string token =
        parameters.TokenIdentifier.empty() ? std::string(DEFAULT_TOKEN_IDENTIFIER) : parameters.TokenIdentifier;
    SlLog::Info("Token Identifier: {0}", token);
    SlLog::Info("Server Host Port: {0}", parameters.ServerHostPort);
    // Read before the call because the inner Initialize sets the flag. The notification texts are
    // thus handed over once, in the call that did the set-up, even if the bridge answered false.
    const bool wasInitialized = m_initialized;
    const bool result = Initialize(parameters.ServerHostPort, parameters.IntVersion, parameters.ProductName,
                                   parameters.Version, token, parameters.Plugin);
    if (!wasInitialized)
        HandOverProgressNotifications(parameters.ProgressNotifications);
    return result;
}

bool StrideLinkProvider::Initialize(const std::string& host, std::int32_t intVersion, const std::string& productName,
                                    const std::string& version, const std::string& tokenIdentifier,
                                    Mirrin::IMirrinPlugin* plugin)
{
    // The flag records that the set-up ran, not what the bridge answered: a repeated call changes
    // nothing in this method and returns true.
    if (m_initialized)
    {
        SlLog::Warn("StrideLinkProvider.Initialize already called. Ignoring.");
        return true;
    }
    m_plugin = plugin;
    // The helper refers to the plug-in, which the provider does not own, so the plug-in has to
    // outlive its use. From here on the summary fetches find a helper.
    m_rpc = plugin != nullptr ? std::make_unique<Util::RpcHelper>(*plugin) : nullptr;
    const bool result = Bridge().InitializeAPIService(host, intVersion, productName, version, tokenIdentifier, plugin);
    auto& runtime = *m_environment.Runtime;
    // A dialog service supplied by the host is used as it is; without one the factory gets the
    // runtime and the entry points instead.
    m_configurationFactory =
        m_environment.Dialogs != nullptr
            ? std::make_unique<AutomaticConfigurationManagerFactory>(*this, m_telemetry, *m_environment.Dialogs)
            : std::make_unique<AutomaticConfigurationManagerFactory>(*this, m_telemetry, runtime,
                                                                     m_environment.EntryPoints);
    // Set right after the factory, so a non-null manager implies a factory; Dispose depends on
    // that.
    m_configurationManager = m_configurationFactory->ConfigurationManager();
    m_initialized = true;
    return result;
}

// An empty list makes no Java call at all. Standard exceptions raised on the way are logged and go
// no further, so they cannot change the result of Initialize.
void StrideLinkProvider::HandOverProgressNotifications(const std::vector<std::string>& texts)
{
    if (texts.empty())
        return;
    // Without an Android bridge the lookups below all stay null, and the check after them reports
    // it.
    auto* android = Ruvadi::Engine::PlatformFacts::Of(*m_environment.Runtime).Bridge();
    try
    {
        const auto service = android != nullptr ? android->FindClass(kSensorListenerClass) : nullptr;
        const auto player =
            android != nullptr ? android->FindClass(Ruvadi::Engine::AndroidBridge::kPlayerClass) : nullptr;
        // The path runs from the player class to its current activity and on to the application
        // context, and a null at one step carries through to the next.
        const auto activity = player != nullptr ? ObjectOf(player->GetStatic("currentActivity")) : nullptr;
        const auto context =
            activity != nullptr ? ObjectOf(activity->CallForResult("getApplicationContext", {})) : nullptr;
        // Thrown only to reach the catch block below, which logs every failure in one place.
        if (service == nullptr || context == nullptr)
            throw std::runtime_error("the sensor listener service or the application context is missing");
        if (!service->CallStatic("setProgressNotificationMessages", {AndroidValue(texts), AndroidValue(context)}))
            throw std::runtime_error("SensorListenerService has no setProgressNotificationMessages");
    }
    catch (const std::exception& e)
    {
        SlLog::Error("Loading native library failed");
        SlLog::Error("{0}", e.what());
    }
}

// The life token is taken together with the pointer, because the component is owned by the host
// object and can disappear while m_bridge still holds its address.
BackgroundApiServiceImpl& StrideLinkProvider::Bridge()
{
    if (m_bridge == nullptr)
    {
        m_bridge = &BackgroundApiServiceFactory::Make(*m_environment.Runtime, m_environment.EntryPoints);
        m_bridgeLife = m_bridge->Owner().LifeToken();
    }
    return *m_bridge;
}

// Never creates anything: null before the first use of the bridge and again once the host object's
// life has ended.
BackgroundApiServiceImpl* StrideLinkProvider::ExistingBridge() const
{
    return m_bridge != nullptr && !m_bridgeLife.expired() ? m_bridge : nullptr;
}

IBackgroundApiService& StrideLinkProvider::ApiService()
{
    return Bridge();
}

// Follows the same pattern as Bridge, with its own pointer and token, so the debug component is
// made only when somebody asks for it.
IDebugApiService& StrideLinkProvider::DebugApi()
{
    if (m_debug == nullptr)
    {
        m_debug = &DebugApiServiceFactory::Make(*m_environment.Runtime);
        m_debugLife = m_debug->Owner().LifeToken();
    }
    return *m_debug;
}

IAutomaticConfigurationManager* StrideLinkProvider::AutomaticConfigurationManager()
{
    return m_configurationManager;
}

// The first call also brings the bridge into being through ApiService. All permission getters
// below share this one manager.
DevicePermissions::PermissionManagerImpl& StrideLinkProvider::Permissions()
{
    if (m_permissions == nullptr)
        m_permissions = DevicePermissions::PermissionManagerFactory::Make(ApiService(), *m_environment.Runtime,
                                                                          m_environment.EntryPoints);
    return *m_permissions;
}

// Makes the permission manager if needed, so a handler can be set before a permission is asked
// for.
void StrideLinkProvider::SetManualPermissionHandler(IManualPermissionHandler* handler)
{
    Permissions().SetManualPermissionHandler(handler);
}

IInUseLocationDevicePermission& StrideLinkProvider::InUseLocationDevicePermission()
{
    return Permissions().InUseLocationDevicePermission();
}

ILocationDevicePermission& StrideLinkProvider::LocationDevicePermission()
{
    return Permissions().LocationDevicePermission();
}

IPreciseLocationDevicePermission& StrideLinkProvider::PreciseLocationDevicePermission()
{
    return Permissions().PreciseLocationDevicePermission();
}

IFitnessDevicePermission& StrideLinkProvider::FitnessDevicePermission()
{
    return Permissions().FitnessDevicePermission();
}

IActivityDevicePermission& StrideLinkProvider::ActivityDevicePermission()
{
    return Permissions().ActivityDevicePermission();
}

// The StrideLink:: prefix is needed here and in the getters like it: inside this class the plain
// name means the member function, which hides the class of the same name.
IAwarenessDeviceService& StrideLinkProvider::AwarenessDeviceService()
{
    if (m_awareness == nullptr)
        m_awareness = std::make_unique<StrideLink::AwarenessDeviceService>(ApiService(), m_telemetry);
    return *m_awareness;
}

IPersistentLocationDeviceService& StrideLinkProvider::PersistentLocationDeviceService()
{
    if (m_persistentLocation == nullptr)
        m_persistentLocation = std::make_unique<StrideLink::PersistentLocationDeviceService>(ApiService(), m_telemetry);
    return *m_persistentLocation;
}

IFitnessDeviceService& StrideLinkProvider::FitnessDeviceService()
{
    if (m_fitness == nullptr)
    {
        // Made before the set-up it has no dialog service; it shows none of its dialogs either way.
        auto* dialogs =
            m_configurationFactory != nullptr ? m_configurationFactory->GetPermissionDialogService() : nullptr;
        // Taking the permission's address makes the permission manager first. Whatever dialog
        // pointer was found is final, since the service is not rebuilt after a later Initialize.
        m_fitness = std::make_unique<StrideLink::FitnessDeviceService>(ApiService(), m_telemetry,
                                                                       &FitnessDevicePermission(), dialogs);
    }
    return *m_fitness;
}

IBreadcrumbDeviceServiceFactory& StrideLinkProvider::BreadcrumbServiceFactory()
{
    if (m_breadcrumbs == nullptr)
        m_breadcrumbs = std::make_unique<BreadcrumbDeviceServiceFactory>(ApiService(), m_telemetry);
    return *m_breadcrumbs;
}

// shared_from_this needs a provider that is already held by a shared pointer; otherwise it throws
// std::bad_weak_ptr.
IStrideLinkDeviceService& StrideLinkProvider::StrideLinkDeviceService()
{
    if (m_bundle == nullptr)
        m_bundle = std::make_unique<StrideLink::StrideLinkDeviceService>(shared_from_this(), m_telemetry);
    return *m_bundle;
}

ILocationService& StrideLinkProvider::LocationService()
{
    if (m_location == nullptr)
    {
        // The permission manager is built on the same bridge, so both arguments lead to one native
        // link.
        auto& bridge = ApiService();
        m_location = LocationServiceFactory::Make(bridge, LocationDevicePermission());
    }
    return *m_location;
}

IFitnessSummaryService& StrideLinkProvider::FitnessSummaryService()
{
    // Can be made before the set-up, because the fetcher asks this provider for the helper at each
    // fetch.
    if (m_fitnessSummary == nullptr)
        m_fitnessSummary = std::make_unique<Services::Fitness::FitnessSummaryService>(
            std::make_unique<ProviderFetcher>(*this), m_environment.Runtime->Clock(), m_environment.TimeZone);
    return *m_fitnessSummary;
}

ISensorDeviceService& StrideLinkProvider::SensorDeviceService()
{
    if (m_sensor == nullptr)
        m_sensor = std::make_unique<StrideLink::SensorDeviceService>(ApiService(), m_telemetry);
    return *m_sensor;
}

void StrideLinkProvider::Dispose()
{
    SlLog::Info("Disposing StrideLinkProvider");
    // Comes first so that the life checks below see its effect: components that are already gone
    // are skipped, and those still waiting for the end of the frame are disposed here.
    StrideLinkHost::Dispose(*m_environment.Runtime);
    // The components go with the host object at the end of the frame (at once outside one, when they have disposed
    // themselves already).
    if (auto* bridge = ExistingBridge())
        bridge->Dispose();
    // The pointer alone proves nothing, as it keeps its old address after the component has gone.
    if (m_debug != nullptr && !m_debugLife.expired())
        m_debug->Dispose();
    // Tests the manager but disposes the factory that supplied it; both are missing if the set-up
    // never ran.
    if (m_configurationManager != nullptr)
        m_configurationFactory->Dispose();
    if (m_permissions != nullptr)
        m_permissions->Dispose();
    if (m_telemetry != nullptr)
        m_telemetry->Dispose();
}

} // namespace Corvane::Platform::StrideLink
