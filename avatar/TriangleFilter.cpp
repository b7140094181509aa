/*
 * Gives each sub-mesh's list room for all its triangles, copies the visible ones in order through
 * a raw pointer, then trims the list to what was written. The result holds copies of the indices,
 * so it does not depend on the inputs afterwards.
 */
#include "avatar/TriangleFilter.h"

#include <algorithm>

namespace Ruvadi::Avatar
{

std::vector<std::vector<std::uint32_t>> FilterTrianglesBySubMesh(std::span<const std::uint32_t> indices,
                                                                 std::span<const std::size_t> subMeshStarts,
                                                                 const BitArray* hidden)
{
    std::vector<std::vector<std::uint32_t>> kept(subMeshStarts.size());
    const std::size_t triangles = indices.size() / 3;
    const std::span<const BitArray::Word> words =
        hidden != nullptr ? hidden->Words() : std::span<const BitArray::Word>();
    // Zero without a mask, so the bit test below stops before it reads the empty word span.
    const std::size_t masked = hidden != nullptr ? hidden->Length() : 0;
    for (std::size_t k = 0; k < subMeshStarts.size(); ++k)
    {
        // Triangle t belongs to sub-mesh k when start k <= 3t < start k+1.
        const std::size_t first = std::min((subMeshStarts[k] + 2) / 3, triangles);
        // Bounds round up to whole triangles: a start of 4 gives (4 + 2) / 3 = 2, as triangle 1
        // begins at position 3 and stays with the previous sub-mesh.
        const std::size_t end =
            k + 1 < subMeshStarts.size() ? std::min((subMeshStarts[k + 1] + 2) / 3, triangles) : triangles;
        // Keeps the unsigned end - first from wrapping; the empty list stays, so results still
        // line up with the starts.
        if (end <= first)
            continue;
        std::vector<std::uint32_t>& list = kept[k];
        list.resize((end - first) * 3);
        std::uint32_t* out = list.data();
        const std::uint32_t* in = indices.data() + first * 3;
        for (std::size_t t = first; t < end; ++t, in += 3)
        {
            if (t < masked && ((words[t / BitArray::kWordBits] >> (t % BitArray::kWordBits)) & 1U) != 0)
                continue;
            out[0] = in[0];
            out[1] = in[1];
            out[2] = in[2];
            out += 3;
        }
        // A sub-mesh whose triangles are all hidden leaves out at the start, giving size 0.
        list.resize(static_cast<std::size_t>(out - list.data()));
    }
    return kept;
}

} // namespace Ruvadi::Avatar
