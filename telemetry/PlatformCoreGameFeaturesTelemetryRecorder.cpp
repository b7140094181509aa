/*
 * Turns each reported step of the permission flow into one event and passes it to the base
 * recorder's RecordEvent. The constructor fixes what these events share: the COMMON scope, the
 * approved common setters and a logger bound to the PlatformCoreGameFeatures area.
 */
#include "telemetry/PlatformCoreGameFeaturesTelemetryRecorder.h"

namespace Corvane::Platform::Analytics::Telemetry::PlatformCoreGameFeatures
{

PlatformCoreGameFeaturesTelemetryRecorder::PlatformCoreGameFeaturesTelemetryRecorder(
    RecorderServices services, const Logging::LogService* logService)
    : BaseTelemetryRecorder(services, ScopeId::COMMON,
                            Logging::InternalLogHandler(Logging::LogOptions::PlatformCoreGameFeatures, logService),
                            ApprovedCommonTelemetrySetters())
{
    Logger().Info("Initialized Platform Core Game Feature TelemetryRecorder");
}

void PlatformCoreGameFeaturesTelemetryRecorder::LogStrideLinkPermissionsFlow(
    bool initialPrompt, std::span<const StrideLinkServiceTelemetryIds> services,
    StrideLinkPermissionTelemetryIds permission, StrideLinkPermissionStatusTelemetryIds permissionStatus, bool success)
{
    StrideLinkPermissionFlowTelemetry event;
    event.InitialPrompt = initialPrompt;
    // Copies the ids, so the event does not depend on the caller's array behind the span.
    event.ServiceTelemetry.assign(services.begin(), services.end());
    event.PermissionTelemetry = permission;
    event.PermissionStatusTelemetry = permissionStatus;
    event.Success = success;
    RecordEvent(event);
}

} // namespace Corvane::Platform::Analytics::Telemetry::PlatformCoreGameFeatures
