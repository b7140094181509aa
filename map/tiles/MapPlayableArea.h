#pragma once
// The renderer of the playable area around the player: the interactive renderers' behaviour (its renderer parent
// shown and hidden as a whole, moved with the avatar, told the primary radii) with nothing of its own. The reality
// visuals place it from the look's playable-area template beside the interaction rings and the dynamic background,
// and find it by its base. Main thread only.
//
//     auto& area = root.AddComponent<MapPlayableArea>(Engine::ObjectRef(&drawn));
//     area.UpdateLocation(avatarPosition);

#include "engine/ObjectRef.h"
#include "map/entities/BaseInteractiveRenderer.h"

namespace Ruvadi::Map::Tiles
{

class MapPlayableArea final : public Entities::BaseInteractiveRenderer
{
public:
    // Without a renderer parent the pieces are this component's own object.
    explicit MapPlayableArea(Engine::ObjectRef rendererParent = {}) : BaseInteractiveRenderer(rendererParent) {}
};

} // namespace Ruvadi::Map::Tiles
