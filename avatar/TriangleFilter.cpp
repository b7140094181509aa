#include "avatar/TriangleFilter.h"

namespace Ruvadi::Avatar
{

std::vector<std::vector<std::uint32_t>> FilterTrianglesBySubMesh(std::span<const std::uint32_t> indices,
                                                                 std::span<const std::size_t> subMeshStarts,
                                                                 const BitArray* hidden)
{
    std::vector<std::vector<std::uint32_t>> kept(subMeshStarts.size());
    if (kept.empty())
        return kept;
    std::size_t subMesh = 0;
    const std::size_t triangles = indices.size() / 3;
    for (std::size_t t = 0; t < triangles; ++t)
    {
        const std::size_t position = t * 3;
        while (subMesh + 1 < subMeshStarts.size() && subMeshStarts[subMesh + 1] <= position)
            ++subMesh;
        if (position < subMeshStarts.front() || (hidden != nullptr && hidden->Get(t)))
            continue;
        auto& list = kept[subMesh];
        list.insert(list.end(), indices.begin() + static_cast<std::ptrdiff_t>(position),
                    indices.begin() + static_cast<std::ptrdiff_t>(position + 3));
    }
    return kept;
}

} // namespace Ruvadi::Avatar
