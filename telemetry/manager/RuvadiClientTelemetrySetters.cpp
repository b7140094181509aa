/*
 * Builds the one table that tells the telemetry service which wrapper setter takes each event
 * type.
 */
#include "telemetry/manager/RuvadiClientTelemetrySetters.h"

namespace Ruvadi::Telemetry
{

const Corvane::Platform::Analytics::Telemetry::TelemetryEventSetters<
    Protos::Telemetry::RuvadiClientTelemetryPlexoProto>&
RuvadiClientTelemetrySetters()
{
    using W = Protos::Telemetry::RuvadiClientTelemetryPlexoProto;
    // The lambda fills the table before the static counts as initialised, so concurrent first
    // callers wait and none sees it half filled. A new event type needs its own Add here.
    static const Corvane::Platform::Analytics::Telemetry::TelemetryEventSetters<W> s_setters = []
    {
        Corvane::Platform::Analytics::Telemetry::TelemetryEventSetters<W> setters;
        setters.Add(&W::SetSampleTelemetry)
            .Add(&W::SetLoadTimeTelemetry)
            .Add(&W::SetGameStartupLoadTelemetry)
            .Add(&W::SetSceneTimeTelemetry)
            .Add(&W::SetPlayerExperienceQueueTelemetry)
            .Add(&W::SetUiScreenTelemetry)
            .Add(&W::SetBootSystemTelemetry)
            .Add(&W::SetPlayerExperienceQueueStepTelemetry)
            .Add(&W::SetBundleDownloadTelemetry);
        return setters;
    }();
    return s_setters;
}

} // namespace Ruvadi::Telemetry
