#pragma once
// The palette look of the map's meshes: a material of the shader "RUVADI/MapPalette" holds four named colours, and
// a mesh drawn with it shows at each vertex the colour named for that vertex colour's channel (red, green, blue,
// black), so the parts of one tile mesh (a road's surface, outline and sidewalk) get their looks from one material
// in one draw. Pure values; any thread.
//
//     auto material = std::make_shared<Material>(Shader::Find(runtime, MapPalette::kShaderName));
//     material->SetColor(MapPalette::kRed, surface);   // what red vertices show

#include "engine/Color.h"

#include <string_view>

namespace Ruvadi::Engine
{

class Material;

class MapPalette
{
public:
    static constexpr std::string_view kShaderName = "RUVADI/MapPalette";
    // The material's colour properties, one per vertex colour channel; an unset one reads as white.
    static constexpr std::string_view kRed = "_PaletteRed";
    static constexpr std::string_view kGreen = "_PaletteGreen";
    static constexpr std::string_view kBlue = "_PaletteBlue";
    static constexpr std::string_view kBlack = "_PaletteBlack";

    // A material of the palette shader (found by its path), whatever else it holds.
    [[nodiscard]] static bool IsPaletteMaterial(const Material& material);

    // The colour a vertex of that colour shows: pure red, green, blue and black give the material's four colours
    // exactly. Other colours mix them by their channels as weights (each clamped to 0..1, a value that is not a
    // number counting 0), black weighing what the three leave short of 1, all four scaled down to a sum of 1 when
    // they exceed it (white is the mean of the red, green and blue colours). Linear in the vertex colour, so a
    // triangle between two parts blends as the device's per-pixel lookup would. The alpha is the mixed colours'
    // alpha times the vertex's.
    [[nodiscard]] static Color Resolve(const Material& material, Color vertexColor);

    // The material's four colours, read once for the many vertices of a mesh: Resolve(ChannelsOf(m), c) is
    // Resolve(m, c) to the bit.
    struct Channels
    {
        Color Red;
        Color Green;
        Color Blue;
        Color Black;
    };
    [[nodiscard]] static Channels ChannelsOf(const Material& material);
    [[nodiscard]] static Color Resolve(const Channels& colors, Color vertexColor);
};

} // namespace Ruvadi::Engine
