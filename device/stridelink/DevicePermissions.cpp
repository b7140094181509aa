#include "device/stridelink/DevicePermissions.h"

#include "device/stridelink/AndroidPermissionStateService.h"
#include "device/stridelink/DeviceInfo.h"
#include "device/stridelink/IBackgroundApiService.h"
#include "device/stridelink/IDeepLinkService.h"
#include "device/stridelink/SlLog.h"
#include "device/stridelink/StrideLinkException.h"
#include "platform/promises/Promise.h"
#include "platform/promises/PromiseUtil.h"

namespace Corvane::Platform::StrideLink::DevicePermissions
{
namespace
{

constexpr std::int32_t kApiBackgroundLocation = 29;
constexpr std::int32_t kApiSettingsOnlyBackground = 30;
constexpr std::int32_t kApiPreciseLocation = 31;

[[nodiscard]] Promises::ExceptionPtr ExceptionOf(const Ruvadi::Core::Error& error)
{
    return MakeStrideLinkException(error.Message);
}

// Reads a device fact, logging a failure once per read.
[[nodiscard]] Ruvadi::Core::Result<std::int32_t> Logged(Ruvadi::Core::Result<std::int32_t> fact, const char* what)
{
    if (!fact)
        SlLog::Error("Failed to read {0}: {1}", what, fact.Error().Message);
    return fact;
}

} // namespace

int PermissionStatusExtensions::Rank(BgPermissionStatus status)
{
    const auto index = static_cast<std::uint64_t>(status);
    return index < STATUS_RESTRICTION_PRIORITY.size() ? STATUS_RESTRICTION_PRIORITY[index]
                                                      : STATUS_RESTRICTION_PRIORITY[0];
}

bool PermissionStatusExtensions::LessPermissiveThan(BgPermissionStatus a, BgPermissionStatus b)
{
    return Rank(a) < Rank(b);
}

Ruvadi::Core::Result<std::int32_t> AndroidFacts::ApiLevel() const
{
    return Logged(Util::DeviceInfo::AndroidApiLevel(m_context.Android), "the Android API level");
}

Ruvadi::Core::Result<std::int32_t> AndroidFacts::TargetSdkVersion() const
{
    return Logged(Util::DeviceInfo::AndroidTargetSdkVersion(m_context.Android), "the app's target SDK version");
}

Promises::Future<bool> BaseDevicePermission::Request()
{
    return m_handler.PresentFlow(*this);
}

BgPermissionStatus BackgroundDevicePermission::Status()
{
    return m_bridge.PermissionStatus(Permission());
}

std::string BackgroundDevicePermission::ToString() const
{
    return StrideLink::ToString(Permission());
}

Promises::Future<bool> BackgroundDevicePermission::RequestFromOs()
{
    SlLog::Info("Calling RequestFromOs for {0}", ToString());
    Promises::Future<bool> result;
    auto done = Promises::Promise<bool>::Create(result);
    std::weak_ptr<const void> life = Life();
    m_bridge.RequestPermission(Permission())
        .OnSucceeded(
            [this, life, done](BgPermissionStatus) mutable
            {
                if (life.expired())
                {
                    done.CompleteFailed(MakeStrideLinkException(kPermissionGone));
                    return;
                }
                // The status the bridge delivered is not used: the grant is read as it is now.
                done.CompleteSucceeded(Granted());
            })
        .OnFailed(
            [this, life, done](const Promises::ExceptionPtr& error) mutable
            {
                if (!life.expired())
                    SlLog::Info("Permission request failed for {0}: {1}", ToString(), MessageOf(error));
                done.CompleteFailed(error);
            })
        .Dispose();
    return result;
}

bool BaseLocationDevicePermission::HasPreciseLocationAccess()
{
    SlLog::Warn("HasPreciseLocationAccess is deprecated in favor of IPreciseLocationDevicePermission.");
    return Bridge().HasPreciseLocationAccess();
}

Promises::Future<bool> BaseLocationDevicePermission::RequestPreciseLocationAccess()
{
    if (HasPreciseLocationAccess())
        return Promises::PromiseUtil::GetSucceededFuture(true);
    Promises::Future<bool> result;
    auto done = Promises::Promise<bool>::Create(result);
    std::weak_ptr<const void> life = Life();
    ManuallyRequest()
        .OnSucceeded(
            [this, life, done]() mutable
            {
                if (life.expired())
                    done.CompleteFailed(MakeStrideLinkException(kPermissionGone));
                else
                    done.CompleteSucceeded(HasPreciseLocationAccess());
            })
        .OnFailed([done](const Promises::ExceptionPtr& error) mutable { done.CompleteFailed(error); })
        .Dispose();
    return result;
}

AlwaysDeniedCheck::AlwaysDeniedCheck(AndroidPermissionContext android, const char* latchKey,
                                     const char* androidPermission,
                                     std::unique_ptr<Services::IAndroidPermissionStateService> state)
    : m_state(std::move(state)), m_latch(*android.Prefs, latchKey), m_androidPermission(androidPermission)
{
}

AlwaysDeniedCheck::~AlwaysDeniedCheck() = default;

Ruvadi::Core::Result<bool> AlwaysDeniedCheck::AlwaysDenied()
{
    return m_state->IsAlwaysDenied(m_androidPermission);
}

Ruvadi::Core::Result<bool> AlwaysDeniedCheck::AfterGrantOrLatch(bool granted)
{
    if (GrantedOrLatched(granted))
        return AlwaysDenied();
    return false;
}

} // namespace Corvane::Platform::StrideLink::DevicePermissions

namespace Corvane::Platform::StrideLink::DevicePermissions::Location
{

AndroidInUseLocationDevicePermission::AndroidInUseLocationDevicePermission(
    IDeepLinkService& deepLink, IPermissionHandler& handler, IBackgroundApiService& bridge,
    AndroidPermissionContext android, std::unique_ptr<Services::IAndroidPermissionStateService> state)
    : BaseLocationDevicePermission(deepLink, handler, bridge),
      m_check(android, kLocationLatchKey, kAccessFineLocation, std::move(state))
{
}

AndroidInUseLocationDevicePermission::~AndroidInUseLocationDevicePermission() = default;

bool AndroidInUseLocationDevicePermission::Granted()
{
    return PermissionStatusExtensions::AtLeast(Status(), BgPermissionStatus::GrantedInUse);
}

Ruvadi::Core::Result<bool> AndroidInUseLocationDevicePermission::TryShouldRequestManually()
{
    return m_check.AfterGrantOrLatch(Granted());
}

Promises::Future<bool> AndroidInUseLocationDevicePermission::RequestFromOs()
{
    m_check.SetLatch();
    return BackgroundDevicePermission::RequestFromOs();
}

Promises::Future<> AndroidInUseLocationDevicePermission::ManuallyRequest()
{
    return DeepLink().ToAppSettings();
}

AndroidLocationDevicePermission::AndroidLocationDevicePermission(
    IDeepLinkService& deepLink, IPermissionHandler& handler, IBackgroundApiService& bridge,
    AndroidPermissionContext android, std::unique_ptr<Services::IAndroidPermissionStateService> state)
    : BaseLocationDevicePermission(deepLink, handler, bridge), m_facts(android),
      m_check(android, kLocationLatchKey, kAccessBackgroundLocation, std::move(state))
{
}

AndroidLocationDevicePermission::~AndroidLocationDevicePermission() = default;

bool AndroidLocationDevicePermission::Granted()
{
    const auto api = m_facts.ApiLevel();
    if (!api)
        return false;
    if (*api < kApiBackgroundLocation)
        return true;
    return PermissionStatusExtensions::AtLeast(Status(), BgPermissionStatus::GrantedAlways);
}

Ruvadi::Core::Result<bool> AndroidLocationDevicePermission::TryShouldRequestManually()
{
    const auto api = m_facts.ApiLevel();
    if (!api)
        return api.Error();
    if (*api >= kApiSettingsOnlyBackground)
    {
        const auto target = m_facts.TargetSdkVersion();
        if (!target)
            return target.Error();
        if (*target >= kApiSettingsOnlyBackground)
            return true;
    }
    if (m_check.GrantedOrLatched(Granted()) && *api >= kApiBackgroundLocation)
        return m_check.AlwaysDenied();
    return false;
}

Promises::Future<bool> AndroidLocationDevicePermission::RequestFromOs()
{
    m_check.SetLatch();
    return BackgroundDevicePermission::RequestFromOs();
}

Promises::Future<> AndroidLocationDevicePermission::ManuallyRequest()
{
    SlLog::Info("AndroidLocationDevicePermission ManuallyRequest");
    const auto denied = m_check.AlwaysDenied();
    if (!denied)
        return Promises::PromiseUtil::GetFailedFuture(ExceptionOf(denied.Error()));
    bool toSettings = *denied;
    if (!toSettings)
    {
        const auto api = m_facts.ApiLevel();
        if (!api)
            return Promises::PromiseUtil::GetFailedFuture(ExceptionOf(api.Error()));
        toSettings = *api < kApiSettingsOnlyBackground;
    }
    if (!toSettings)
    {
        const auto target = m_facts.TargetSdkVersion();
        if (!target)
            return Promises::PromiseUtil::GetFailedFuture(ExceptionOf(target.Error()));
        toSettings = *target < kApiSettingsOnlyBackground;
    }
    if (toSettings)
    {
        SlLog::Info("Linking to application settings.");
        return DeepLink().ToAppSettings();
    }
    SlLog::Info("API 30 or higher device, directing to regular Android permission dialog.");
    std::shared_ptr<Promises::PromiseUtil::ReferenceWrapper<bool>> answer;
    return Promises::PromiseUtil::AsUntypedFutureThenDisposeParams(RequestFromOs(), answer);
}

void AndroidLocationDevicePermission::Reset()
{
    m_check.ResetLatch();
}

AndroidPreciseLocationDevicePermission::AndroidPreciseLocationDevicePermission(IDeepLinkService& deepLink,
                                                                               IPermissionHandler& handler,
                                                                               IBackgroundApiService& bridge,
                                                                               AndroidPermissionContext android)
    : BaseLocationDevicePermission(deepLink, handler, bridge), m_facts(android)
{
}

bool AndroidPreciseLocationDevicePermission::Granted()
{
    const auto api = m_facts.ApiLevel();
    if (!api)
        return false;
    if (*api < kApiPreciseLocation)
        return true;
    return PermissionStatusExtensions::AtLeast(Status(), BgPermissionStatus::GrantedAlways);
}

Ruvadi::Core::Result<bool> AndroidPreciseLocationDevicePermission::TryShouldRequestManually()
{
    const auto api = m_facts.ApiLevel();
    if (!api)
        return api.Error();
    return *api >= kApiPreciseLocation;
}

Promises::Future<> AndroidPreciseLocationDevicePermission::ManuallyRequest()
{
    return DeepLink().ToAppSettings();
}

namespace
{

[[nodiscard]] std::unique_ptr<Services::IAndroidPermissionStateService> StateService(AndroidPermissionContext android)
{
    return std::make_unique<Services::AndroidPermissionStateService>(android.Android);
}

} // namespace

std::unique_ptr<IInUseLocationDevicePermission>
InUseLocationDevicePermissionFactory::Make(IDeepLinkService& deepLink, IPermissionHandler& handler,
                                           IBackgroundApiService& bridge, AndroidPermissionContext android)
{
    return std::make_unique<AndroidInUseLocationDevicePermission>(deepLink, handler, bridge, android,
                                                                  StateService(android));
}

std::unique_ptr<AndroidLocationDevicePermission> LocationDevicePermissionFactory::Make(IDeepLinkService& deepLink,
                                                                                       IPermissionHandler& handler,
                                                                                       IBackgroundApiService& bridge,
                                                                                       AndroidPermissionContext android)
{
    return std::make_unique<AndroidLocationDevicePermission>(deepLink, handler, bridge, android, StateService(android));
}

std::unique_ptr<IPreciseLocationDevicePermission>
PreciseLocationDevicePermissionFactory::Make(IDeepLinkService& deepLink, IPermissionHandler& handler,
                                             IBackgroundApiService& bridge, AndroidPermissionContext android)
{
    return std::make_unique<AndroidPreciseLocationDevicePermission>(deepLink, handler, bridge, android);
}

} // namespace Corvane::Platform::StrideLink::DevicePermissions::Location

namespace Corvane::Platform::StrideLink::DevicePermissions::Activity
{

AndroidActivityDevicePermission::AndroidActivityDevicePermission(
    IDeepLinkService& deepLink, IPermissionHandler& handler, IBackgroundApiService& bridge,
    AndroidPermissionContext android, std::unique_ptr<Services::IAndroidPermissionStateService> state)
    : BackgroundDevicePermission(handler, bridge), m_deepLink(deepLink),
      m_check(android, kActivityLatchKey, kActivityRecognition, std::move(state))
{
}

AndroidActivityDevicePermission::~AndroidActivityDevicePermission() = default;

bool AndroidActivityDevicePermission::Granted()
{
    return PermissionStatusExtensions::AtLeast(Status(), BgPermissionStatus::GrantedAlways);
}

Ruvadi::Core::Result<bool> AndroidActivityDevicePermission::TryShouldRequestManually()
{
    return m_check.AfterGrantOrLatch(Granted());
}

Promises::Future<bool> AndroidActivityDevicePermission::RequestFromOs()
{
    m_check.SetLatch();
    return BackgroundDevicePermission::RequestFromOs();
}

Promises::Future<> AndroidActivityDevicePermission::ManuallyRequest()
{
    return m_deepLink.ToAppSettings();
}

std::unique_ptr<IActivityDevicePermission> ActivityDevicePermissionFactory::Make(IDeepLinkService& deepLink,
                                                                                 IPermissionHandler& handler,
                                                                                 IBackgroundApiService& bridge,
                                                                                 AndroidPermissionContext android)
{
    return std::make_unique<AndroidActivityDevicePermission>(
        deepLink, handler, bridge, android, std::make_unique<Services::AndroidPermissionStateService>(android.Android));
}

} // namespace Corvane::Platform::StrideLink::DevicePermissions::Activity

namespace Corvane::Platform::StrideLink::DevicePermissions::Fitness
{

bool AndroidFitnessDevicePermission::Granted()
{
    return PermissionStatusExtensions::AtLeast(Status(), BgPermissionStatus::GrantedAlways);
}

Promises::Future<> AndroidFitnessDevicePermission::ManuallyRequest()
{
    return Promises::PromiseUtil::GetFailedFuture(
        Promises::MakeException<Promises::InvalidOperationException>(kNotManual));
}

std::unique_ptr<IFitnessDevicePermission> FitnessDevicePermissionFactory::Make(IDeepLinkService& /*deepLink*/,
                                                                               IPermissionHandler& handler,
                                                                               IBackgroundApiService& bridge,
                                                                               AndroidPermissionContext /*android*/)
{
    return std::make_unique<AndroidFitnessDevicePermission>(handler, bridge);
}

} // namespace Corvane::Platform::StrideLink::DevicePermissions::Fitness
