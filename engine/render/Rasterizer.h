#pragma once
// The software rasteriser: triangles with vertex colours and texture coordinates into an RGBA8 surface.
// Deterministic: vertices are snapped to 1/256 pixel in fixed point, pixel centres sit at
// half-integers, and the top-left rule decides pixels on shared edges, so two triangles that share an edge cover
// each pixel once. Colours are 8-bit sRGB values blended as they are, source over destination with straight alpha.
// A draw touches only its surface's rows inside the scissor, so draws into rows apart may run on threads at once once
// the surface has its depth and those rows are settled (RenderSurface::ReadyDepth, SettleRowsNow).
//
//     RenderSurface surface(64, 64);
//     DrawState state;
//     state.Scissor = PixelRect{0, 0, 32, 64};
//     const RasterStats stats = Rasterizer::Draw(surface, vertices, indices, state);

#include "engine/Color.h"
#include "engine/render/RenderSurface.h"

#include <cstdint>
#include <optional>
#include <span>

namespace Ruvadi::Engine
{

// A vertex in target pixels (x right, y down from the top row), depth 0 (near) to 1 (far), a colour (0 to 1, straight
// alpha) and a texture coordinate (v up: (0, 0) is the texture's lower left).
struct RasterVertex
{
    float X = 0.0f;
    float Y = 0.0f;
    float Z = 0.0f;
    Color Colour{1.0f, 1.0f, 1.0f, 1.0f};
    float U = 0.0f;
    float V = 0.0f;
};

// Rows From to To - 1 of a target.
struct RowSpan
{
    int From = 0;
    int To = 0;
};

enum class CullMode
{
    None,
    // Drops triangles that wind clockwise as the viewer sees them (y up), the engine's back faces.
    Back,
};

struct DrawState
{
    TextureView Texture;                // plain white when empty
    std::optional<PixelRect> Scissor;   // none: the whole surface
    const CoverageMask* Mask = nullptr; // same size as the surface; multiplies the alpha
    Color Tint{1.0f, 1.0f, 1.0f, 1.0f}; // multiplies every vertex colour
    bool DepthTest = false;             // keep pixels nearer than the depth buffer
    bool DepthWrite = false;
    bool Blend = true;      // source over; off: the source replaces the destination
    float Grayscale = 0.0f; // 0 to 1: how far the source's colour moves to its luminance
    CullMode Cull = CullMode::None;
    // Drops triangles with a vertex nearer than depth 0 (in front of a camera's near plane); they are not clipped.
    bool DropNearPlane = false;
    // For one of the row bands of a picture drawn in bands at once: the band's rows (in order, apart), which with
    // the other bands' make up the scissor's rows exactly; the draw writes those alone. Each triangle is counted by
    // one band, the one whose rows hold its topmost corner (a corner above the scissor counting as on its first row,
    // one below as on its last); the first band also counts the triangles with a corner's row that is not a number
    // and the indices past the vertices. A band passes over the triangles it does not count that reach none of its
    // rows without checking them. Each band counts the pixels it writes.
    struct BandRows
    {
        std::span<const RowSpan> Rows;
        bool First = false;
    };
    std::optional<BandRows> Band;
    // Textured spans pixel by pixel rather than a texel row at a time (or, for an alpha texture, a sample at a time
    // through the general sampler): the same bytes, slower; the reference that the faster spans are held to.
    bool PixelByPixel = false;
    // Fog: how much of each vertex's colour shows (1 all, 0 only the fog colour), one value a vertex, interpolated
    // like the colours and applied after the texture. Empty, or not one value a vertex: no fog.
    std::span<const float> Fog;
    Color FogColour{0.5f, 0.5f, 0.5f, 1.0f};
    // Each vertex's distance along a perspective view, one value a vertex: the fog is then interpolated with
    // perspective (as the view sees depth), not along the screen. Empty, or not one positive value a vertex of a
    // triangle: along the screen.
    std::span<const float> FogDepth;
};

// What a draw did; the skipped triangles are the caller's to report.
struct RasterStats
{
    int Triangles = 0;       // rasterised
    int NonFinite = 0;       // skipped: a position, depth or texture coordinate not finite
    int BadIndex = 0;        // skipped: an index at or past the vertex count
    int Culled = 0;          // back faces dropped
    int BehindNear = 0;      // dropped: a vertex nearer than the near plane
    std::int64_t Pixels = 0; // pixels written

    RasterStats& operator+=(const RasterStats& other);
};

class Rasterizer
{
public:
    // Coordinates beyond this many pixels from the origin are clamped before the fixed-point conversion.
    static constexpr float kCoordinateLimit = 32768.0f;

    // Triangles as index triples into vertices (a trailing partial triple is ignored).
    [[nodiscard]] static RasterStats Draw(RenderSurface& surface, std::span<const RasterVertex> vertices,
                                          std::span<const std::uint32_t> indices, const DrawState& state);
    [[nodiscard]] static RasterStats Draw(RenderSurface& surface, std::span<const RasterVertex> vertices,
                                          std::span<const int> indices, const DrawState& state);
    // Writes 255 into the mask where the triangles cover it (inside the scissor), the shape of a graphic mask.
    [[nodiscard]] static RasterStats Cover(CoverageMask& mask, std::span<const RasterVertex> vertices,
                                           std::span<const int> indices, std::optional<PixelRect> scissor);
    // A sample of the texture at (u, v), in 0 to 1 per channel.
    [[nodiscard]] static Color Sample(const TextureView& texture, float u, float v);
};

} // namespace Ruvadi::Engine
