#pragma once
// Where on the body a part sits: a body region, the layers of that region it occupies (a higher index lies further
// out), whether the base body's region stays visible under it and which side it covers. Two records overlap when
// they name the same region and share an occupied layer; the side plays no part there. Plain value set in content.
//
//     RegionData vest{BodyRegion::Torso, {{true, true}}, false, RegionData::Side::Both};
//     if (vest.Overlaps(coat)) ...

#include <cstdint>
#include <vector>

namespace Ruvadi::Avatar
{

enum class BodyRegion : std::int32_t; // avatar/BodyRegion.h

struct RegionData
{
    enum class Side : std::int32_t
    {
        Both = 0,
        Left = 1,
        Right = 2,
    };

    struct Layers
    {
        // Entry i true: the part occupies layer i of the region.
        std::vector<bool> OccupiedLayers;
    };

    BodyRegion Region{}; // None
    Layers Layers;
    bool DefaultRegionEnabled = false;
    Side PartSide = Side::Both;

    // Same region and some layer occupied in both (indices past the shorter list never match).
    [[nodiscard]] bool Overlaps(const RegionData& otherRegion) const;
    // Same region and the other occupies a layer strictly below this one's highest occupied layer.
    [[nodiscard]] bool Occludes(const RegionData& otherRegion) const;
    // The highest occupied layer index; 0 when none is occupied.
    [[nodiscard]] std::int32_t MaxLayer() const;
};

} // namespace Ruvadi::Avatar
