#include "activities/incident/IncidentManagerDbgWindow.h"

#include "activities/api/IIncidentManager.h"
#include "core/Singleton.h"

namespace Ruvadi::Activities::Incident
{

void IncidentManagerDbgWindow::Draw()
{
    // Get: a run without the incident system has no incident to show
    if (auto* incidents = Core::Singleton<Activities::IIncidentManager>::Get())
        incidents->DebugDrawActiveIncident();
}

} // namespace Ruvadi::Activities::Incident
