#include "device/stridelink/SlClientTelemetry.h"

#include "device/stridelink/IDevicePermission.h"
#include "device/stridelink/IDeviceService.h"
#include "device/stridelink/SlLog.h"
#include "telemetry/IClientTelemetryService.h"
#include "telemetry/IPlatformCoreGameFeaturesTelemetry.h"

namespace Corvane::Platform::StrideLink
{
namespace
{
namespace Ids = Analytics::Telemetry;
} // namespace

std::vector<Ids::StrideLinkServiceTelemetryIds> SlClientTelemetry::ServiceIds(BgService services)
{
    std::vector<Ids::StrideLinkServiceTelemetryIds> ids;
    if (HasAny(services, BgService::Awareness))
        ids.push_back(Ids::StrideLinkServiceTelemetryIds::AWARENESS);
    if (HasAny(services, BgService::Breadcrumb))
        ids.push_back(Ids::StrideLinkServiceTelemetryIds::BREADCRUMB);
    if (HasAny(services, BgService::Fitness))
        ids.push_back(Ids::StrideLinkServiceTelemetryIds::FITNESS);
    if (ids.empty())
        ids.push_back(Ids::StrideLinkServiceTelemetryIds::UNSET_SERVICE);
    return ids;
}

Ids::StrideLinkPermissionTelemetryIds SlClientTelemetry::PermissionId(BgPermission permission)
{
    switch (permission)
    {
    case BgPermission::Location:
        return Ids::StrideLinkPermissionTelemetryIds::LOCATION;
    case BgPermission::BackgroundLocation:
        return Ids::StrideLinkPermissionTelemetryIds::BACKGROUND_LOCATION;
    case BgPermission::Activity:
        return Ids::StrideLinkPermissionTelemetryIds::ACTIVITY;
    case BgPermission::PreciseLocation:
        return Ids::StrideLinkPermissionTelemetryIds::PRECISE_LOCATION;
    case BgPermission::Fitness:
        return Ids::StrideLinkPermissionTelemetryIds::FITNESS_PERMISSION;
    case BgPermission::Unset:
        break;
    }
    return Ids::StrideLinkPermissionTelemetryIds::UNSET_PERMISSION;
}

Ids::StrideLinkPermissionStatusTelemetryIds SlClientTelemetry::StatusId(BgPermissionStatus status)
{
    return IsKnown(status) ? static_cast<Ids::StrideLinkPermissionStatusTelemetryIds>(status)
                           : Ids::StrideLinkPermissionStatusTelemetryIds::UNKNOWN;
}

void SlClientTelemetry::LogInitialPrompt(const IDeviceService& service)
{
    SlLog::Info("SlTelemetryService LogInitialPrompt");
    m_current = &service;
    Record(true, Ids::StrideLinkPermissionTelemetryIds::UNSET_PERMISSION,
           Ids::StrideLinkPermissionStatusTelemetryIds::UNKNOWN, false);
}

void SlClientTelemetry::LogPermissionFlow(IDevicePermission& permission)
{
    SlLog::Info("SlTelemetryService LogPermissionFlow");
    Record(false, PermissionId(permission.Permission()), StatusId(permission.Status()), false);
}

void SlClientTelemetry::LogFinalPrompt(bool success)
{
    SlLog::Info("SlTelemetryService LogFinalPrompt");
    Record(false, Ids::StrideLinkPermissionTelemetryIds::UNSET_PERMISSION,
           Ids::StrideLinkPermissionStatusTelemetryIds::UNKNOWN, success);
    m_current = nullptr;
}

void SlClientTelemetry::Dispose()
{
    m_telemetry = nullptr;
    m_current = nullptr;
}

void SlClientTelemetry::Record(bool initialPrompt, Ids::StrideLinkPermissionTelemetryIds permission,
                               Ids::StrideLinkPermissionStatusTelemetryIds status, bool success)
{
    if (m_telemetry == nullptr)
        return;
    const auto services = ServiceIds(m_current != nullptr ? m_current->Service() : BgService::Unset);
    m_telemetry->PlatformCoreGameFeaturesTelemetry().LogStrideLinkPermissionsFlow(initialPrompt, services, permission,
                                                                                  status, success);
}

} // namespace Corvane::Platform::StrideLink
