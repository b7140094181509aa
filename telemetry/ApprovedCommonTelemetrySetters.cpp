#include "telemetry/CommonClientTelemetryRecorder.h"

namespace Corvane::Platform::Analytics::Telemetry
{

const TelemetryEventSetters<ApprovedCommonTelemetryProto>& ApprovedCommonTelemetrySetters()
{
    using W = ApprovedCommonTelemetryProto;
    static const TelemetryEventSetters<W> s_setters = []
    {
        TelemetryEventSetters<W> setters;
        setters.Add(&W::SetBootTime)
            .Add(&W::SetShopClick)
            .Add(&W::SetShopView)
            .Add(&W::SetPoiSubmissionTelemetry)
            .Add(&W::SetPoiSubmissionPhotoUploadErrorTelemetry)
            .Add(&W::SetLogIn)
            .Add(&W::SetPoiCategorizationEntryTelemetry)
            .Add(&W::SetPoiCategorizationOperationTelemetry)
            .Add(&W::SetPoiCategorizationSelectedTelemetry)
            .Add(&W::SetPoiCategorizationRemovedTelemetry)
            .Add(&W::SetPlinthorOnboardingFlowTelemetry)
            .Add(&W::SetStrideLinkPermissionFlowTelemetry)
            .Add(&W::SetLogOut)
            .Add(&W::SetPlexoPushEvent);
        return setters;
    }();
    return s_setters;
}

} // namespace Corvane::Platform::Analytics::Telemetry
