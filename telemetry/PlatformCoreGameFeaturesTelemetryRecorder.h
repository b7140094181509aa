#pragma once
// The recorder of the step-tracking permission flow: one StrideLinkPermissionFlowTelemetry per call, a COMMON
// record of the approved common wrapper. No state of its own; any thread.

#include "telemetry/CommonClientTelemetryRecorder.h"
#include "telemetry/IPlatformCoreGameFeaturesTelemetry.h"

namespace Corvane::Platform::Analytics::Telemetry::PlatformCoreGameFeatures
{

class PlatformCoreGameFeaturesTelemetryRecorder final : public BaseTelemetryRecorder<ApprovedCommonTelemetryProto>,
                                                        public IPlatformCoreGameFeaturesTelemetry
{
public:
    PlatformCoreGameFeaturesTelemetryRecorder(RecorderServices services, const Logging::LogService* logService);

    void LogStrideLinkPermissionsFlow(bool initialPrompt, std::span<const StrideLinkServiceTelemetryIds> services,
                                      StrideLinkPermissionTelemetryIds permission,
                                      StrideLinkPermissionStatusTelemetryIds permissionStatus, bool success) override;
};

} // namespace Corvane::Platform::Analytics::Telemetry::PlatformCoreGameFeatures
