#pragma once
// The blit programs of the two cinematic shaders, which the engine registers in every runtime's BlitPrograms:
//
// - "Custom/Sprites/CinematicRectShader" draws a picture through a panel: a shaped region of the target (a
//   rectangle, a parallelogram or a trapezoid, cut by the curtain and shifted by the texture offsets) inside which
//   the picture shows, with a border of "_BorderSize" target pixels drawn inside the panel in "_BorderColor";
//   outside the panel the target gets "_ClearColor" at alpha 0 (the camera's background, and nothing where the
//   picture is composited over another);
// - "Custom/Sprites/BlendMaskShader" blends "_RenderTextureA" and "_RenderTextureB" through the red channel of
//   "_MaskTex" when "_IsBlend" is 1, else lays B over A by B's alpha.
//
// CinematicPanel is the panel's geometry, shared by the program and by callers that need to know where the panel
// lies (docs/Rendering.md, "Cinematic panels"). Main thread only.
//
//     const CinematicPanel panel = CinematicPanel::Of(maskMaterial);
//     const Rect box = panel.Bounds();   // texture coordinates of the target, (0, 0) bottom left

#include "engine/Rect.h"

#include <string_view>

namespace Ruvadi::Engine
{

class Material;
struct BlitContext;

struct CinematicShaders
{
    static constexpr std::string_view kRect = "Custom/Sprites/CinematicRectShader";
    static constexpr std::string_view kBlendMask = "Custom/Sprites/BlendMaskShader";

    // The variables of the panel shader.
    static constexpr std::string_view kMaskTex = "_MaskTex";
    static constexpr std::string_view kBorderColor = "_BorderColor";
    static constexpr std::string_view kPixelSnap = "PixelSnap";
    static constexpr std::string_view kBorderSize = "_BorderSize";
    static constexpr std::string_view kStartX = "_StartX";
    static constexpr std::string_view kStartYTop = "_StartYTop";
    static constexpr std::string_view kStartYBottom = "_StartYBottom";
    static constexpr std::string_view kStartYTopAngle = "_StartYTopAngle";
    static constexpr std::string_view kStartYBottomAngle = "_StartYBottomAngle";
    static constexpr std::string_view kUVX = "_UVX";
    static constexpr std::string_view kUVY = "_UVY";
    static constexpr std::string_view kSimpleRect = "_SimpleRect";
    static constexpr std::string_view kPerspectiveRectL = "_PerspectiveRectL";
    static constexpr std::string_view kPerspectiveRectR = "_PerspectiveRectR";
    static constexpr std::string_view kSkewRectL = "_SkewRectL";
    static constexpr std::string_view kSkewRectR = "_SkewRectR";
    // Ours: what the target shows outside the panel.
    static constexpr std::string_view kClearColor = "_ClearColor";

    // The variables of the blend shader.
    static constexpr std::string_view kRenderTextureA = "_RenderTextureA";
    static constexpr std::string_view kRenderTextureB = "_RenderTextureB";
    static constexpr std::string_view kIsBlend = "_IsBlend";

    // The programs registered under kRect and kBlendMask.
    static void PanelProgram(const BlitContext& context);
    static void BlendProgram(const BlitContext& context);
};

// Where a panel lies, in texture coordinates of the target (u to the right, v up, 0 to 1 across the target). The
// panel spans u' = u - "_UVX" from 0 to "_StartX" and v' = v - "_UVY" from its bottom edge to its top edge. The top
// edge lies "_StartYTop" below the top, the bottom edge "_StartYBottom" above the bottom. A slanted shape moves its
// edges by (angle - 0.5) of the target's height across the panel, from nothing at its anchored side to the whole at
// the other (the left side for the ...Right shapes, the right side for the ...Left ones): the top edge moves down by
// "_StartYTopAngle" - 0.5; the bottom edge moves down too for a skew (a parallelogram) and up for a perspective (a
// trapezoid). With no shape switch on, or the angles at 0.5, the panel is a rectangle. Values that are not finite
// read as their neutral ones.
class CinematicPanel
{
public:
    enum class Shape
    {
        Rectangle,
        SkewLeft,
        SkewRight,
        PerspectiveLeft,
        PerspectiveRight,
    };

    [[nodiscard]] static CinematicPanel Of(const Material& material);

    // The panel's top and bottom edges at u' (panel coordinates).
    [[nodiscard]] float Top(float u) const;
    [[nodiscard]] float Bottom(float u) const;
    // Whether a point of the target lies inside the panel, and how far inside in target pixels (the distance to the
    // nearest edge, square to it); negative outside.
    [[nodiscard]] float Inside(float u, float v, int width, int height) const;
    // The smallest rectangle of target coordinates around the panel, cut to the target (x, y bottom left, width,
    // height); empty when the panel lies off the target.
    [[nodiscard]] Engine::Rect Bounds() const;

    Shape Form = Shape::Rectangle;
    float Curtain = 1.0f;
    float StartTop = 0.0f;
    float StartBottom = 0.0f;
    float TopSlant = 0.0f;    // angle - 0.5
    float BottomSlant = 0.0f; // angle - 0.5
    float OffsetU = 0.0f;
    float OffsetV = 0.0f;

private:
    // 0 at the anchored side, 1 at the other.
    [[nodiscard]] float Across(float u) const;
};

} // namespace Ruvadi::Engine
