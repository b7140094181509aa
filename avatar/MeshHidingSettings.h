#pragma once
// An authoring aid referenced by the avatar settings: a colour for every body region, to paint region masks by.
// Nothing at run time reads it. Main thread only.

#include "avatar/BodyRegion.h"
#include "engine/Color.h"
#include "engine/DataAsset.h"

#include <string>
#include <vector>

namespace Ruvadi::Avatar
{

struct BodyRegionColor
{
    BodyRegionColor(BodyRegion region, Engine::Color color) : Region(region), Color(color), RegionName(ToString(region))
    {
    }
    BodyRegion Region;
    Engine::Color Color;
    std::string RegionName;
};

class MeshHidingSettings final : public Engine::DataAsset
{
public:
    explicit MeshHidingSettings(std::string name) : Engine::DataAsset(std::move(name)) {}

    // A new list with one colour per region in ascending order: the region at position i of the 23 gets
    // (0, (i + 1) / 23, 0, 1).
    void Initialize();

    std::vector<BodyRegionColor> BodyRegionColors;
};

} // namespace Ruvadi::Avatar
