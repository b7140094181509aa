#include "device/stridelink/StrideLinkDeviceService.h"

#include "device/stridelink/BackgroundApiTypeExtensions.h"
#include "device/stridelink/DeviceServiceErrors.h"
#include "device/stridelink/DeviceServiceExtensions.h"
#include "device/stridelink/IBackgroundApiService.h"
#include "device/stridelink/IStrideLinkProvider.h"
#include "device/stridelink/SlLog.h"
#include "device/stridelink/StrideLinkException.h"
#include "platform/debugging/Assert.h"
#include "platform/promises/PromiseUtil.h"

namespace Corvane::Platform::StrideLink
{

StrideLinkDeviceService::StrideLinkDeviceService(const std::shared_ptr<IStrideLinkProvider>& provider,
                                                 std::shared_ptr<SlClientTelemetry> telemetry)
    : m_provider(provider), m_telemetry(std::move(telemetry))
{
    Debugging::Assert::That(provider != nullptr, "StrideLinkProvider must not be null");
    IDeviceService* services[] = {&provider->AwarenessDeviceService(), &provider->PersistentLocationDeviceService(),
                                  &provider->FitnessDeviceService(), &provider->BreadcrumbServiceFactory(),
                                  &provider->SensorDeviceService()};
    for (std::size_t i = 0; i < m_components.size(); ++i)
    {
        m_components[i] =
            Component{.Service = services[i], .Bits = services[i]->Service(), .Name = services[i]->ToString()};
        m_supported = m_supported | m_components[i].Bits;
    }
}

std::shared_ptr<IStrideLinkProvider> StrideLinkDeviceService::Provider() const
{
    auto provider = m_provider.lock();
    if (!provider)
        SlLog::Error("{0}", ProviderGone().Message);
    return provider;
}

Ruvadi::Core::Error StrideLinkDeviceService::ProviderGone() const
{
    return ObjectDisposedError(kProviderName, kProviderDeleted);
}

bool StrideLinkDeviceService::Available()
{
    const auto provider = Provider();
    if (!provider)
        return false;
    const auto available = provider->ApiService().ServicesAvailable();
    for (const auto& component : m_components)
    {
        if (Supported(component) && HasAny(available, component.Bits))
            return true;
    }
    return false;
}

bool StrideLinkDeviceService::AnyComponentUsable()
{
    const auto provider = Provider();
    if (!provider)
        return false;
    for (const auto& component : m_components)
    {
        if (Supported(component) && DeviceServiceExtensions::IsPermitted(*component.Service).ValueOr(false))
            return true;
    }
    return false;
}

bool StrideLinkDeviceService::Enabled()
{
    const auto provider = Provider();
    return provider && HasAny(provider->ApiService().ConfiguredServices(), m_supported);
}

Promises::Future<bool> StrideLinkDeviceService::EnableAllPermitted()
{
    const auto provider = Provider();
    if (!provider)
        return Promises::PromiseUtil::GetFailedFuture<bool>(MakeStrideLinkException(ProviderGone().Message));
    auto& bridge = provider->ApiService();
    const auto available = bridge.ServicesAvailable();
    BgService collected = BgService::Unset;
    for (const auto& component : m_components)
    {
        if (!Supported(component) || !HasAny(available, component.Bits))
            continue;
        auto permitted = DeviceServiceExtensions::IsPermitted(*component.Service);
        if (!permitted)
            SlLog::Error("Permissions of {0} could not be read: {1}", component.Name, permitted.Error().Message);
        else if (*permitted)
            collected = collected | component.Bits;
    }
    return bridge.ConfigureServices(collected, true);
}

Promises::Future<bool> StrideLinkDeviceService::EnableAllPermitted(bool /*allPermissionsGiven*/)
{
    return EnableAllPermitted();
}

Promises::Future<bool> StrideLinkDeviceService::UpdateServicesBasedOnPermissionChanges()
{
    return EnableAllPermitted();
}

Promises::Future<bool> StrideLinkDeviceService::Enable(bool enabled)
{
    SlLog::Info("Calling StrideLinkDeviceService.Enable {0}", enabled ? "True" : "False");
    const auto provider = Provider();
    if (!provider)
        return Promises::PromiseUtil::GetFailedFuture<bool>(MakeStrideLinkException(ProviderGone().Message));
    auto& bridge = provider->ApiService();
    if (!enabled)
        return bridge.ConfigureServices(bridge.ConfiguredServices() & ~m_supported, true);
    auto configured = EnableAllPermitted();
    // The token is asked for at once, without waiting for the configuration.
    bridge.GetAndUpdateBackgroundToken();
    return configured;
}

Ruvadi::Core::Result<PermissionList> StrideLinkDeviceService::PermissionsRequired()
{
    const auto provider = Provider();
    if (!provider)
        return ProviderGone();
    auto& bridge = provider->ApiService();
    const auto available = bridge.ServicesAvailable();
    BgPermission required = BgPermission::Unset;
    for (const auto& component : m_components)
    {
        if (Supported(component) && HasAny(available, component.Bits))
            required = required | bridge.PermissionsRequired(component.Bits);
    }
    SlLog::Info("Required permissions for all services: {0}", StrideLink::ToString(required));
    return BackgroundApiTypeExtensions::LookupInstances(required);
}

std::string StrideLinkDeviceService::ToString() const
{
    std::string text = "StrideLinkDeviceService: ";
    bool first = true;
    for (const auto& component : m_components)
    {
        if (!Supported(component))
            continue;
        if (!first)
            text += "+";
        text += component.Name;
        first = false;
    }
    return text;
}

} // namespace Corvane::Platform::StrideLink
