#pragma once
// The renderer of the playable area around the player: the interactive renderers' behaviour (shown, hidden, moved
// with the avatar, sized by the primary radius) with nothing of its own. Until the map's interactive renderers
// exist it is a plain component that the reality visuals can find by type. Main thread only.

#include "engine/Component.h"

namespace Ruvadi::Map::Tiles
{

class MapPlayableArea final : public Engine::Component
{
};

} // namespace Ruvadi::Map::Tiles
