#pragma once
// Two-dimensional gradient noise with values in [0, 1]: smooth, 0.5 at every whole-number point, repeating every
// 256 units. Our own permutation table, so the values are the same on every platform. Pure function.

namespace Ruvadi::Engine
{

[[nodiscard]] float PerlinNoise(float x, float y);

} // namespace Ruvadi::Engine
