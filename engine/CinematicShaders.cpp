/*
 * Computes two blit effects pixel by pixel on the CPU: a shaped panel cut out of a picture, and a
 * mix of two pictures. For the panel, the material's properties are read once into a
 * CinematicPanel, which then gives each pixel its distance to the nearest edge. That one number
 * decides between outside, border and picture. The panel works in target fractions, with v upward
 * and its offset removed before the edges are evaluated. The blend needs no geometry and weighs
 * its two pictures by a mask or by the second picture's alpha.
 */
#include "engine/CinematicShaders.h"

#include "engine/Blit.h"
#include "engine/BlitPixels.h"
#include "engine/Material.h"
#include "engine/RenderTexture.h"
#include "engine/Texture2D.h"

#include <algorithm>
#include <cmath>

namespace Ruvadi::Engine
{

namespace
{

using namespace BlitPixels;

// Replaces NaN and infinities, which would otherwise spread through all the edge arithmetic.
float Finite(float value, float neutral)
{
    return std::isfinite(value) ? value : neutral;
}

bool On(const Material& material, std::string_view property)
{
    return material.GetFloat(property) > 0.5f;
}

// Does not clamp t, so callers pass it through Clamp01 first.
Color Mix(Color a, Color b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// A texture property that may hold a texture or a render texture.
PixelSource Picture(const Material& material, std::string_view property)
{
    // A render texture wins when the property holds both kinds; with neither, the source is empty,
    // which callers can test with Empty().
    const std::int32_t id = Shader::PropertyToID(property);
    if (const auto target = material.GetRenderTexture(id))
        return PixelSource::Of(*target);
    if (const auto texture = material.GetTexture(id))
        return PixelSource::Of(*texture);
    return {};
}

} // namespace

CinematicPanel CinematicPanel::Of(const Material& material)
{
    CinematicPanel panel;
    // The first switch on names the shape; the simple rectangle is also what no switch gives.
    if (On(material, CinematicShaders::kSkewRectL))
        panel.Form = Shape::SkewLeft;
    else if (On(material, CinematicShaders::kSkewRectR))
        panel.Form = Shape::SkewRight;
    else if (On(material, CinematicShaders::kPerspectiveRectL))
        panel.Form = Shape::PerspectiveLeft;
    else if (On(material, CinematicShaders::kPerspectiveRectR))
        panel.Form = Shape::PerspectiveRight;
    // A property that is absent or not finite gives its neutral value; with all of them neutral
    // the panel covers the whole target.
    const auto read = [&material](std::string_view property, float neutral)
    {
        return material.HasProperty(property) ? Finite(material.GetFloat(property), neutral) : neutral;
    };
    panel.Curtain = read(CinematicShaders::kStartX, 1.0f);
    panel.StartTop = read(CinematicShaders::kStartYTop, 0.0f);
    panel.StartBottom = read(CinematicShaders::kStartYBottom, 0.0f);
    // Slants are stored around 0.5, which means level: 0.7 reads as a slant of 0.2, and 0.3 as
    // -0.2.
    panel.TopSlant = read(CinematicShaders::kStartYTopAngle, 0.5f) - 0.5f;
    panel.BottomSlant = read(CinematicShaders::kStartYBottomAngle, 0.5f) - 0.5f;
    panel.OffsetU = read(CinematicShaders::kUVX, 0.0f);
    panel.OffsetV = read(CinematicShaders::kUVY, 0.0f);
    return panel;
}

// Weight of the slant at u: 0 at the level end, 1 at the fully slanted end, which is the left side
// for the left shapes. With Curtain 0.5 and u 0.125, s is 0.25, so a left shape gives 0.75.
float CinematicPanel::Across(float u) const
{
    // Avoids dividing by zero when the curtain is closed.
    const float span = Curtain > 0.0f ? Curtain : 1.0f;
    const float s = std::clamp(u / span, 0.0f, 1.0f);
    return Form == Shape::SkewLeft || Form == Shape::PerspectiveLeft ? 1.0f - s : s;
}

float CinematicPanel::Top(float u) const
{
    const float top = 1.0f - StartTop;
    return Form == Shape::Rectangle ? top : top - TopSlant * Across(u);
}

float CinematicPanel::Bottom(float u) const
{
    // A skew moves the bottom the same way as the top, a perspective the opposite way. With both
    // slants 0.2 and no start offsets, the slanted end runs from -0.2 to 0.8 for a skew (height
    // kept) and from 0.2 to 0.8 for a perspective (height 0.6).
    switch (Form)
    {
    case Shape::SkewLeft:
    case Shape::SkewRight:
        return StartBottom - BottomSlant * Across(u);
    case Shape::PerspectiveLeft:
    case Shape::PerspectiveRight:
        return StartBottom + BottomSlant * Across(u);
    case Shape::Rectangle:
        break;
    }
    return StartBottom;
}

// Signed distance in pixels to the nearest edge: positive inside the panel, negative outside.
float CinematicPanel::Inside(float u, float v, int width, int height) const
{
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const float pu = u - OffsetU;
    const float pv = v - OffsetV;
    // Distances in target pixels; a slanted edge's is square to it.
    const float span = Curtain > 0.0f ? Curtain : 1.0f;
    const auto square = [w, h, span](float slantOverPanel, float vertical)
    {
        // On a square target with span 1, a slant of 0.75 gives a slope of 0.75 and a divisor of
        // 1.25, so 10 pixels measured vertically are 8 square to the edge. This keeps a border
        // equally thick along slanted edges.
        const float slope = slantOverPanel / span * h / w; // pixels of height per pixel of width
        return vertical / std::sqrt(1.0f + slope * slope);
    };
    const bool slanted = Form != Shape::Rectangle;
    const float topSlope = slanted ? TopSlant : 0.0f;
    const bool skew = Form == Shape::SkewLeft || Form == Shape::SkewRight;
    const float bottomSlope = slanted ? BottomSlant : 0.0f;
    const float left = pu * w;
    const float right = (Curtain - pu) * w;
    const float top = square(topSlope, (Top(pu) - pv) * h);
    const float bottom = square(skew ? bottomSlope : -bottomSlope, (pv - Bottom(pu)) * h);
    return std::min({left, right, top, bottom});
}

// Box around the panel in target fractions, cut to 0..1; empty when nothing of it is on the
// target.
Engine::Rect CinematicPanel::Bounds() const
{
    const float u0 = std::max(0.0f, OffsetU);
    const float u1 = std::min(1.0f, OffsetU + std::max(0.0f, Curtain));
    // Edges are straight across the panel: their ends bound them.
    const float v1 = std::min(1.0f, std::max(Top(0.0f), Top(Curtain)) + OffsetV);
    const float v0 = std::max(0.0f, std::min(Bottom(0.0f), Bottom(Curtain)) + OffsetV);
    // Written as negated comparisons so that NaN also ends as an empty rectangle.
    if (!(u1 > u0) || !(v1 > v0))
        return {};
    return {u0, v0, u1 - u0, v1 - v0};
}

void CinematicShaders::PanelProgram(const BlitContext& context)
{
    const Material& look = context.Look;
    const CinematicPanel panel = CinematicPanel::Of(look);
    const float border = Finite(look.GetFloat(kBorderSize), 0.0f);
    const Color borderColour = look.HasProperty(kBorderColor) ? look.GetColor(kBorderColor) : Color::White();
    const Color clear = look.GetColor(kClearColor);
    // Keeps the clear colour's RGB but has zero alpha, so mask edges fade towards that colour.
    const Color outside{clear.r, clear.g, clear.b, 0.0f};
    const PixelSource mask = Picture(look, kMaskTex);
    const PixelSource picture = context.Source;
    const int width = context.Target.Width();
    const int height = context.Target.Height();
    FillTarget(context.Target,
               [&](Vector2 uv)
               {
                   const float inside = panel.Inside(uv.x, uv.y, width, height);
                   // Also sends a NaN distance outside.
                   if (!(inside >= 0.0f))
                       return ToBytes(outside);
                   // The picture moves with the panel's offset but is not scaled to the curtain,
                   // so a wider curtain reveals more of it.
                   const Vector2 at{uv.x - panel.OffsetU, uv.y - panel.OffsetV};
                   Color colour = picture.Sample(at, Color::Black());
                   colour.a = 1.0f;
                   // The border lies within the panel and is measured in target pixels; a width of
                   // 0 draws none, since inside is at least 0 here.
                   if (inside < border)
                       colour = Mix(colour, Color{borderColour.r, borderColour.g, borderColour.b, 1.0f},
                                    Clamp01(borderColour.a));
                   // A mask image cuts the panel by its alpha.
                   if (!mask.Empty())
                       colour = Mix(outside, colour, Clamp01(mask.Sample(at, Color::White()).a));
                   return ToBytes(colour);
               });
}

void CinematicShaders::BlendProgram(const BlitContext& context)
{
    const Material& look = context.Look;
    const PixelSource a = Picture(look, kRenderTextureA);
    const PixelSource b = Picture(look, kRenderTextureB);
    const PixelSource mask = Picture(look, kMaskTex);
    const bool blend = On(look, kIsBlend);
    FillTarget(context.Target,
               [&](Vector2 uv)
               {
                   const Color under = a.Sample(uv, Color::Black());
                   const Color over = b.Sample(uv, Color{0.0f, 0.0f, 0.0f, 0.0f});
                   Color colour;
                   // With the switch on, the mask's red channel is the share of B: 0.25 gives a
                   // quarter of B over three quarters of A. Otherwise B is laid over A by its own
                   // alpha.
                   if (blend)
                       colour = Mix(under, over, Clamp01(mask.Sample(uv, Color::Black()).r));
                   else
                       colour = Mix(under, over, Clamp01(over.a));
                   // The result is opaque whatever alpha the two pictures carried.
                   colour.a = 1.0f;
                   return ToBytes(colour);
               });
}

} // namespace Ruvadi::Engine
