#pragma once
// The events a map entity sends about itself on their StaticCh: its interaction band changed (read by the entity
// screens while their confirmation is open), its visuals' load state changed, and the debug display of the
// thresholds was switched. The last two have no receivers yet, so sending them has no effect. Main thread only.

#include "map/api/MapEntityInteractionState.h"

#include <cstdint>
#include <string>

namespace Ruvadi::Map
{

enum class VisualLoadState : std::int32_t
{
    Not_Loaded = 0,
    Loading = 1,
    Loaded = 2,
};

enum class MapEntityThresholdDebugVisual : std::int32_t
{
    NONE = 0,
    INTERACTIVE_THRESHOLDS = 1,
    VISIBILITY_THRESHOLDS = 2,
};

// Sent on each change of an entity's band, and once when its visuals have loaded.
struct EvtEntityInteractStateUpdate
{
    std::string MapEntityId;
    MapEntityInteractionState InteractionState = MapEntityInteractionState::FAR;
};

// Sent on each change of an entity's visual load state. It names no entity.
struct EvtUpdateEntityVisualLoadState
{
    VisualLoadState LoadState = VisualLoadState::Not_Loaded;
};

struct EntityThresholdDebugVisualStateEvent
{
    MapEntityThresholdDebugVisual State = MapEntityThresholdDebugVisual::NONE;
};

} // namespace Ruvadi::Map
