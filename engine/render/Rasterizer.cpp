#include "engine/render/Rasterizer.h"

#include "engine/render/ColorMath.h"

#include <algorithm>
#include <cmath>

namespace Ruvadi::Engine
{
namespace
{

constexpr std::int64_t kSubPixels = 256; // fixed point: 1/256 pixel
constexpr std::int64_t kHalf = kSubPixels / 2;

struct FixedPoint
{
    std::int64_t X = 0;
    std::int64_t Y = 0;
};

std::int64_t Snap(float value)
{
    const float clamped = std::clamp(value, -Rasterizer::kCoordinateLimit, Rasterizer::kCoordinateLimit);
    return static_cast<std::int64_t>(std::nearbyint(clamped * static_cast<float>(kSubPixels)));
}

// Floor division for fixed-point values that may be negative.
std::int64_t FloorDiv(std::int64_t value, std::int64_t divisor)
{
    std::int64_t quotient = value / divisor;
    if ((value % divisor != 0) && ((value < 0) != (divisor < 0)))
        --quotient;
    return quotient;
}

std::int64_t Edge(FixedPoint a, FixedPoint b, FixedPoint p)
{
    return (p.X - a.X) * (b.Y - a.Y) - (p.Y - a.Y) * (b.X - a.X);
}

// A pixel centre exactly on a top or left edge belongs to the triangle; on any other edge it does not.
bool IsTopLeft(FixedPoint from, FixedPoint to)
{
    const std::int64_t dy = to.Y - from.Y;
    return dy > 0 || (dy == 0 && to.X - from.X < 0);
}

bool Finite(const RasterVertex& v)
{
    return std::isfinite(v.X) && std::isfinite(v.Y) && std::isfinite(v.Z) && std::isfinite(v.U) && std::isfinite(v.V);
}

using ColorMath::kByte;
using ColorMath::ToByte;

// Barycentric weights of the three corners at one pixel.
struct Weights
{
    float A;
    float B;
    float C;
};

enum class Walked
{
    Drawn,
    Culled,
    Empty,
};

// Visits every pixel centre inside the triangle and inside the clip with its weights. Triangles that wind
// counter-clockwise as the viewer sees them are back faces.
template <typename Visit>
Walked WalkTriangle(const PixelRect& clip, const RasterVertex& v0, const RasterVertex& v1, const RasterVertex& v2,
                    CullMode cull, Visit&& visit)
{
    FixedPoint p[3] = {{Snap(v0.X), Snap(v0.Y)}, {Snap(v1.X), Snap(v1.Y)}, {Snap(v2.X), Snap(v2.Y)}};
    int order[3] = {0, 1, 2};
    std::int64_t area = Edge(p[0], p[1], p[2]);
    if (area == 0)
        return Walked::Empty;
    if (area > 0 && cull == CullMode::Back)
        return Walked::Culled;
    if (area < 0)
    {
        std::swap(p[1], p[2]);
        std::swap(order[1], order[2]);
        area = -area;
    }
    const FixedPoint a = p[0];
    const FixedPoint b = p[1];
    const FixedPoint c = p[2];

    const std::int64_t minX = std::min({a.X, b.X, c.X});
    const std::int64_t maxX = std::max({a.X, b.X, c.X});
    const std::int64_t minY = std::min({a.Y, b.Y, c.Y});
    const std::int64_t maxY = std::max({a.Y, b.Y, c.Y});
    // Pixel x has its centre at x * 256 + 128: the first centre at or right of minX, the last at or left of maxX.
    const auto x0 =
        static_cast<int>(std::max<std::int64_t>(clip.X0, FloorDiv(minX - kHalf + kSubPixels - 1, kSubPixels)));
    const auto x1 = static_cast<int>(std::min<std::int64_t>(clip.X1 - 1, FloorDiv(maxX - kHalf, kSubPixels)));
    const auto y0 =
        static_cast<int>(std::max<std::int64_t>(clip.Y0, FloorDiv(minY - kHalf + kSubPixels - 1, kSubPixels)));
    const auto y1 = static_cast<int>(std::min<std::int64_t>(clip.Y1 - 1, FloorDiv(maxY - kHalf, kSubPixels)));
    if (x0 > x1 || y0 > y1)
        return Walked::Drawn;

    // Edge values: e0 is opposite a (edge b -> c), e1 opposite b (c -> a), e2 opposite c (a -> b).
    const std::int64_t bias0 = IsTopLeft(b, c) ? 0 : -1;
    const std::int64_t bias1 = IsTopLeft(c, a) ? 0 : -1;
    const std::int64_t bias2 = IsTopLeft(a, b) ? 0 : -1;
    const FixedPoint start{static_cast<std::int64_t>(x0) * kSubPixels + kHalf,
                           static_cast<std::int64_t>(y0) * kSubPixels + kHalf};
    std::int64_t row0 = Edge(b, c, start);
    std::int64_t row1 = Edge(c, a, start);
    std::int64_t row2 = Edge(a, b, start);
    const std::int64_t stepX0 = kSubPixels * (c.Y - b.Y);
    const std::int64_t stepX1 = kSubPixels * (a.Y - c.Y);
    const std::int64_t stepX2 = kSubPixels * (b.Y - a.Y);
    const std::int64_t stepY0 = -kSubPixels * (c.X - b.X);
    const std::int64_t stepY1 = -kSubPixels * (a.X - c.X);
    const std::int64_t stepY2 = -kSubPixels * (b.X - a.X);
    const double inverseArea = 1.0 / static_cast<double>(area);

    for (int y = y0; y <= y1; ++y)
    {
        std::int64_t e0 = row0;
        std::int64_t e1 = row1;
        std::int64_t e2 = row2;
        for (int x = x0; x <= x1; ++x)
        {
            if (e0 + bias0 >= 0 && e1 + bias1 >= 0 && e2 + bias2 >= 0)
            {
                float w[3];
                w[order[0]] = static_cast<float>(static_cast<double>(e0) * inverseArea);
                w[order[1]] = static_cast<float>(static_cast<double>(e1) * inverseArea);
                w[order[2]] = static_cast<float>(static_cast<double>(e2) * inverseArea);
                visit(x, y, Weights{w[0], w[1], w[2]});
            }
            e0 += stepX0;
            e1 += stepX1;
            e2 += stepX2;
        }
        row0 += stepY0;
        row1 += stepY1;
        row2 += stepY2;
    }
    return Walked::Drawn;
}

Color Texel(const TextureView& texture, int x, int row)
{
    const std::size_t at =
        static_cast<std::size_t>(row) * static_cast<std::size_t>(texture.Width) + static_cast<std::size_t>(x);
    if (texture.Alpha != nullptr)
        return {1.0f, 1.0f, 1.0f, static_cast<float>(texture.Alpha[at]) * kByte};
    return ColorMath::FromBytes(texture.Rgba[at]);
}

template <typename Index>
RasterStats DrawIndexed(RenderSurface& surface, std::span<const RasterVertex> vertices, std::span<const Index> indices,
                        const DrawState& state)
{
    RasterStats stats;
    if (!surface.Valid())
        return stats;
    const PixelRect clip = state.Scissor ? state.Scissor->Intersect(surface.Bounds()) : surface.Bounds();
    if (clip.Empty())
        return stats;
    const bool useMask =
        state.Mask != nullptr && state.Mask->Width() == surface.Width() && state.Mask->Height() == surface.Height();
    const bool depth = (state.DepthTest || state.DepthWrite);
    if (depth && !surface.HasDepth())
        surface.ClearDepth();
    const bool white = state.Texture.IsWhite();

    for (std::size_t t = 0; t + 2 < indices.size(); t += 3)
    {
        const auto i0 = static_cast<std::uint64_t>(indices[t]);
        const auto i1 = static_cast<std::uint64_t>(indices[t + 1]);
        const auto i2 = static_cast<std::uint64_t>(indices[t + 2]);
        if (i0 >= vertices.size() || i1 >= vertices.size() || i2 >= vertices.size())
        {
            ++stats.BadIndex;
            continue;
        }
        const RasterVertex& v0 = vertices[i0];
        const RasterVertex& v1 = vertices[i1];
        const RasterVertex& v2 = vertices[i2];
        if (!Finite(v0) || !Finite(v1) || !Finite(v2))
        {
            ++stats.NonFinite;
            continue;
        }
        if (state.DropNearPlane && (v0.Z < 0.0f || v1.Z < 0.0f || v2.Z < 0.0f))
        {
            ++stats.BehindNear;
            continue;
        }
        const Color tint = state.Tint;
        const auto scaled = [tint](Color c)
        {
            return Color{c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
        };
        const Color c0 = scaled(v0.Colour);
        const Color c1 = scaled(v1.Colour);
        const Color c2 = scaled(v2.Colour);
        const bool flat = c0 == c1 && c1 == c2;
        const Walked walked = WalkTriangle(
            clip, v0, v1, v2, state.Cull,
            [&](int x, int y, Weights w)
            {
                if (depth)
                {
                    const float z = v0.Z * w.A + v1.Z * w.B + v2.Z * w.C;
                    float& stored = surface.DepthRow(y)[x];
                    if (state.DepthTest && !(z < stored))
                        return;
                    if (state.DepthWrite)
                        stored = z;
                }
                Color src = flat ? c0
                                 : Color{c0.r * w.A + c1.r * w.B + c2.r * w.C, c0.g * w.A + c1.g * w.B + c2.g * w.C,
                                         c0.b * w.A + c1.b * w.B + c2.b * w.C, c0.a * w.A + c1.a * w.B + c2.a * w.C};
                if (!white)
                {
                    const Color texel = Rasterizer::Sample(state.Texture, v0.U * w.A + v1.U * w.B + v2.U * w.C,
                                                           v0.V * w.A + v1.V * w.B + v2.V * w.C);
                    src = {src.r * texel.r, src.g * texel.g, src.b * texel.b, src.a * texel.a};
                }
                if (state.Grayscale > 0.0f)
                {
                    const float luminance = 0.299f * src.r + 0.587f * src.g + 0.114f * src.b;
                    const float k = std::min(state.Grayscale, 1.0f);
                    src = {src.r + (luminance - src.r) * k, src.g + (luminance - src.g) * k,
                           src.b + (luminance - src.b) * k, src.a};
                }
                if (useMask)
                    src.a *= static_cast<float>(state.Mask->At(x, y)) * kByte;
                Color32& dst = surface.Row(y)[x];
                ++stats.Pixels;
                const float sa = std::clamp(src.a, 0.0f, 1.0f);
                if (!state.Blend || sa >= 1.0f)
                {
                    dst = {ToByte(src.r), ToByte(src.g), ToByte(src.b), ToByte(sa)};
                    return;
                }
                if (sa <= 0.0f)
                    return;
                const float da = static_cast<float>(dst.a) * kByte;
                const float keep = da * (1.0f - sa);
                const float outA = sa + keep;
                const auto mix = [&](float s, std::uint8_t d)
                {
                    return ToByte((s * sa + static_cast<float>(d) * kByte * keep) / outA);
                };
                dst = {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), ToByte(outA)};
            });
        if (walked == Walked::Culled)
            ++stats.Culled;
        else
            ++stats.Triangles;
    }
    return stats;
}

} // namespace

RasterStats& RasterStats::operator+=(const RasterStats& other)
{
    Triangles += other.Triangles;
    NonFinite += other.NonFinite;
    BadIndex += other.BadIndex;
    Culled += other.Culled;
    BehindNear += other.BehindNear;
    Pixels += other.Pixels;
    return *this;
}

RasterStats Rasterizer::Draw(RenderSurface& surface, std::span<const RasterVertex> vertices,
                             std::span<const std::uint32_t> indices, const DrawState& state)
{
    return DrawIndexed(surface, vertices, indices, state);
}

RasterStats Rasterizer::Draw(RenderSurface& surface, std::span<const RasterVertex> vertices,
                             std::span<const int> indices, const DrawState& state)
{
    return DrawIndexed(surface, vertices, indices, state);
}

RasterStats Rasterizer::Cover(CoverageMask& mask, std::span<const RasterVertex> vertices, std::span<const int> indices,
                              std::optional<PixelRect> scissor)
{
    RasterStats stats;
    const PixelRect bounds{0, 0, mask.Width(), mask.Height()};
    const PixelRect clip = scissor ? scissor->Intersect(bounds) : bounds;
    if (clip.Empty())
        return stats;
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3)
    {
        const auto i0 = static_cast<std::uint64_t>(static_cast<std::uint32_t>(indices[t]));
        const auto i1 = static_cast<std::uint64_t>(static_cast<std::uint32_t>(indices[t + 1]));
        const auto i2 = static_cast<std::uint64_t>(static_cast<std::uint32_t>(indices[t + 2]));
        if (indices[t] < 0 || indices[t + 1] < 0 || indices[t + 2] < 0 || i0 >= vertices.size() ||
            i1 >= vertices.size() || i2 >= vertices.size())
        {
            ++stats.BadIndex;
            continue;
        }
        if (!Finite(vertices[i0]) || !Finite(vertices[i1]) || !Finite(vertices[i2]))
        {
            ++stats.NonFinite;
            continue;
        }
        (void)WalkTriangle(clip, vertices[i0], vertices[i1], vertices[i2], CullMode::None,
                           [&](int x, int y, Weights)
                           {
                               mask.Row(y)[x] = 255;
                               ++stats.Pixels;
                           });
        ++stats.Triangles;
    }
    return stats;
}

Color Rasterizer::Sample(const TextureView& texture, float u, float v)
{
    if (texture.IsWhite())
        return Color::White();
    if (texture.Width <= 0 || texture.Height <= 0 || (texture.Rgba == nullptr && texture.Alpha == nullptr))
        return Color::Clear();
    if (!std::isfinite(u) || !std::isfinite(v))
        return Color::Clear();
    const float w = static_cast<float>(texture.Width);
    const float h = static_cast<float>(texture.Height);
    // Texture coordinates have v up; texel rows run from the top.
    const float fx = std::clamp(u, 0.0f, 1.0f) * w;
    const float fy = (1.0f - std::clamp(v, 0.0f, 1.0f)) * h;
    if (texture.Point)
    {
        const int x = std::min(static_cast<int>(fx), texture.Width - 1);
        const int y = std::min(static_cast<int>(fy), texture.Height - 1);
        return Texel(texture, x, y);
    }
    const float sx = std::clamp(fx - 0.5f, 0.0f, w - 1.0f);
    const float sy = std::clamp(fy - 0.5f, 0.0f, h - 1.0f);
    const int x0 = static_cast<int>(sx);
    const int y0 = static_cast<int>(sy);
    const int x1 = std::min(x0 + 1, texture.Width - 1);
    const int y1 = std::min(y0 + 1, texture.Height - 1);
    const float tx = sx - static_cast<float>(x0);
    const float ty = sy - static_cast<float>(y0);
    const Color c[4] = {Texel(texture, x0, y0), Texel(texture, x1, y0), Texel(texture, x0, y1), Texel(texture, x1, y1)};
    const float weight[4] = {(1 - tx) * (1 - ty), tx * (1 - ty), (1 - tx) * ty, tx * ty};
    // Filtered with alpha as weight, so transparent texels lend no colour to the edge of what they surround.
    Color sum;
    for (int k = 0; k < 4; ++k)
    {
        const float wa = weight[k] * c[k].a;
        sum.r += c[k].r * wa;
        sum.g += c[k].g * wa;
        sum.b += c[k].b * wa;
        sum.a += wa;
    }
    if (sum.a <= 0.0f)
        return Color::Clear();
    return {sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a};
}

} // namespace Ruvadi::Engine
