/*
 * Compares the layer flags of two records, giving up at once when their regions differ.
 */
#include "avatar/RegionData.h"

#include <algorithm>

namespace Ruvadi::Avatar
{

bool RegionData::Overlaps(const RegionData& otherRegion) const
{
    if (Region != otherRegion.Region)
        return false;
    const auto& mine = Layers.OccupiedLayers;
    const auto& theirs = otherRegion.Layers.OccupiedLayers;
    const std::size_t shared = std::min(mine.size(), theirs.size());
    for (std::size_t i = 0; i < shared; ++i)
        if (mine[i] && theirs[i])
            return true;
    return false;
}

bool RegionData::Occludes(const RegionData& otherRegion) const
{
    if (Region != otherRegion.Region)
        return false;
    // The top layer itself is excluded: with layers 0 and 2 occupied, top is 2 and only the
    // other's layers 0 and 1 count. A record whose highest layer is 0 therefore occludes nothing.
    const auto top = static_cast<std::size_t>(MaxLayer());
    const auto& theirs = otherRegion.Layers.OccupiedLayers;
    for (std::size_t i = 0; i < top && i < theirs.size(); ++i)
        if (theirs[i])
            return true;
    return false;
}

std::int32_t RegionData::MaxLayer() const
{
    const auto& layers = Layers.OccupiedLayers;
    for (std::size_t i = layers.size(); i > 0; --i)
        if (layers[i - 1])
            return static_cast<std::int32_t>(i - 1);
    return 0;
}

} // namespace Ruvadi::Avatar
