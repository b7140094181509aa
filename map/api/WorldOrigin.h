#pragma once
// The geographic origin of the map scene, set by the map manager on its StaticCh (sticky) every time the origin
// moves; map entities recompute their scene positions from it. Main thread only.

#include "platform/mirrin/ViewPoint.h"

namespace Ruvadi::Map
{

struct WorldOrigin
{
    Corvane::Platform::Mirrin::Location Location;
};

} // namespace Ruvadi::Map
