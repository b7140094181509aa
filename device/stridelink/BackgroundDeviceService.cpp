#include "device/stridelink/BackgroundDeviceService.h"

#include "device/stridelink/BackgroundApiTypeExtensions.h"
#include "device/stridelink/IBackgroundApiService.h"
#include "device/stridelink/IDevicePermission.h"
#include "device/stridelink/SlLog.h"
#include "platform/promises/Promise.h"
#include "platform/promises/PromiseUtil.h"

namespace Corvane::Platform::StrideLink
{

bool BackgroundDeviceService::Available()
{
    return HasAny(m_bridge.ServicesAvailable(), Service());
}

bool BackgroundDeviceService::Enabled()
{
    return HasAny(m_bridge.ConfiguredServices(), Service());
}

Promises::Future<bool> BackgroundDeviceService::Enable(bool enabled)
{
    SlLog::Info("Enable called: {0}", enabled ? "True" : "False");
    const auto configured = m_bridge.ConfiguredServices();
    const auto target = enabled ? configured | Service() : configured & ~Service();
    Promises::Future<bool> result;
    auto promise = Promises::Promise<bool>::Create(result);
    auto* bridge = &m_bridge;
    m_bridge.ConfigureServices(target, true)
        .OnSucceeded(
            [bridge, enabled, promise](bool applied) mutable
            {
                if (enabled)
                    bridge->GetAndUpdateBackgroundToken();
                promise.CompleteSucceeded(applied);
            })
        .OnFailed([promise](const Promises::ExceptionPtr& e) mutable { promise.CompleteFailed(e); })
        .Dispose();
    return result;
}

Ruvadi::Core::Result<PermissionList> BackgroundDeviceService::PermissionsRequired()
{
    return BackgroundApiTypeExtensions::LookupInstances(m_bridge.PermissionsRequired(Service()));
}

std::string BackgroundDeviceService::ToString() const
{
    return StrideLink::ToString(Service());
}

DateTime FitnessDeviceService::LastFitnessDataReceivedTime()
{
    return Bridge().LastFitnessDataReceivedTime();
}

Promises::Future<bool> FitnessDeviceService::RequestFitnessPermissionManually(const std::string& /*message*/)
{
    const auto status = m_permission != nullptr ? m_permission->Status() : BgPermissionStatus::Unknown;
    SlLog::Info("Current Fitness Status {0}", StrideLink::ToString(status));
    return Promises::PromiseUtil::GetSucceededFuture(false);
}

} // namespace Corvane::Platform::StrideLink
