/*
 * Drives one tracker provider per start of the game. Startup builds and configures the provider,
 * subscribes to the logout and then refreshes the token if services are enabled. The operations
 * for enabling, disabling and querying work through m_provider and check it for null, since it
 * exists only between Startup and BeforeShutdown. A provider whose set-up was refused stays in
 * place without an automatic configuration, so that pointer is checked separately wherever it is
 * used.
 */
#include "device/stridelink/StrideLinkManager.h"

#include "core/BuildConstants.h"
#include "core/EvtPlayerLogout.h"
#include "core/IEnvironment.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/SystemHelper.h"
#include "device/stridelink/BackgroundApiServiceImpl.h"
#include "device/stridelink/IAutomaticConfigurationManager.h"
#include "device/stridelink/IDevicePermission.h"
#include "device/stridelink/IDeviceService.h"
#include "device/stridelink/NativeLibrary.h"
#include "device/stridelink/StrideLinkEntryPoints.h"
#include "device/stridelink/StrideLinkProvider.h"
#include "engine/Runtime.h"
#include "platform/mirrin/IMirrinPlugin.h"

#include <string>

namespace Ruvadi::Device::StrideLink
{
namespace
{
namespace StrideLink = Corvane::Platform::StrideLink;
using StrideLink::BgService;

// Fitness (1) and Awareness (2) make 3. TryEnable compares with this exact value, so a configured
// 1 or 11 (3 plus Sensor, 8) leads to another Enable.
constexpr auto kGameServices = BgService::Fitness | BgService::Awareness;
constexpr const char* kNoConfiguration =
    "StrideLink has no automatic configuration: the provider refused its set-up; nothing done";

const Core::LogGroup& Log()
{
    // Made on the first call and reused by the later ones, so the reference stays the same.
    static const Core::LogGroup& s_log = Core::LogGroup::Create(StrideLinkManager::kLogGroup, Core::LogLevel::Error);
    return s_log;
}

[[nodiscard]] const char* NullOrNot(const void* pointer)
{
    return pointer != nullptr ? "not null" : "null";
}
} // namespace

StrideLinkManager::StrideLinkManager() : StrideLinkManager(Options{}) {}

StrideLinkManager::StrideLinkManager(Options options) : m_options(std::move(options))
{
    Core::SystemHelper::Register(*this, MANAGER_NAME);
    Core::SystemHelper::AddDependency(*this, "auth_manager");
    Core::SystemHelper::AddDependency(*this, "mirrin_manager");
}

StrideLinkManager::~StrideLinkManager() = default;

void StrideLinkManager::Create()
{
    Core::Singleton<Device::IStrideLinkManager>::Set(std::make_shared<StrideLinkManager>());
}

Core::RepeatCall StrideLinkManager::Startup(float /*deltaTime*/)
{
    InitializeStrideLink();
    // The handler captures this, so the subscription must end before the manager does;
    // BeforeShutdown and Dispose both end it.
    m_logoutSubscription =
        Core::StaticCh<Core::EvtPlayerLogout>::Subscribe([this](const Core::EvtPlayerLogout&) { OnLogout(); });
    // A player who enabled the tracker earlier gets a new background token at every start.
    if (auto* configuration = m_provider->AutomaticConfigurationManager();
        configuration != nullptr && configuration->EnabledServices() != BgService::Unset)
        m_provider->ApiService().GetAndUpdateBackgroundToken();
    return Core::RepeatCall::Done;
}

// The order matters: the provider needs its entry points, and its configuration manager exists
// only after Initialize, so Configure comes last.
void StrideLinkManager::InitializeStrideLink()
{
    auto& runtime = Core::Singleton<Engine::Runtime>::Require();
    auto* plugin = Core::Singleton<Corvane::Platform::Mirrin::IMirrinPlugin>::Get(); // Get: the provider refuses none
    const auto* environment = Core::Singleton<Core::IEnvironment>::Get();            // Get: no server means no address
    const std::string address = (environment != nullptr ? environment->ServerBaseURL() : std::string()) + "/plfe";
    Log().Trace("Mirrin is {0}", NullOrNot(plugin));
    Log().Trace("Initializing stride link to: {0}", address);

    // The result is stored in the options, so the library is looked up at the first start and
    // later starts share the same entry points. Entry points given by the caller are left alone.
    if (m_options.EntryPoints == nullptr)
        m_options.EntryPoints =
            std::make_shared<StrideLink::StrideLinkEntryPoints>(StrideLink::NativeLibrary::Loaded("libstridelink.so"));
    // It has to be owned by a shared pointer, because the provider calls shared_from_this for its
    // combined device service.
    m_provider = std::make_shared<StrideLink::StrideLinkProvider>(
        StrideLink::StrideLinkProvider::Environment{.Runtime = &runtime,
                                                    .EntryPoints = m_options.EntryPoints,
                                                    .Dialogs = m_options.Dialogs,
                                                    .TimeZone = m_options.TimeZone});
    // False has two meanings: a parameter was refused and nothing was set up, or the native bridge
    // answered false although the configuration manager was made. The result is therefore only
    // logged, and the null check further down decides whether to go on.
    const bool result = m_provider->Initialize(
        StrideLink::InitializationParameters{.ServerHostPort = address,
                                             .IntVersion = Core::BuildConstants::BuildNumber,
                                             .ProductName = runtime.App().ProductName,
                                             .Version = std::string(Core::BuildConstants::BuildVersion),
                                             .TokenIdentifier = {},
                                             .Plugin = plugin,
                                             .ClientTelemetryService = nullptr,
                                             .ProgressNotifications = {}});
    Log().Trace("Initialize StrideLink Result : {0}", result ? "True" : "False");
    Log().Trace("fitnessPermissionGranted : {0}", m_provider->FitnessDevicePermission().Granted() ? "True" : "False");
    // The getters return references, so there is nothing to test. The calls build both services
    // now, after Initialize, when the fitness service can be given the dialog service that the
    // set-up made.
    Log().Trace("fitness device service not null");
    (void)m_provider->FitnessDeviceService();
    Log().Trace("awareness device service not null");
    (void)m_provider->AwarenessDeviceService();

    auto* configuration = m_provider->AutomaticConfigurationManager();
    if (configuration == nullptr)
    {
        Log().Error("{0}", kNoConfiguration);
        return;
    }
    Log().Trace("Configuring StrideLink");
    configuration->Configure(
        StrideLink::AutomaticConfigurationParameters{.WillProvideCustomInitialDialog = false,
                                                     .WillProvideCustomFinalDialog = false,
                                                     .WillProvideCustomDisableDialog = false,
                                                     .InitialDialogTitle = kInitialDialogTitle,
                                                     .InitialDialogMessage = kInitialDialogMessage,
                                                     .DisableDialogTitle = kDisableDialogTitle,
                                                     .DisableDialogMessage = kDisableDialogMessage});
}

// Needs a started provider, both services available and a configuration manager, in that order,
// and logs an error at the first one missing. The token refresh at the end runs whether or not
// Enable was needed, and does not wait for its future.
void StrideLinkManager::TryEnable()
{
    if (m_provider == nullptr)
    {
        Log().Error("StrideLink is not started; cannot enable it");
        return;
    }
    // Both answers are fetched before either is tested, so the trace shows both even when the
    // first is false.
    const bool fitness = m_provider->FitnessDeviceService().Available();
    Log().Trace("Fitness service : {0}", fitness ? "True" : "False");
    const bool awareness = m_provider->AwarenessDeviceService().Available();
    Log().Trace("Awareness service : {0}", awareness ? "True" : "False");
    if (!fitness || !awareness)
    {
        Log().Error("{0}", kUnsupported);
        return;
    }
    auto* configuration = m_provider->AutomaticConfigurationManager();
    if (configuration == nullptr)
    {
        Log().Error("{0}", kNoConfiguration);
        return;
    }
    // Exactly both: a configuration with further bits is set to the game's two again.
    if (m_provider->ApiService().ConfiguredServices() != kGameServices)
    {
        Log().Trace("Trying StrideLink Enable");
        // The callbacks capture nothing and use only the static log group, so they do not depend
        // on the manager still being alive.
        configuration->Enable(kGameServices)
            .OnSucceeded([](bool) { Log().Trace("StrideLink Enable Success"); })
            .OnFailed(
                [](const Corvane::Platform::Promises::ExceptionPtr& error)
                {
                    Log().Error("StrideLink Enable Failure");
                    Log().Error("{0}", error != nullptr ? error->what() : "unknown failure");
                })
            .Dispose();
    }
    m_provider->ApiService().GetAndUpdateBackgroundToken();
}

// One enabled service is enough: Fitness alone (1) answers true here, while TryEnable insists on
// exactly 3. Before a start, after shutdown or after a refused set-up the answer is false.
bool StrideLinkManager::IsEnabled() const
{
    auto* configuration = m_provider != nullptr ? m_provider->AutomaticConfigurationManager() : nullptr;
    return configuration != nullptr && configuration->EnabledServices() != BgService::Unset;
}

void StrideLinkManager::DisableStrideLink()
{
    if (m_provider == nullptr)
        return;
    auto* configuration = m_provider->AutomaticConfigurationManager();
    if (configuration == nullptr)
    {
        Log().Error("{0}", kNoConfiguration);
        return;
    }
    // The empty set is the request to switch everything off.
    configuration->Enable(BgService::Unset).Dispose();
}

// Asks for the existing bridge instead of ApiService, which would create one just to report a
// logout.
void StrideLinkManager::OnLogout()
{
    if (auto* bridge = m_provider != nullptr ? m_provider->ExistingBridge() : nullptr)
        bridge->OnLogout();
}

Core::RepeatCall StrideLinkManager::Shutdown(float /*deltaTime*/)
{
    return Core::RepeatCall::Done;
}

// The provider must be disposed before the pointer is dropped, since its Dispose takes down the
// host object and its components. A logout arriving afterwards finds no provider and is ignored.
void StrideLinkManager::BeforeShutdown()
{
    if (m_provider != nullptr)
        m_provider->Dispose();
    m_provider.reset();
    m_logoutSubscription.Dispose();
}

// Ends the subscription also when BeforeShutdown did not run.
void StrideLinkManager::Dispose()
{
    m_logoutSubscription.Dispose();
}

} // namespace Ruvadi::Device::StrideLink
