#pragma once
// The engine's two-dimensional gradient noise in [0, 1], which the camera blends' shakes travel through.

#include "engine/PerlinNoise.h"

namespace Ruvadi::Map::Cameras
{

using Engine::PerlinNoise;

} // namespace Ruvadi::Map::Cameras
