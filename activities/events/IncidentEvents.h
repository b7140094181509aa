#pragma once
// The incidents' selection events, on their StaticCh: the incident runner shows an incident on its overview screen,
// and the overview screen reports that the player closed it. The incident's start (EvtIncidentStart) and its map
// transition data (IncidentTransitionData) live in activities/api/IncidentTransitionData.h, where the map's
// transition reaches them. Plain records filled at construction; main thread only.
//
//     Core::StaticCh<Activities::Events::EvtIncidentSelected>::Send({.IncidentSpawnProto = spawn, .IsQuickCollect =
//     false});

#include "protocol/inventory/MapObjectEntity.msg.h"

namespace Ruvadi::Activities::Events
{

// The incident runner, on entering its overview or quick-collect overview state; the overview screen ignores a
// quick-collect selection.
struct EvtIncidentSelected
{
    Protos::IncidentSpawnProto IncidentSpawnProto;
    bool IsQuickCollect = false;
};

// The incident overview screen, when the player closes it: the runner's overview states cancel the incident.
struct EvtIncidentDeselected
{
};

} // namespace Ruvadi::Activities::Events
