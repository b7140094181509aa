#pragma once
// The permission flow of the step-tracking feature as its library reports it: prompts and permission outcomes.
// Any thread.

#include "protocol/telemetry/CommonTelemetryPlatformCoreGameFeatures.msg.h"

#include <span>

namespace Corvane::Platform::Analytics::Telemetry::PlatformCoreGameFeatures
{

class IPlatformCoreGameFeaturesTelemetry
{
public:
    virtual ~IPlatformCoreGameFeaturesTelemetry() = default;
    virtual void LogStrideLinkPermissionsFlow(bool initialPrompt,
                                              std::span<const StrideLinkServiceTelemetryIds> services,
                                              StrideLinkPermissionTelemetryIds permission,
                                              StrideLinkPermissionStatusTelemetryIds permissionStatus,
                                              bool success) = 0;
};

} // namespace Corvane::Platform::Analytics::Telemetry::PlatformCoreGameFeatures
