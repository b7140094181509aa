/*
 * Turns a vertex colour into four weights and mixes a palette material's four colours with them.
 */
#include "engine/MapPalette.h"

#include "engine/Material.h"

#include <algorithm>
#include <cmath>

namespace Ruvadi::Engine
{
namespace
{

float Weight(float channel)
{
    // Infinity counts as 0 too, not as 1; clamp alone would let a NaN through into the mix.
    return std::isfinite(channel) ? std::clamp(channel, 0.0f, 1.0f) : 0.0f;
}

} // namespace

bool MapPalette::IsPaletteMaterial(const Material& material)
{
    const Shader* shader = material.GetShader();
    return shader != nullptr && shader->Name() == kShaderName;
}

Color MapPalette::Resolve(const Material& material, Color vertexColor)
{
    return Resolve(ChannelsOf(material), vertexColor);
}

MapPalette::Channels MapPalette::ChannelsOf(const Material& material)
{
    return {material.GetColor(kRed), material.GetColor(kGreen), material.GetColor(kBlue), material.GetColor(kBlack)};
}

Color MapPalette::Resolve(const Channels& colors, Color vertexColor)
{
    float red = Weight(vertexColor.r);
    float green = Weight(vertexColor.g);
    float blue = Weight(vertexColor.b);
    // Black fills the gap to 1: (0.5, 0.25, 0) gives black 0.25 and needs no scaling. White leaves
    // black 0 and sums to 3, so each of the other three becomes 1/3.
    float black = std::max(0.0f, 1.0f - red - green - blue);
    if (const float sum = red + green + blue + black; sum > 1.0f)
    {
        red /= sum;
        green /= sum;
        blue /= sum;
        black /= sum;
    }
    const Color& r = colors.Red;
    const Color& g = colors.Green;
    const Color& b = colors.Blue;
    const Color& k = colors.Black;
    const auto mix = [&](float Color::*channel)
    {
        return red * (r.*channel) + green * (g.*channel) + blue * (b.*channel) + black * (k.*channel);
    };
    // Only the alpha is multiplied by the vertex's own value; the vertex's red, green and blue act
    // purely as weights.
    return {mix(&Color::r), mix(&Color::g), mix(&Color::b), mix(&Color::a) * Weight(vertexColor.a)};
}

} // namespace Ruvadi::Engine
