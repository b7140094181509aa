#pragma once
// The comic filter's built-in colour table "LUT_Clips", which the AR camera's filter draws with: 32 slices of 32 x 32
// side by side (1024 x 32; red across a slice, green up it, blue from slice to slice), a grade that pushes colours a
// quarter further from their grey and warms them a little, as printed comics look. Made on each call; the caller
// keeps it. Main thread only.
//
//     filter.SetLutTexture(ComicLut::Clips());

#include <memory>
#include <string_view>

namespace Ruvadi::Engine
{
class Texture2D;
}

namespace Ruvadi::Map::AR
{

class ComicLut
{
public:
    static constexpr std::string_view kClipsName = "LUT_Clips";
    static constexpr int kSlices = 32;

    [[nodiscard]] static std::shared_ptr<const Engine::Texture2D> Clips();
};

} // namespace Ruvadi::Map::AR
