#pragma once
// The state machine of one incident, as its manager drives it: started with a spawn, it runs until the rewards are
// collected (or the incident is cancelled) and then waits idle for the next one. Owned by the incident manager;
// main thread only.

#include <optional>

namespace Ruvadi::Protos
{
class IncidentSpawnProto;
}

namespace Ruvadi::Activities::Incident
{

class IIncidentRunner
{
public:
    virtual ~IIncidentRunner() = default;

    // The incident being run; null while idle.
    [[nodiscard]] virtual const Protos::IncidentSpawnProto* ActiveIncident() const = 0;
    // Starts the incident; false (nothing changed) while another one runs or when its template is missing.
    virtual bool Start(const Protos::IncidentSpawnProto& incidentSpawnProto) = 0;
    virtual void DrawDebugGui() = 0;
    // Everything the incident loads for its cutscene has arrived and it has not started playing yet.
    [[nodiscard]] virtual bool IsIncidentLoaded() const = 0;
};

} // namespace Ruvadi::Activities::Incident
