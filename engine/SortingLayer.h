#pragma once
// The project's sorting layers, back to front: renderers on a later layer draw over those on an earlier one, and
// within a layer a higher sorting order draws over a lower. A layer's id is its place in the list; a name that is no
// layer reads as "Default" (id 0), as content that names a removed layer would. Pure functions; any thread.
//
//     renderer.SortingLayerID = SortingLayer::NameToID("MapLabelsNear");

#include <array>
#include <cstdint>
#include <string_view>

namespace Ruvadi::Engine
{

class SortingLayer
{
public:
    static constexpr std::array<std::string_view, 6> kNames{"Default",   "Map",           "MapEntities",
                                                            "MapLabels", "MapLabelsNear", "UI"};

    [[nodiscard]] static constexpr std::int32_t NameToID(std::string_view name)
    {
        for (std::size_t id = 0; id < kNames.size(); ++id)
            if (kNames[id] == name)
                return static_cast<std::int32_t>(id);
        return 0;
    }
    // Empty for an id that is no layer.
    [[nodiscard]] static constexpr std::string_view IDToName(std::int32_t id)
    {
        return id >= 0 && static_cast<std::size_t>(id) < kNames.size() ? kNames[static_cast<std::size_t>(id)]
                                                                       : std::string_view();
    }
};

} // namespace Ruvadi::Engine
