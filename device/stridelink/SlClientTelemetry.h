#pragma once
// The permission flow of the tracker as telemetry events: the initial prompt for a device service, each permission
// step, and the final prompt. The service whose flow is under way is remembered from the initial prompt until the
// final one; before any initial prompt the steps report the single service UNSET_SERVICE. Main thread.

#include "device/stridelink/StrideLinkEnums.h"
#include "protocol/telemetry/CommonTelemetryPlatformCoreGameFeatures.msg.h"

#include <vector>

namespace Corvane::Platform::Analytics::Telemetry
{
class IClientTelemetryService;
}

namespace Corvane::Platform::StrideLink
{

class IDeviceService;
class IDevicePermission;

class SlClientTelemetry
{
public:
    // The service is not owned; its owner outlives this object or calls Dispose first.
    explicit SlClientTelemetry(Analytics::Telemetry::IClientTelemetryService* telemetry) : m_telemetry(telemetry) {}

    // The device service is remembered (not owned) until LogFinalPrompt or Dispose.
    void LogInitialPrompt(const IDeviceService& service);
    void LogPermissionFlow(IDevicePermission& permission);
    void LogFinalPrompt(bool success);
    void Dispose();

    // The telemetry ids of a service set: AWARENESS, BREADCRUMB, FITNESS in this order, or UNSET_SERVICE alone.
    [[nodiscard]] static std::vector<Analytics::Telemetry::StrideLinkServiceTelemetryIds>
    ServiceIds(BgService services);
    [[nodiscard]] static Analytics::Telemetry::StrideLinkPermissionTelemetryIds PermissionId(BgPermission permission);
    // A status the enumeration does not name reports UNKNOWN.
    [[nodiscard]] static Analytics::Telemetry::StrideLinkPermissionStatusTelemetryIds
    StatusId(BgPermissionStatus status);

private:
    void Record(bool initialPrompt, Analytics::Telemetry::StrideLinkPermissionTelemetryIds permission,
                Analytics::Telemetry::StrideLinkPermissionStatusTelemetryIds status, bool success);

    Analytics::Telemetry::IClientTelemetryService* m_telemetry = nullptr;
    const IDeviceService* m_current = nullptr;
};

} // namespace Corvane::Platform::StrideLink
