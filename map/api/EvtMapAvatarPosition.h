#pragma once
// The player avatar's ground position in the map scene (x east, y here the scene's z, north), sent on its StaticCh
// by the avatar's locomotor whenever its speed changes. Main thread only.

#include "engine/Vector2.h"

namespace Ruvadi::Map
{

struct EvtMapAvatarPosition
{
    Engine::Vector2 AvatarPosition;
};

} // namespace Ruvadi::Map
