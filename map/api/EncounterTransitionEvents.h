#pragma once
// The map's move into an encounter, on their StaticCh: started (the incident overview, on the player's confirmation;
// the avatar manager and the map camera follow it), preloaded (the cutscene action that preloads the encounter; the
// incident and rift-rescue managers load) and finished (the cutscene action that runs the encounter; the map camera
// and the incident and rift-rescue runners go on). Main thread only.

#include "map/api/IEncounterTransitionData.h"

#include <memory>

namespace Ruvadi::Map
{

struct EvtEncounterStartMapTransition
{
    std::shared_ptr<const IEncounterTransitionData> TransitionData;
};

struct EvtEncounterMapTransitionPreloadEvent
{
    std::shared_ptr<const IEncounterTransitionData> TransitionData;
};

struct EvtEncounterFinishMapTransition
{
    std::shared_ptr<const IEncounterTransitionData> EncounterTransitionData;
};

} // namespace Ruvadi::Map
