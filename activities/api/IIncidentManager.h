#pragma once
// The incident system ("incident_manager"): the one incident runner that carries a selected incident spawn from its
// overview through the map's transition, the cutscene with its mini-games and the resolve request to the collected
// rewards; the incident templates by name; and its answer to the map transition's preload (EvtIncidentStart).
// Installed at boot as Singleton<IIncidentManager>; main thread only.
//
//     if (auto* incidents = Singleton<IIncidentManager>::Get(); incidents != nullptr &&
//     !incidents->HasActiveIncident())
//         incidents->StartIncident(spawn);

#include <string_view>
#include <vector>

namespace Ruvadi::Protos
{
class IncidentSpawnProto;
}

namespace Ruvadi::Protos::Gmt
{
class IncidentDataProto;
}

namespace Ruvadi::Activities
{

class IIncidentManager
{
public:
    static constexpr const char* kSystemName = "incident_manager";

    virtual ~IIncidentManager() = default;

    // Every incident template the templates hold (their ids start with "INC_"), in the templates' order.
    [[nodiscard]] virtual std::vector<const Protos::Gmt::IncidentDataProto*> incidentData() const = 0;
    // The template "INC_" + incident (the spawn's RefIncIncidentDataProto); null when there is none. Never fails.
    [[nodiscard]] virtual const Protos::Gmt::IncidentDataProto* GetIncidentData(std::string_view incident) const = 0;
    // Starts the incident of the spawn; refused (false, with a warning) while another incident runs, and (false,
    // with the lookup's error) when the spawn names no incident template.
    virtual bool StartIncident(const Protos::IncidentSpawnProto& incidentSpawnProto) = 0;
    [[nodiscard]] virtual bool HasActiveIncident() const = 0;
    // An incident runs and everything it loads for its cutscene has arrived.
    [[nodiscard]] virtual bool IsActiveIncidentLoaded() const = 0;
    // The running incident's state on the developer panel.
    virtual void DebugDrawActiveIncident() = 0;
};

} // namespace Ruvadi::Activities
