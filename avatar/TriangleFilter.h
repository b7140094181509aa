#pragma once
// Splits a mesh's full triangle list (every sub-mesh one after the other) back into its sub-meshes, leaving out the
// triangles a mask hides: triangle t (positions 3t to 3t+2) belongs to sub-mesh k when sub-mesh k's start <= 3t <
// sub-mesh k+1's start, the last running to the end of the list, and is kept when bit t is clear. Without bits every
// triangle is kept, which gives each sub-mesh its own triangles back (the reset of a masked mesh). Stateless.

#include "avatar/BitArray.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace Ruvadi::Avatar
{

// One kept-index list per start, in order. Starts must be ascending; a list whose length is not a multiple of 3
// ignores its last partial triangle. Bits past the mask's length read clear.
[[nodiscard]] std::vector<std::vector<std::uint32_t>>
FilterTrianglesBySubMesh(std::span<const std::uint32_t> indices, std::span<const std::size_t> subMeshStarts,
                         const BitArray* hidden);

} // namespace Ruvadi::Avatar
