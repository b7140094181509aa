#include "engine/render/Rasterizer.h"

#include "engine/render/BilinearRows.h"
#include "engine/render/ColorMath.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
// Eight pixels a step on x86-64 processors that have 256-bit lanes, chosen when the program runs.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define RUVADI_RASTER_WIDE 1
#include <immintrin.h>
#endif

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
#if defined(__SSE2__)
    // Rounded by the current rounding mode, as nearbyint rounds, in one instruction rather than a library call (the
    // clamped value times 256 is well inside an int's range).
    return _mm_cvtss_si32(_mm_set_ss(clamped * static_cast<float>(kSubPixels)));
#else
    return static_cast<std::int64_t>(std::nearbyint(clamped * static_cast<float>(kSubPixels)));
#endif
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

// Barycentric weights of the three corners (in the order the triangle was given).
struct Weights
{
    double A;
    double B;
    double C;
};

// An attribute along a span: its value at the first pixel and its change per pixel.
struct Plane
{
    double First = 0.0;
    double Step = 0.0;
    [[nodiscard]] float At(double pixels) const { return static_cast<float>(First + Step * pixels); }
};

enum class Walked
{
    Drawn,
    Culled,
    Empty,
};

// Narrows [first, last] (pixel offsets along a row) to the offsets k where value + step * k >= 0.
// FloorDiv for a positive divisor, by a floating-point estimate made exact: an integer division is slow, and the
// spans need three a row. Values of the edge functions stay far inside double's exact integers; beyond them the
// integer division answers.
std::int64_t FloorDivPositive(std::int64_t value, std::int64_t divisor)
{
    constexpr std::int64_t kExact = std::int64_t{1} << 52;
    if (value <= -kExact || value >= kExact || divisor >= kExact)
        return FloorDiv(value, divisor);
    // Truncated, not floored: the steps below correct it either way. The estimate is mostly one off at most (a
    // negative quotient truncated up, a rounding across an integer), corrected first without a branch (whether it is
    // off follows the value's sign, which a branch predicts badly), then by the loops, which rarely turn.
    auto quotient = static_cast<std::int64_t>(static_cast<double>(value) / static_cast<double>(divisor));
    quotient -= static_cast<std::int64_t>(quotient * divisor > value);
    quotient += static_cast<std::int64_t>((quotient + 1) * divisor <= value);
    while (quotient * divisor > value)
        --quotient;
    while ((quotient + 1) * divisor <= value)
        ++quotient;
    return quotient;
}

// floor(value / divisor) for a positive divisor, and what is left over (0 to divisor - 1), kept as the value moves
// by the same step from row to row without another division.
struct SteppedQuotient
{
    std::int64_t Quotient = 0;
    std::int64_t Remainder = 0;
    std::int64_t Divisor = 1;
    std::int64_t StepQuotient = 0;
    std::int64_t StepRemainder = 0;

    void Begin(std::int64_t divisor, std::int64_t step)
    {
        Divisor = divisor;
        StepQuotient = FloorDivPositive(step, divisor);
        StepRemainder = step - StepQuotient * divisor;
    }
    void Start(std::int64_t value)
    {
        Quotient = FloorDivPositive(value, Divisor);
        Remainder = value - Quotient * Divisor;
    }
    // Without a branch: whether the remainder carries follows the edge's slope, which a branch predicts badly.
    void Step()
    {
        Remainder += StepRemainder;
        const auto carry = static_cast<std::int64_t>(Remainder >= Divisor);
        Quotient += StepQuotient + carry;
        Remainder -= Divisor & -carry;
    }
};

// Visits every row of pixel centres inside the triangle and inside the clip as one span (xBegin to xEnd, half
// open) with the weights at its first pixel and their change per pixel to the right. The spans come from the
// edge functions in exact integers, so the covered set is that of testing each pixel centre. Triangles that wind
// counter-clockwise as the viewer sees them are back faces.
// With a band's rows given (in order), only those are visited.
template <typename Span>
Walked WalkTriangle(const PixelRect& clip, const RasterVertex& v0, const RasterVertex& v1, const RasterVertex& v2,
                    CullMode cull, const std::span<const RowSpan>* band, Span&& span)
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

    // Edge values: e0 is opposite a (edge b -> c), e1 opposite b (c -> a), e2 opposite c (a -> b). A centre on an
    // edge that is not a top or left one is outside: its value must reach 1, not 0.
    const std::int64_t bias[3] = {IsTopLeft(b, c) ? 0 : -1, IsTopLeft(c, a) ? 0 : -1, IsTopLeft(a, b) ? 0 : -1};
    const FixedPoint start{static_cast<std::int64_t>(x0) * kSubPixels + kHalf,
                           static_cast<std::int64_t>(y0) * kSubPixels + kHalf};
    std::int64_t row[3] = {Edge(b, c, start), Edge(c, a, start), Edge(a, b, start)};
    const std::int64_t stepX[3] = {kSubPixels * (c.Y - b.Y), kSubPixels * (a.Y - c.Y), kSubPixels * (b.Y - a.Y)};
    const std::int64_t stepY[3] = {-kSubPixels * (c.X - b.X), -kSubPixels * (a.X - c.X), -kSubPixels * (b.X - a.X)};
    const double inverseArea = 1.0 / static_cast<double>(area);
    double step[3];
    for (int i = 0; i < 3; ++i)
        step[order[i]] = static_cast<double>(stepX[i]) * inverseArea;
    const Weights perPixel{step[0], step[1], step[2]};
    const bool turned = order[1] == 2;

    // Each edge's bound on a row's pixel offsets k, where value + stepX * k >= 0 (value the edge's value at the row's
    // first column, with its bias): from k = -floor(value / stepX) on for a positive step, up to
    // floor(value / -stepX) for a negative one. The quotients are carried from row to row in exact integers.
    SteppedQuotient bound[3];
    for (int i = 0; i < 3; ++i)
        if (stepX[i] != 0)
        {
            bound[i].Begin(stepX[i] > 0 ? stepX[i] : -stepX[i], stepY[i]);
            bound[i].Start(row[i] + bias[i]);
        }
    // One row's span, from the edge values at its first column.
    const auto walkRow = [&](int y, const std::int64_t* e)
    {
        std::int64_t first = 0;
        std::int64_t last = x1 - x0;
        for (int i = 0; i < 3; ++i)
        {
            if (stepX[i] > 0)
                first = std::max(first, -bound[i].Quotient);
            else if (stepX[i] < 0)
                last = std::min(last, bound[i].Quotient);
            else if (e[i] + bias[i] < 0)
                last = -1;
        }
        if (first <= last)
        {
            // The weights in the corners' given order (the second and third edges swapped for a triangle turned).
            const double w0 = static_cast<double>(e[0] + stepX[0] * first) * inverseArea;
            const double w1 = static_cast<double>(e[1] + stepX[1] * first) * inverseArea;
            const double w2 = static_cast<double>(e[2] + stepX[2] * first) * inverseArea;
            span(y, x0 + static_cast<int>(first), x0 + static_cast<int>(last) + 1,
                 turned ? Weights{w0, w2, w1} : Weights{w0, w1, w2}, perPixel);
        }
    };
    int y = y0;
    // The rows from y up to to - 1.
    const auto walkRows = [&](int to)
    {
        for (; y < to; ++y)
        {
            walkRow(y, row);
            for (int i = 0; i < 3; ++i)
            {
                row[i] += stepY[i];
                if (stepX[i] != 0)
                    bound[i].Step();
            }
        }
    };
    if (band == nullptr)
        walkRows(y1 + 1);
    else
        for (const RowSpan& rows : *band)
        {
            if (rows.To <= y)
                continue;
            if (rows.From > y1)
                break;
            if (rows.From > y)
            {
                // The rows of other bands are stepped over.
                for (int i = 0; i < 3; ++i)
                {
                    row[i] += stepY[i] * (rows.From - y);
                    if (stepX[i] != 0)
                        bound[i].Start(row[i] + bias[i]);
                }
                y = rows.From;
            }
            walkRows(std::min(rows.To, y1 + 1));
        }
    return Walked::Drawn;
}

inline Color Texel(const TextureView& texture, int x, int row)
{
    const std::size_t at =
        static_cast<std::size_t>(row) * static_cast<std::size_t>(texture.Width) + static_cast<std::size_t>(x);
    if (texture.Alpha != nullptr)
        return {1.0f, 1.0f, 1.0f, static_cast<float>(texture.Alpha[at]) * kByte};
    return ColorMath::FromBytes(texture.Rgba[at]);
}

Color Desaturate(Color src, float amount)
{
    const float luminance = 0.299f * src.r + 0.587f * src.g + 0.114f * src.b;
    const float k = std::min(amount, 1.0f);
    return {src.r + (luminance - src.r) * k, src.g + (luminance - src.g) * k, src.b + (luminance - src.b) * k, src.a};
}

// A fog value as drawn: 0 to 1, one that is not a number showing the colour alone.
inline float Visibility(float fog)
{
    return std::isfinite(fog) ? std::clamp(fog, 0.0f, 1.0f) : 1.0f;
}

// The colour seen through fog: visibility 1 shows it, 0 only the fog colour; the alpha is the colour's.
inline Color Fogged(Color c, Color fog, float visibility)
{
    return {fog.r + (c.r - fog.r) * visibility, fog.g + (c.g - fog.g) * visibility, fog.b + (c.b - fog.b) * visibility,
            c.a};
}

// Source over destination with straight alpha (or the source alone without blending), each channel rounded to the
// nearest byte.
// The blend of Put for a source alpha already clamped below one: nothing where it is zero or less.
inline void BlendOver(Color32& dst, const Color& src, float sa)
{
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
}

inline void Put(Color32& dst, Color src, bool blend)
{
    const float sa = std::clamp(src.a, 0.0f, 1.0f);
    if (!blend || sa >= 1.0f)
    {
        dst = {ToByte(src.r), ToByte(src.g), ToByte(src.b), ToByte(sa)};
        return;
    }
    BlendOver(dst, src, sa);
}

// Bilinear reads of an RGBA texture in integers, for spans that copy texels as they are: the sample point is kept
// in 32.32 fixed point texel units and stepped exactly along the span; the weights are rounded to 1/256. Where the
// four texels around a point are all opaque, the blend needs no alpha weighting and is done here; elsewhere the
// caller falls back to the float sampler.
class OpaqueBilinear
{
public:
    static constexpr double kOne = 4294967296.0; // 1 in 32.32 fixed point
    // Coordinates beyond this many texels are left to the float sampler, so the fixed point cannot overflow.
    static constexpr double kLimit = 1048576.0;

    explicit OpaqueBilinear(const TextureView& texture)
        : m_texels(texture.Rgba), m_width(texture.Width), m_height(texture.Height),
          m_maxX(static_cast<std::int64_t>(texture.Width - 1) << 32),
          m_maxY(static_cast<std::int64_t>(texture.Height - 1) << 32), m_rows(texture)
    {
    }

    // The fixed-point sample position of (u, v): x right and y down from the first texel's centre.
    [[nodiscard]] std::int64_t FixedX(double u) const
    {
        return static_cast<std::int64_t>(std::nearbyint((u * m_width - 0.5) * kOne));
    }
    [[nodiscard]] std::int64_t FixedY(double v) const
    {
        return static_cast<std::int64_t>(std::nearbyint(((1.0 - v) * m_height - 0.5) * kOne));
    }
    [[nodiscard]] std::int64_t StepX(double du) const
    {
        return static_cast<std::int64_t>(std::nearbyint(du * m_width * kOne));
    }
    [[nodiscard]] std::int64_t StepY(double dv) const
    {
        return static_cast<std::int64_t>(std::nearbyint(-dv * m_height * kOne));
    }

    // Writes count pixels (the first at target column x) from a fixed-point position stepped per pixel; a pixel
    // whose texels are not all opaque goes to fallback(offset, pixel) instead. Spans along one texel row go a row
    // at a time unless each pixel is asked to go on its own (the same bytes).
    template <typename Fallback>
    void CopySpan(RenderSurface& surface, int row, int x, int count, std::int64_t fx, std::int64_t fy,
                  std::int64_t stepX, std::int64_t stepY, bool pixelByPixel, Fallback&& fallback)
    {
        if (stepY == 0 && !pixelByPixel && m_rows.Prepare(x, count, fx, fy, stepX))
        {
            m_rows.Write(surface.RowToOverwrite(row, x, x + count) + x);
            return;
        }
        Color32* out = surface.Row(row) + x;
        // Magnified texels repeat along a span: the column blends are kept while the texel and the row weight stay,
        // for a run of pixels found in one step where the span keeps to one texel row.
        Columns columns;
        int k = 0;
        while (k < count)
        {
            const std::int64_t cy = std::clamp<std::int64_t>(fy, 0, m_maxY);
            const auto x = static_cast<int>(std::clamp<std::int64_t>(fx, 0, m_maxX) >> 32);
            const auto y = static_cast<int>(cy >> 32);
            const auto ty = static_cast<std::uint32_t>(((cy & 0xFFFFFFFF) + (1ll << 23)) >> 24); // 0 to 256
            if (x != columns.X || y != columns.Y || ty != columns.Ty)
                columns = Gather(x, y, ty, columns);
            const int run =
                stepY == 0 ? static_cast<int>(std::min<std::int64_t>(RunOnColumns(fx, stepX, x), count - k)) : 1;
            if (!columns.Opaque)
                for (int end = k + run; k < end; ++k, fx += stepX, fy += stepY)
                    fallback(k, out[k]);
            else
            {
                // Two channels a word (in bits 0 and 32), 8.8 fixed point after the column blend and 8.16 after the
                // row blend, left * (256 - tx) + right * tx = left * 256 + (right - left) * tx: the difference may
                // be negative in a lane, but each lane's result is not, so the word's arithmetic modulo 2^64 gives
                // both lanes exactly.
                constexpr std::uint64_t kRound = (1ull << 15) | (1ull << 47);
                const std::uint64_t baseRB = (columns.LeftRB << 8) + kRound;
                const std::uint64_t baseGA = (columns.LeftGA << 8) + kRound;
                const std::uint64_t deltaRB = columns.RightRB - columns.LeftRB;
                const std::uint64_t deltaGA = columns.RightGA - columns.LeftGA;
                const int end = k + run;
                if (fx < 0 || fx >= m_maxX)
                {
                    // Clamped to the first or the last texel column: one colour for the whole run.
                    std::fill(out + k, out + end, Pack(baseRB, baseGA));
                    fx += stepX * (end - k);
                    fy += stepY * (end - k);
                    k = end;
                    continue;
                }
                for (; k < end; ++k, fx += stepX, fy += stepY)
                {
                    const auto tx = static_cast<std::uint64_t>(((fx & 0xFFFFFFFF) + (1ll << 23)) >> 24);
                    out[k] = Pack(baseRB + deltaRB * tx, baseGA + deltaGA * tx);
                }
            }
        }
    }

private:
    // Red and blue (or green and alpha, from a texel shifted down a byte) into the two lanes of a word.
    static std::uint64_t Spread(std::uint32_t c)
    {
        return static_cast<std::uint64_t>(c & 0xFF) | (static_cast<std::uint64_t>(c & 0xFF0000) << 16);
    }

    // The two texel columns around a sample point, each blended between its two rows by the row weight: red and
    // blue, green and alpha as two 8.8 fixed-point lanes of a word.
    struct Columns
    {
        int X = -1;
        int Y = -1;
        std::uint32_t Ty = 0;
        bool Opaque = false;      // all four texels
        bool RightOpaque = false; // the right column's two
        std::uint64_t LeftRB = 0;
        std::uint64_t LeftGA = 0;
        std::uint64_t RightRB = 0;
        std::uint64_t RightGA = 0;
    };
    // The columns at texel x; the right column of the columns one texel to the left is this one's left column.
    [[nodiscard]] Columns Gather(int x, int y, std::uint32_t ty, const Columns& previous) const
    {
        const int x1 = std::min(x + 1, m_width - 1);
        const int y1 = std::min(y + 1, m_height - 1);
        const auto blend = [&](std::uint32_t top, std::uint32_t bottom)
        {
            return Spread(top) * (256 - ty) + Spread(bottom) * ty;
        };
        Columns columns;
        columns.X = x;
        columns.Y = y;
        columns.Ty = ty;
        const std::uint32_t t10 = Load(x1, y);
        const std::uint32_t t11 = Load(x1, y1);
        columns.RightRB = blend(t10, t11);
        columns.RightGA = blend(t10 >> 8, t11 >> 8);
        const bool rightOpaque = (t10 & t11) >> 24 == 0xFF;
        if (previous.X + 1 == x && previous.Y == y && previous.Ty == ty)
        {
            columns.LeftRB = previous.RightRB;
            columns.LeftGA = previous.RightGA;
            columns.Opaque = previous.RightOpaque && rightOpaque;
        }
        else
        {
            const std::uint32_t t00 = Load(x, y);
            const std::uint32_t t01 = Load(x, y1);
            columns.LeftRB = blend(t00, t01);
            columns.LeftGA = blend(t00 >> 8, t01 >> 8);
            columns.Opaque = (t00 & t01) >> 24 == 0xFF && rightOpaque;
        }
        columns.RightOpaque = rightOpaque;
        return columns;
    }
    // How many pixels from fx on (stepping by stepX) read texel column x, the clamped edges included: at least one,
    // at most what fits in an int.
    [[nodiscard]] std::int64_t RunOnColumns(std::int64_t fx, std::int64_t stepX, int x) const
    {
        constexpr std::int64_t kAll = 1 << 30;
        if (fx < 0)
            return stepX > 0 ? (-fx + stepX - 1) / stepX : kAll;
        if (fx >= m_maxX)
            return stepX < 0 ? (fx - m_maxX) / -stepX + 1 : kAll;
        const std::int64_t left = static_cast<std::int64_t>(x) << 32;
        if (stepX > 0)
            return ((left + (1ll << 32)) - fx + stepX - 1) / stepX;
        if (stepX < 0)
            return (fx - left) / -stepX + 1;
        return kAll;
    }
    // The pixel of two blended words (8.16 fixed point lanes: red and blue, green and alpha).
    static Color32 Pack(std::uint64_t rb, std::uint64_t ga)
    {
        return {static_cast<std::uint8_t>(rb >> 16), static_cast<std::uint8_t>(ga >> 16),
                static_cast<std::uint8_t>(rb >> 48), static_cast<std::uint8_t>(ga >> 48)};
    }
    // A texel with red in the low byte.
    [[nodiscard]] std::uint32_t Load(int x, int y) const
    {
        const Color32& c =
            m_texels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)];
        if constexpr (std::endian::native == std::endian::little)
        {
            std::uint32_t word = 0;
            std::memcpy(&word, &c, sizeof word);
            return word;
        }
        else
            return static_cast<std::uint32_t>(c.r) | static_cast<std::uint32_t>(c.g) << 8 |
                   static_cast<std::uint32_t>(c.b) << 16 | static_cast<std::uint32_t>(c.a) << 24;
    }
    const Color32* m_texels;
    int m_width;
    int m_height;
    std::int64_t m_maxX;
    std::int64_t m_maxY;
    BilinearRows m_rows; // spans along one texel row
};

#if defined(__SSE2__) && defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// Glyph spans eight pixels a step on processors with 256-bit lanes, chosen when the program runs.
#define RUVADI_COVERAGE_EIGHTS 1

bool HasEightLanes()
{
    static const bool s_eight = __builtin_cpu_supports("avx2") != 0;
    return s_eight;
}

// Bytes 0 to 7 of a word as eight lanes, in 0 to 1.
__attribute__((target("avx2"))) inline __m256 Coverage8(std::uint64_t bytes)
{
    const __m256i widened = _mm256_cvtepu8_epi32(_mm_cvtsi64_si128(static_cast<long long>(bytes)));
    return _mm256_mul_ps(_mm256_cvtepi32_ps(widened), _mm256_set1_ps(ColorMath::kByte));
}

// One channel of eight pixels, in 0 to 1.
template <int Shift> __attribute__((target("avx2"))) inline __m256 Below8(__m256i pixels)
{
    const __m256i channel = _mm256_and_si256(_mm256_srli_epi32(pixels, Shift), _mm256_set1_epi32(0xFF));
    return _mm256_mul_ps(_mm256_cvtepi32_ps(channel), _mm256_set1_ps(ColorMath::kByte));
}

// ToByte lane by lane (a negative zero and the clamp's zero give the same byte).
__attribute__((target("avx2"))) inline __m256i ToBytes8(__m256 value)
{
    const __m256 clamped = _mm256_min_ps(_mm256_max_ps(value, _mm256_setzero_ps()), _mm256_set1_ps(1.0f));
    return _mm256_cvttps_epi32(_mm256_add_ps(_mm256_mul_ps(clamped, _mm256_set1_ps(255.0f)), _mm256_set1_ps(0.5f)));
}
#endif

// Spans of an alpha texture (a glyph page) read bilinearly under one colour and blended over the target, with the
// bytes of the pixel-by-pixel path: an alpha texture samples as white with the bilinear alpha, so the source keeps
// its colour and only its alpha changes from pixel to pixel; that alpha and the blend are worked out as Sample and
// Put work them out, in the same operations and order, and a pixel whose four texels are all transparent (a sample
// of alpha 0, which draws nothing) is passed over at once. Along a span whose texel row position does not change
// (a glyph upright on the target), the rows and their weight are found once and the pixels go four at a time.
class CoverageSpans
{
public:
    // The colour must be finite: its channels times the texture's white are then the colour as it is.
    CoverageSpans(const TextureView& texture, Color colour)
        : m_texels(texture.Alpha), m_width(texture.Width), m_height(texture.Height),
          m_w(static_cast<float>(texture.Width)), m_h(static_cast<float>(texture.Height)),
          m_colour(colour), m_solid{ToByte(colour.r), ToByte(colour.g), ToByte(colour.b), ToByte(1.0f)}
    {
    }

    // The pixels xBegin to xEnd - 1 of a row of rowWidth pixels, at texture coordinates u and v along it.
    void Draw(Color32* line, int xBegin, int xEnd, int rowWidth, const Plane& u, const Plane& v) const
    {
        if (xEnd <= xBegin)
            return;
        // Rounding keeps order, and so does First + Step * k along k: what holds at a span's first and last pixel
        // (one v as floats, a u within the texture) holds at every pixel between them.
        const double last = xEnd - 1 - xBegin;
        const float vFirst = v.At(0.0);
        const bool upright = vFirst == v.At(last);
        const Rows fixed = upright ? RowsAt(vFirst) : Rows{};
        int x = xBegin;
#if defined(__SSE2__)
        if (upright && fixed.Top != nullptr && Within(u.At(0.0)) && Within(u.At(last)))
        {
#if defined(RUVADI_COVERAGE_EIGHTS)
            if (HasEightLanes())
                x = DrawEights(line, xBegin, xEnd, rowWidth, u, fixed);
#endif
            x = DrawFours(line, xBegin, x, xEnd, u, fixed);
        }
#endif
        for (; x < xEnd; ++x)
        {
            const double k = x - xBegin;
            Pixel(line[x], u.At(k), upright ? fixed : RowsAt(v.At(k)));
        }
    }

private:
    // The two texel rows a sample reads and the weight of the lower one; no rows for a position that is not finite.
    struct Rows
    {
        const std::uint8_t* Top = nullptr;
        const std::uint8_t* Bottom = nullptr;
        float Ty = 0.0f;
    };
    [[nodiscard]] Rows RowsAt(float v) const
    {
        if (!std::isfinite(v))
            return {};
        const float fy = (1.0f - std::clamp(v, 0.0f, 1.0f)) * m_h;
        const float sy = std::clamp(fy - 0.5f, 0.0f, m_h - 1.0f);
        const int y0 = static_cast<int>(sy);
        const int y1 = std::min(y0 + 1, m_height - 1);
        const auto row = [this](int y)
        {
            return m_texels + static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width);
        };
        return {row(y0), row(y1), sy - static_cast<float>(y0)};
    }

    // One pixel at texture coordinate u on the rows.
    void Pixel(Color32& dst, float u, const Rows& rows) const
    {
        if (rows.Top == nullptr || !std::isfinite(u))
            return; // samples as transparent
        const float fx = std::clamp(u, 0.0f, 1.0f) * m_w;
        const float sx = std::clamp(fx - 0.5f, 0.0f, m_w - 1.0f);
        const int x0 = static_cast<int>(sx);
        const int x1 = std::min(x0 + 1, m_width - 1);
        const std::uint8_t a00 = rows.Top[x0];
        const std::uint8_t a10 = rows.Top[x1];
        const std::uint8_t a01 = rows.Bottom[x0];
        const std::uint8_t a11 = rows.Bottom[x1];
        if ((a00 | a10 | a01 | a11) == 0)
            return;
        const float tx = sx - static_cast<float>(x0);
        const float ty = rows.Ty;
        float sum = 0.0f;
        sum += (1 - tx) * (1 - ty) * (static_cast<float>(a00) * kByte);
        sum += tx * (1 - ty) * (static_cast<float>(a10) * kByte);
        sum += (1 - tx) * ty * (static_cast<float>(a01) * kByte);
        sum += tx * ty * (static_cast<float>(a11) * kByte);
        if (sum <= 0.0f)
            return;
        const float sa = std::clamp(m_colour.a * sum, 0.0f, 1.0f);
        if (sa >= 1.0f)
        {
            dst = m_solid;
            return;
        }
        BlendOver(dst, m_colour, sa);
    }

#if defined(__SSE2__)
    // True for a u whose sample needs neither clamp: within the texture, its texel position no nearer an edge than
    // the first and last texel centres.
    [[nodiscard]] bool Within(float u) const
    {
        if (!(u >= 0.0f && u <= 1.0f))
            return false;
        const float sx = u * m_w - 0.5f;
        return sx >= 0.0f && sx <= m_w - 1.0f;
    }

    // Pixel for four pixels at once along fixed rows, for a span whose u is Within at both ends, as long as four
    // are left; where the next pixel is. Four pixels that read four neighbouring texel columns (and the one right of
    // them) take their texels in two reads of a row each; others go one at a time. The clamps of the pixel's path
    // are left out (nothing there to clamp) but for its bytes, where a negative zero and the clamp's zero give the
    // same byte.
    int DrawFours(Color32* line, int xBegin, int from, int xEnd, const Plane& u, const Rows& rows) const
    {
        const __m128 zero = _mm_setzero_ps();
        const __m128 one = _mm_set1_ps(1.0f);
        const __m128 byte = _mm_set1_ps(kByte);
        const __m128 width = _mm_set1_ps(m_w);
        const __m128 half = _mm_set1_ps(0.5f);
        const __m128 ty = _mm_set1_ps(rows.Ty);
        const __m128 unty = _mm_set1_ps(1 - rows.Ty);
        const __m128 alpha = _mm_set1_ps(m_colour.a);
        const __m128 red = _mm_set1_ps(m_colour.r);
        const __m128 green = _mm_set1_ps(m_colour.g);
        const __m128 blue = _mm_set1_ps(m_colour.b);
        const __m128d first = _mm_set1_pd(u.First);
        const __m128d step = _mm_set1_pd(u.Step);
        const __m128i lanes = _mm_setr_epi32(0, 1, 2, 3);
        const __m128i low = _mm_set1_epi32(0xFF);
        std::uint32_t solidWord = 0;
        std::memcpy(&solidWord, static_cast<const void*>(&m_solid), sizeof solidWord);
        const __m128i solid = _mm_set1_epi32(static_cast<int>(solidWord));
        const __m128i none = _mm_setzero_si128();
        // Five texels of a row from column x on: the first four of them in the low four bytes, as a word of 64 bits.
        const auto five = [](const std::uint8_t* row, int x)
        {
            std::uint32_t head = 0;
            std::memcpy(&head, row + x, sizeof head);
            return static_cast<std::uint64_t>(head) | static_cast<std::uint64_t>(row[x + 4]) << 32;
        };
        // Bytes 0 to 3 of a word as four lanes, in 0 to 1.
        const auto texels = [&none, &byte](__m128i word)
        {
            return _mm_mul_ps(_mm_cvtepi32_ps(_mm_unpacklo_epi16(_mm_unpacklo_epi8(word, none), none)), byte);
        };
        const auto toBytes = [&zero, &one](__m128 value)
        {
            const __m128 clamped = _mm_min_ps(_mm_max_ps(value, zero), one);
            return _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(clamped, _mm_set1_ps(255.0f)), _mm_set1_ps(0.5f)));
        };
        int x = from;
        for (; x + 4 <= xEnd; x += 4)
        {
            const int k = x - xBegin;
            const __m128d k01 = _mm_setr_pd(k, k + 1);
            const __m128d k23 = _mm_setr_pd(k + 2, k + 3);
            const __m128 uf = _mm_movelh_ps(_mm_cvtpd_ps(_mm_add_pd(first, _mm_mul_pd(step, k01))),
                                            _mm_cvtpd_ps(_mm_add_pd(first, _mm_mul_pd(step, k23))));
            const __m128 sx = _mm_sub_ps(_mm_mul_ps(uf, width), half);
            const __m128i x0 = _mm_cvttps_epi32(sx);
            const int column = _mm_cvtsi128_si32(x0);
            const __m128i expected = _mm_add_epi32(_mm_set1_epi32(column), lanes);
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(x0, expected)) != 0xFFFF || column + 4 > m_width - 1)
            {
                alignas(16) float at[4];
                _mm_store_ps(at, uf);
                for (int i = 0; i < 4; ++i)
                    Pixel(line[x + i], at[i], rows);
                continue;
            }
            const std::uint64_t top = five(rows.Top, column);
            const std::uint64_t bottom = five(rows.Bottom, column);
            if ((top | bottom) == 0)
                continue; // all clear
            const __m128i topWord = _mm_cvtsi64_si128(static_cast<long long>(top));
            const __m128i bottomWord = _mm_cvtsi64_si128(static_cast<long long>(bottom));
            const __m128 tx = _mm_sub_ps(sx, _mm_cvtepi32_ps(x0));
            const __m128 untx = _mm_sub_ps(one, tx);
            __m128 sum = zero;
            sum = _mm_add_ps(sum, _mm_mul_ps(_mm_mul_ps(untx, unty), texels(topWord)));
            sum = _mm_add_ps(sum, _mm_mul_ps(_mm_mul_ps(tx, unty), texels(_mm_srli_epi64(topWord, 8))));
            sum = _mm_add_ps(sum, _mm_mul_ps(_mm_mul_ps(untx, ty), texels(bottomWord)));
            sum = _mm_add_ps(sum, _mm_mul_ps(_mm_mul_ps(tx, ty), texels(_mm_srli_epi64(bottomWord, 8))));
            const __m128 sa = _mm_min_ps(_mm_max_ps(_mm_mul_ps(alpha, sum), zero), one);
            // Drawn where the sample is not clear and the source not transparent; solid where it is opaque.
            const __m128 drawn = _mm_and_ps(_mm_cmpgt_ps(sum, zero), _mm_cmpgt_ps(sa, zero));
            const int drawnLanes = _mm_movemask_ps(drawn);
            if (drawnLanes == 0)
                continue;
            const __m128 opaque = _mm_cmpge_ps(sa, one);
            __m128i* out = reinterpret_cast<__m128i*>(line + x);
            if (drawnLanes == 0xF && _mm_movemask_ps(opaque) == 0xF)
            {
                _mm_storeu_si128(out, solid);
                continue;
            }
            const __m128i under = _mm_loadu_si128(out);
            const auto below = [&](int shift)
            {
                return _mm_mul_ps(_mm_cvtepi32_ps(_mm_and_si128(_mm_srli_epi32(under, shift), low)), byte);
            };
            const __m128 keep = _mm_mul_ps(below(24), _mm_sub_ps(one, sa));
            const __m128 outA = _mm_add_ps(sa, keep);
            const auto mix = [&](__m128 s, int shift)
            {
                return toBytes(_mm_div_ps(_mm_add_ps(_mm_mul_ps(s, sa), _mm_mul_ps(below(shift), keep)), outA));
            };
            const __m128i blended =
                _mm_or_si128(_mm_or_si128(mix(red, 0), _mm_slli_epi32(mix(green, 8), 8)),
                             _mm_or_si128(_mm_slli_epi32(mix(blue, 16), 16), _mm_slli_epi32(toBytes(outA), 24)));
            const __m128i opaqueMask = _mm_castps_si128(opaque);
            const __m128i drawnMask = _mm_castps_si128(drawn);
            const __m128i shown = _mm_or_si128(_mm_and_si128(opaqueMask, solid), _mm_andnot_si128(opaqueMask, blended));
            _mm_storeu_si128(out, _mm_or_si128(_mm_and_si128(drawnMask, shown), _mm_andnot_si128(drawnMask, under)));
        }
        return x;
    }
#endif

#if defined(RUVADI_COVERAGE_EIGHTS)
    // DrawFours eight pixels at a time with 256-bit lanes; where the next pixel is. The last pixels of the span go
    // as eight too while the row has eight from them on: the lanes past the span draw nothing and write back what
    // they read.
    __attribute__((target("avx2"))) int DrawEights(Color32* line, int xBegin, int xEnd, int rowWidth, const Plane& u,
                                                   const Rows& rows) const
    {
        const __m256 zero = _mm256_setzero_ps();
        const __m256 one = _mm256_set1_ps(1.0f);
        const __m256 width = _mm256_set1_ps(m_w);
        const __m256 half = _mm256_set1_ps(0.5f);
        const __m256 ty = _mm256_set1_ps(rows.Ty);
        const __m256 unty = _mm256_set1_ps(1 - rows.Ty);
        const __m256 alpha = _mm256_set1_ps(m_colour.a);
        const __m256d first = _mm256_set1_pd(u.First);
        const __m256d step = _mm256_set1_pd(u.Step);
        const __m256d lowLanes = _mm256_setr_pd(0.0, 1.0, 2.0, 3.0);
        const __m256d highLanes = _mm256_setr_pd(4.0, 5.0, 6.0, 7.0);
        const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
        std::uint32_t solidWord = 0;
        std::memcpy(&solidWord, static_cast<const void*>(&m_solid), sizeof solidWord);
        const __m256i solid = _mm256_set1_epi32(static_cast<int>(solidWord));
        int x = xBegin;
        for (; x < xEnd; x += 8)
        {
            const int left = xEnd - x;
            if (left < 8 && x + 8 > rowWidth)
                break;
            const __m256d k = _mm256_set1_pd(static_cast<double>(x - xBegin));
            const __m128 low = _mm256_cvtpd_ps(_mm256_add_pd(first, _mm256_mul_pd(step, _mm256_add_pd(k, lowLanes))));
            const __m128 high = _mm256_cvtpd_ps(_mm256_add_pd(first, _mm256_mul_pd(step, _mm256_add_pd(k, highLanes))));
            const __m256 uf = _mm256_insertf128_ps(_mm256_castps128_ps256(low), high, 1);
            const __m256 sx = _mm256_sub_ps(_mm256_mul_ps(uf, width), half);
            const __m256i x0 = _mm256_cvttps_epi32(sx);
            const int column = _mm_cvtsi128_si32(_mm256_castsi256_si128(x0));
            const __m256i expected = _mm256_add_epi32(_mm256_set1_epi32(column), lanes);
            if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(x0, expected)) != -1 || column + 8 > m_width - 1)
            {
                alignas(32) float at[8];
                _mm256_store_ps(at, uf);
                for (int i = 0; i < std::min(left, 8); ++i)
                    Pixel(line[x + i], at[i], rows);
                continue;
            }
            std::uint64_t top = 0;
            std::uint64_t topRight = 0;
            std::uint64_t bottom = 0;
            std::uint64_t bottomRight = 0;
            std::memcpy(&top, rows.Top + column, sizeof top);
            std::memcpy(&topRight, rows.Top + column + 1, sizeof topRight);
            std::memcpy(&bottom, rows.Bottom + column, sizeof bottom);
            std::memcpy(&bottomRight, rows.Bottom + column + 1, sizeof bottomRight);
            if ((top | topRight | bottom | bottomRight) == 0)
                continue; // all clear
            const __m256 tx = _mm256_sub_ps(sx, _mm256_cvtepi32_ps(x0));
            const __m256 untx = _mm256_sub_ps(one, tx);
            __m256 sum = zero;
            sum = _mm256_add_ps(sum, _mm256_mul_ps(_mm256_mul_ps(untx, unty), Coverage8(top)));
            sum = _mm256_add_ps(sum, _mm256_mul_ps(_mm256_mul_ps(tx, unty), Coverage8(topRight)));
            sum = _mm256_add_ps(sum, _mm256_mul_ps(_mm256_mul_ps(untx, ty), Coverage8(bottom)));
            sum = _mm256_add_ps(sum, _mm256_mul_ps(_mm256_mul_ps(tx, ty), Coverage8(bottomRight)));
            const __m256 sa = _mm256_min_ps(_mm256_max_ps(_mm256_mul_ps(alpha, sum), zero), one);
            const __m256 inSpan = _mm256_castsi256_ps(_mm256_cmpgt_epi32(_mm256_set1_epi32(left), lanes));
            const __m256 drawn = _mm256_and_ps(
                inSpan, _mm256_and_ps(_mm256_cmp_ps(sum, zero, _CMP_GT_OQ), _mm256_cmp_ps(sa, zero, _CMP_GT_OQ)));
            const int drawnLanes = _mm256_movemask_ps(drawn);
            if (drawnLanes == 0)
                continue;
            const __m256 opaque = _mm256_cmp_ps(sa, one, _CMP_GE_OQ);
            auto* out = reinterpret_cast<__m256i*>(line + x);
            if (drawnLanes == 0xFF && _mm256_movemask_ps(opaque) == 0xFF)
            {
                _mm256_storeu_si256(out, solid);
                continue;
            }
            const __m256i under = _mm256_loadu_si256(out);
            const __m256 keep = _mm256_mul_ps(Below8<24>(under), _mm256_sub_ps(one, sa));
            const __m256 outA = _mm256_add_ps(sa, keep);
            __m256 red =
                _mm256_add_ps(_mm256_mul_ps(_mm256_set1_ps(m_colour.r), sa), _mm256_mul_ps(Below8<0>(under), keep));
            __m256 green =
                _mm256_add_ps(_mm256_mul_ps(_mm256_set1_ps(m_colour.g), sa), _mm256_mul_ps(Below8<8>(under), keep));
            __m256 blue =
                _mm256_add_ps(_mm256_mul_ps(_mm256_set1_ps(m_colour.b), sa), _mm256_mul_ps(Below8<16>(under), keep));
            // Over an opaque target the blend's alpha is mostly exactly one, and a division by one is no division.
            if (_mm256_movemask_ps(_mm256_cmp_ps(outA, one, _CMP_EQ_OQ)) != 0xFF)
            {
                red = _mm256_div_ps(red, outA);
                green = _mm256_div_ps(green, outA);
                blue = _mm256_div_ps(blue, outA);
            }
            const __m256i blended = _mm256_or_si256(
                _mm256_or_si256(ToBytes8(red), _mm256_slli_epi32(ToBytes8(green), 8)),
                _mm256_or_si256(_mm256_slli_epi32(ToBytes8(blue), 16), _mm256_slli_epi32(ToBytes8(outA), 24)));
            const __m256i opaqueMask = _mm256_castps_si256(opaque);
            const __m256i drawnMask = _mm256_castps_si256(drawn);
            const __m256i shown =
                _mm256_or_si256(_mm256_and_si256(opaqueMask, solid), _mm256_andnot_si256(opaqueMask, blended));
            _mm256_storeu_si256(
                out, _mm256_or_si256(_mm256_and_si256(drawnMask, shown), _mm256_andnot_si256(drawnMask, under)));
        }
        return std::min(x, xEnd);
    }
#endif

    const std::uint8_t* m_texels;
    int m_width;
    int m_height;
    float m_w;
    float m_h;
    Color m_colour;
    Color32 m_solid;
};
#if defined(__SSE2__) || defined(RUVADI_RASTER_WIDE)
// The lanes of a four-lane mask that are set.
constexpr std::int8_t kLanes[16] = {0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4};
#endif

#if defined(RUVADI_RASTER_WIDE)
bool HasWideLanes()
{
    static const bool s_wide = __builtin_cpu_supports("avx2") != 0;
    return s_wide;
}

bool HasSixteenLanes()
{
    static const bool s_sixteen = __builtin_cpu_supports("avx512f") != 0;
    return s_sixteen;
}

// The sixteen-lane depth spans also count their lanes with the population count instruction.
bool HasSixteenLanesAndCount()
{
    static const bool s_counted = HasSixteenLanes() && __builtin_cpu_supports("popcnt") != 0;
    return s_counted;
}

// The depths of sixteen pixels whose positions are in low and high: a product and a sum in double, rounded to float.
__attribute__((target("avx512f"))) inline __m512 SixteenDepths(__m512d base, __m512d step, __m512d low, __m512d high)
{
    const __m256 lowDepths = _mm512_cvtpd_ps(_mm512_add_pd(base, _mm512_mul_pd(step, low)));
    const __m256 highDepths = _mm512_cvtpd_ps(_mm512_add_pd(base, _mm512_mul_pd(step, high)));
    return _mm512_castpd_ps(
        _mm512_insertf64x4(_mm512_castps_pd(_mm512_castps256_ps512(lowDepths)), _mm256_castps_pd(highDepths), 1));
}

// NearerSpan sixteen pixels a step from pixel k on, on processors with 512-bit lanes (the same values), the last
// fewer than sixteen in one masked step; returns count and adds the pixels written to written. Only the nearer
// pixels are stored.
__attribute__((target("avx512f,popcnt"))) int NearerSixteen(float* depths, Color32* colours, int k, int count,
                                                            double first, double perPixel, std::uint32_t word,
                                                            std::int64_t& written)
{
    const __m512i fill = _mm512_set1_epi32(static_cast<int>(word));
    const __m512d base = _mm512_set1_pd(first);
    const __m512d step = _mm512_set1_pd(perPixel);
    const __m512d sixteen = _mm512_set1_pd(16.0);
    // The pixels' offsets as doubles, k to k + 7 and k + 8 to k + 15 (sums of small integers: exact).
    __m512d low = _mm512_add_pd(_mm512_set1_pd(static_cast<double>(k)), _mm512_setr_pd(0, 1, 2, 3, 4, 5, 6, 7));
    __m512d high = _mm512_add_pd(low, _mm512_set1_pd(8.0));
    std::int64_t added = 0;
    for (; k + 16 <= count; k += 16)
    {
        const __m512 here = SixteenDepths(base, step, low, high);
        const __mmask16 nearer = _mm512_cmp_ps_mask(here, _mm512_loadu_ps(depths + k), _CMP_LT_OQ);
        _mm512_mask_storeu_ps(depths + k, nearer, here);
        _mm512_mask_storeu_epi32(colours + k, nearer, fill);
        added += _mm_popcnt_u32(nearer);
        low = _mm512_add_pd(low, sixteen);
        high = _mm512_add_pd(high, sixteen);
    }
    if (k < count)
    {
        const auto lanes = static_cast<__mmask16>((1u << (count - k)) - 1u);
        const __m512 here = SixteenDepths(base, step, low, high);
        const __mmask16 nearer =
            _mm512_mask_cmp_ps_mask(lanes, here, _mm512_maskz_loadu_ps(lanes, depths + k), _CMP_LT_OQ);
        _mm512_mask_storeu_ps(depths + k, nearer, here);
        _mm512_mask_storeu_epi32(colours + k, nearer, fill);
        added += _mm_popcnt_u32(nearer);
    }
    written += added;
    return count;
}

// NearerSpan's steps of eight pixels from pixel k on (the same values: a product and a sum in double, rounded to
// float, no fused multiply-add); returns where the next pixel is and adds those written to written.
__attribute__((target("avx2"))) int NearerEight(float* depths, Color32* colours, int k, int count, double first,
                                                double perPixel, std::uint32_t word, std::int64_t& written)
{
    const __m256i fill = _mm256_set1_epi32(static_cast<int>(word));
    const __m256d base = _mm256_set1_pd(first);
    const __m256d step = _mm256_set1_pd(perPixel);
    const __m256d eight = _mm256_set1_pd(8.0);
    const double at = k;
    __m256d low = _mm256_setr_pd(at, at + 1.0, at + 2.0, at + 3.0);
    __m256d high = _mm256_setr_pd(at + 4.0, at + 5.0, at + 6.0, at + 7.0);
    for (; k + 8 <= count; k += 8)
    {
        const __m128 lowDepths = _mm256_cvtpd_ps(_mm256_add_pd(base, _mm256_mul_pd(step, low)));
        const __m128 highDepths = _mm256_cvtpd_ps(_mm256_add_pd(base, _mm256_mul_pd(step, high)));
        const __m256 here = _mm256_insertf128_ps(_mm256_castps128_ps256(lowDepths), highDepths, 1);
        const __m256 stored = _mm256_loadu_ps(depths + k);
        const __m256 nearer = _mm256_cmp_ps(here, stored, _CMP_LT_OQ);
        _mm256_storeu_ps(depths + k, _mm256_blendv_ps(stored, here, nearer));
        auto* at = reinterpret_cast<__m256i*>(colours + k);
        const __m256 old = _mm256_castsi256_ps(_mm256_loadu_si256(at));
        _mm256_storeu_si256(at, _mm256_castps_si256(_mm256_blendv_ps(old, _mm256_castsi256_ps(fill), nearer)));
        const int mask = _mm256_movemask_ps(nearer);
        written += kLanes[mask & 15] + kLanes[mask >> 4];
        low = _mm256_add_pd(low, eight);
        high = _mm256_add_pd(high, eight);
    }
    return k;
}
#endif

// A span of one opaque colour, depth tested and written: each pixel k (0 to count - 1) at depth
// float(first + perPixel * k) takes the colour and its depth where that is nearer than the stored one. Returns the
// pixels written.
std::int64_t NearerSpan(float* depths, Color32* colours, int count, double first, double perPixel, Color32 colour)
{
    std::int64_t written = 0;
    int k = 0;
    [[maybe_unused]] std::uint32_t word = 0;
    std::memcpy(&word, &colour, sizeof word);
#if defined(RUVADI_RASTER_WIDE)
    if (count > 0 && HasSixteenLanesAndCount())
        k = NearerSixteen(depths, colours, k, count, first, perPixel, word, written);
    if (count - k >= 8 && HasWideLanes())
        k = NearerEight(depths, colours, k, count, first, perPixel, word, written);
#endif
#if defined(__SSE2__)
    // Four pixels a step, the same depth values (a product and a sum in double, then rounded to float).
    const __m128i fill = _mm_set1_epi32(static_cast<int>(word));
    const __m128d base = _mm_set1_pd(first);
    const __m128d step = _mm_set1_pd(perPixel);
    const __m128d four = _mm_set1_pd(4.0);
    __m128d low = _mm_set_pd(static_cast<double>(k) + 1.0, static_cast<double>(k));
    __m128d high = _mm_set_pd(static_cast<double>(k) + 3.0, static_cast<double>(k) + 2.0);
    for (; k + 4 <= count; k += 4)
    {
        const __m128 here = _mm_movelh_ps(_mm_cvtpd_ps(_mm_add_pd(base, _mm_mul_pd(step, low))),
                                          _mm_cvtpd_ps(_mm_add_pd(base, _mm_mul_pd(step, high))));
        const __m128 stored = _mm_loadu_ps(depths + k);
        const __m128 nearer = _mm_cmplt_ps(here, stored);
        _mm_storeu_ps(depths + k, _mm_or_ps(_mm_and_ps(nearer, here), _mm_andnot_ps(nearer, stored)));
        auto* at = reinterpret_cast<__m128i*>(colours + k);
        const __m128i mask = _mm_castps_si128(nearer);
        _mm_storeu_si128(at, _mm_or_si128(_mm_and_si128(mask, fill), _mm_andnot_si128(mask, _mm_loadu_si128(at))));
        // The lanes written, counted by a table: a popcount instruction is not in every x86-64's base set.
        written += kLanes[_mm_movemask_ps(nearer)];
        low = _mm_add_pd(low, four);
        high = _mm_add_pd(high, four);
    }
#endif
    for (; k < count; ++k)
    {
        const auto here = static_cast<float>(first + perPixel * static_cast<double>(k));
        if (!(here < depths[k]))
            continue;
        depths[k] = here;
        colours[k] = colour;
        ++written;
    }
    return written;
}

// How one triangle's pixels get their colour.
enum class Shading
{
    Constant, // one colour: no texture, equal vertex colours, no mask or depth
    Copy,     // an RGBA texture read bilinearly under white: the texels as they are, no mask or depth
    Coverage, // an alpha texture read bilinearly under one colour, blended: a glyph, no mask or depth
    Depth,    // one opaque colour, no texture, fog or mask, depth tested or written: the colour's bytes where it passes
    General,  // everything else, pixel by pixel
};

// What holds for every triangle of one draw.
struct DrawFacts
{
    PixelRect Clip;
    bool UseMask = false; // the mask has the surface's size
    bool Depth = false;   // depth tested or written
    bool White = false;   // no texture to read
    bool RgbaBilinear = false;
    bool AlphaBilinear = false;
    bool Plain = false;      // no mask and no depth
    bool Fogged = false;     // a fog value a vertex
    bool FogInDepth = false; // and a fog depth a vertex
    bool HasBand = false;
    std::span<const RowSpan> BandRanges;
    bool FirstBand = true; // the band that counts what belongs to no row

    // The band's rows as the triangle walk takes them: none without a band.
    [[nodiscard]] const std::span<const RowSpan>* BandRows() const { return HasBand ? &BandRanges : nullptr; }
};

DrawFacts FactsOf(const RenderSurface& surface, const PixelRect& clip, std::size_t vertexCount, const DrawState& state)
{
    DrawFacts facts;
    facts.Clip = clip;
    facts.UseMask =
        state.Mask != nullptr && state.Mask->Width() == surface.Width() && state.Mask->Height() == surface.Height();
    facts.Depth = state.DepthTest || state.DepthWrite;
    const TextureView& texture = state.Texture;
    facts.White = texture.IsWhite();
    facts.RgbaBilinear = texture.Bound && !texture.Point && texture.Alpha == nullptr && texture.Rgba != nullptr &&
                         texture.Width > 0 && texture.Height > 0;
    facts.AlphaBilinear =
        texture.Bound && !texture.Point && texture.Alpha != nullptr && texture.Width > 0 && texture.Height > 0;
    facts.Plain = !facts.UseMask && !facts.Depth;
    facts.Fogged = !state.Fog.empty() && state.Fog.size() == vertexCount;
    facts.FogInDepth = facts.Fogged && state.FogDepth.size() == vertexCount;
    facts.HasBand = state.Band.has_value();
    facts.BandRanges = state.Band ? state.Band->Rows : std::span<const RowSpan>();
    facts.FirstBand = !state.Band || state.Band->First;
    return facts;
}

// Whether the band has row r.
inline bool BandOwnsRow(std::span<const RowSpan> band, int r)
{
    for (const RowSpan& rows : band)
        if (rows.From <= r && r < rows.To)
            return true;
    return false;
}

// Whether the band has a row from lo to hi.
inline bool BandReachesRows(std::span<const RowSpan> band, int lo, int hi)
{
    for (const RowSpan& rows : band)
        if (rows.From <= hi && lo < rows.To)
            return true;
    return false;
}

// The row of a y clamped into the clip: the clip's rows are not negative, so truncation is the floor.
inline int ClampedRow(const PixelRect& clip, float y)
{
    return static_cast<int>(std::clamp(y, static_cast<float>(clip.Y0), static_cast<float>(clip.Y1 - 1)));
}

// What a band's draw does with a triangle.
enum class BandShare
{
    Counted,   // the band counts it: it holds the topmost corner's row
    Uncounted, // the band draws its share of it, another band counts it
    None,      // it reaches none of the band's rows: passed over unchecked
};

inline BandShare BandShareOf(const DrawFacts& facts, const RasterVertex& v0, const RasterVertex& v1,
                             const RasterVertex& v2)
{
    if (std::isnan(v0.Y) || std::isnan(v1.Y) || std::isnan(v2.Y))
        return facts.FirstBand ? BandShare::Counted : BandShare::Uncounted;
    // A pixel either side: the corners snap to within 1/256 pixel of where they are.
    const PixelRect& clip = facts.Clip;
    const float top = std::min({v0.Y, v1.Y, v2.Y});
    const float bottom = std::max({v0.Y, v1.Y, v2.Y});
    if (BandOwnsRow(facts.BandRanges, ClampedRow(clip, top)))
        return BandShare::Counted;
    if (bottom < static_cast<float>(clip.Y0) - 1.0f || top > static_cast<float>(clip.Y1) + 1.0f ||
        !BandReachesRows(facts.BandRanges, ClampedRow(clip, top - 1.0f), ClampedRow(clip, bottom + 1.0f)))
        return BandShare::None;
    return BandShare::Uncounted;
}

// One triangle's colours and fog.
struct TriangleColours
{
    // The vertex colours under the tint, a fog of one value across an untextured triangle mixed in.
    Color C0;
    Color C1;
    Color C2;
    // The fog values as given, and the distances a perspective fog divides them by.
    float R0 = 1.0f;
    float R1 = 1.0f;
    float R2 = 1.0f;
    float D0 = 0.0f;
    float D1 = 0.0f;
    float D2 = 0.0f;
    bool Flat = false;           // one colour
    bool PixelFog = false;       // the fog mixes pixel by pixel
    bool PerspectiveFog = false; // and interpolates with perspective
};

inline TriangleColours ColoursOf(const DrawState& state, const DrawFacts& facts, std::uint64_t i0, std::uint64_t i1,
                                 std::uint64_t i2, const RasterVertex& v0, const RasterVertex& v1,
                                 const RasterVertex& v2)
{
    TriangleColours colours;
    const Color tint = state.Tint;
    const auto scaled = [tint](Color c)
    {
        return Color{c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
    };
    colours.C0 = scaled(v0.Colour);
    colours.C1 = scaled(v1.Colour);
    colours.C2 = scaled(v2.Colour);
    // Fog one value across an untextured triangle is the same mix of each vertex colour; anything else mixes
    // pixel by pixel, after the texture.
    // The values as given interpolate (a linear fog's run past 0 and 1 stays linear); each pixel is clamped.
    const auto raw = [&state, fogged = facts.Fogged](std::uint64_t i)
    {
        return fogged && std::isfinite(state.Fog[i]) ? state.Fog[i] : 1.0f;
    };
    colours.R0 = raw(i0);
    colours.R1 = raw(i1);
    colours.R2 = raw(i2);
    const float f0 = Visibility(colours.R0);
    const float f1 = Visibility(colours.R1);
    const float f2 = Visibility(colours.R2);
    const bool fogFlat = f0 == f1 && f1 == f2;
    // Perspective-correct fog: the fog over depth and one over depth are linear along the screen.
    const bool fogInDepth = facts.FogInDepth;
    colours.D0 = fogInDepth ? state.FogDepth[i0] : 0.0f;
    colours.D1 = fogInDepth ? state.FogDepth[i1] : 0.0f;
    colours.D2 = fogInDepth ? state.FogDepth[i2] : 0.0f;
    colours.PerspectiveFog = fogInDepth && colours.D0 > 0.0f && colours.D1 > 0.0f && colours.D2 > 0.0f &&
                             std::isfinite(colours.D0) && std::isfinite(colours.D1) && std::isfinite(colours.D2);
    colours.PixelFog = !fogFlat || (f0 < 1.0f && !facts.White);
    if (fogFlat && f0 < 1.0f && facts.White)
    {
        colours.C0 = Fogged(colours.C0, state.FogColour, f0);
        colours.C1 = Fogged(colours.C1, state.FogColour, f0);
        colours.C2 = Fogged(colours.C2, state.FogColour, f0);
    }
    colours.Flat = colours.C0 == colours.C1 && colours.C1 == colours.C2;
    return colours;
}

inline Shading ShadingOf(const DrawState& state, const DrawFacts& facts, const TriangleColours& colours,
                         const RasterVertex& v0, const RasterVertex& v1, const RasterVertex& v2)
{
    const TextureView& texture = state.Texture;
    const Color& c0 = colours.C0;
    const bool plain = facts.Plain;
    const bool flat = colours.Flat;
    const bool white = facts.White;
    const bool pixelFog = colours.PixelFog;
    const auto inTexels = [&](const RasterVertex& v)
    {
        return std::abs(v.U) * static_cast<float>(texture.Width) < OpaqueBilinear::kLimit &&
               std::abs(v.V) * static_cast<float>(texture.Height) < OpaqueBilinear::kLimit;
    };
    if (plain && flat && white && !pixelFog)
        return Shading::Constant;
    if (facts.Depth && !facts.UseMask && flat && white && !pixelFog &&
        (!state.Blend || std::clamp(c0.a, 0.0f, 1.0f) >= 1.0f))
        return Shading::Depth;
    if (plain && flat && !pixelFog && facts.RgbaBilinear && c0 == Color::White() && !(state.Grayscale > 0.0f) &&
        inTexels(v0) && inTexels(v1) && inTexels(v2))
        return Shading::Copy;
    if (plain && flat && !pixelFog && facts.AlphaBilinear && state.Blend && !state.PixelByPixel &&
        std::isfinite(c0.r) && std::isfinite(c0.g) && std::isfinite(c0.b) && std::isfinite(c0.a))
        return Shading::Coverage;
    return Shading::General;
}

// One draw as its triangles see it: where they go, how, and the counts they add to.
struct DrawContext
{
    RenderSurface& Surface;
    const DrawState& State;
    const DrawFacts& Facts;
    RasterStats& Stats;
};

// The colour of a one-colour triangle's pixels: grayscale moves it towards its luminance.
inline Color SourceColour(const DrawState& state, Color c0)
{
    return state.Grayscale > 0.0f ? Desaturate(c0, state.Grayscale) : c0;
}

inline Walked DrawConstant(const DrawContext& draw, const RasterVertex& v0, const RasterVertex& v1,
                           const RasterVertex& v2, Color c0)
{
    RenderSurface& surface = draw.Surface;
    const DrawState& state = draw.State;
    RasterStats& stats = draw.Stats;
    const Color src = SourceColour(state, c0);
    const float sa = std::clamp(src.a, 0.0f, 1.0f);
    const Color32 bytes{ToByte(src.r), ToByte(src.g), ToByte(src.b), ToByte(sa)};
    const bool replace = !state.Blend || sa >= 1.0f;
    return WalkTriangle(draw.Facts.Clip, v0, v1, v2, state.Cull, draw.Facts.BandRows(),
                        [&](int y, int xBegin, int xEnd, const Weights&, const Weights&)
                        {
                            stats.Pixels += xEnd - xBegin;
                            Color32* line = replace ? surface.RowToOverwrite(y, xBegin, xEnd) : surface.Row(y);
                            if (replace)
                                RenderSurface::FillPixels(line + xBegin, static_cast<std::size_t>(xEnd - xBegin),
                                                          bytes);
                            else
                                for (int x = xBegin; x < xEnd; ++x)
                                    Put(line[x], src, true);
                        });
}

// What the general span writes for such a triangle, the same depth values and bytes, a pixel at a time.
inline Walked DrawDepth(const DrawContext& draw, const RasterVertex& v0, const RasterVertex& v1, const RasterVertex& v2,
                        Color c0)
{
    RenderSurface& surface = draw.Surface;
    const DrawState& state = draw.State;
    RasterStats& stats = draw.Stats;
    const Color src = SourceColour(state, c0);
    const float sa = std::clamp(src.a, 0.0f, 1.0f);
    const Color32 bytes{ToByte(src.r), ToByte(src.g), ToByte(src.b), ToByte(sa)};
    const bool test = state.DepthTest;
    const bool write = state.DepthWrite;
    return WalkTriangle(
        draw.Facts.Clip, v0, v1, v2, state.Cull, draw.Facts.BandRows(),
        [&](int y, int xBegin, int xEnd, const Weights& start, const Weights& step)
        {
            Color32* line = surface.Row(y);
            float* depthLine = surface.DepthRow(y);
            const double first = v0.Z * start.A + v1.Z * start.B + v2.Z * start.C;
            const double perPixel = v0.Z * step.A + v1.Z * step.B + v2.Z * step.C;
            std::int64_t written = 0;
            if (test && write)
                written = NearerSpan(depthLine + xBegin, line + xBegin, xEnd - xBegin, first, perPixel, bytes);
            else
                for (int x = xBegin; x < xEnd; ++x)
                {
                    const auto here = static_cast<float>(first + perPixel * static_cast<double>(x - xBegin));
                    if (test && !(here < depthLine[x]))
                        continue;
                    if (write)
                        depthLine[x] = here;
                    line[x] = bytes;
                    ++written;
                }
            stats.Pixels += written;
        });
}

// The texels as they are, a row at a time; the draw's first copying triangle makes the reader.
inline Walked DrawCopy(const DrawContext& draw, std::optional<OpaqueBilinear>& reader, const RasterVertex& v0,
                       const RasterVertex& v1, const RasterVertex& v2)
{
    RenderSurface& surface = draw.Surface;
    const DrawState& state = draw.State;
    const TextureView& texture = state.Texture;
    RasterStats& stats = draw.Stats;
    if (!reader)
        reader.emplace(texture);
    return WalkTriangle(draw.Facts.Clip, v0, v1, v2, state.Cull, draw.Facts.BandRows(),
                        [&](int y, int xBegin, int xEnd, const Weights& w, const Weights& dw)
                        {
                            stats.Pixels += xEnd - xBegin;
                            const double u = v0.U * w.A + v1.U * w.B + v2.U * w.C;
                            const double v = v0.V * w.A + v1.V * w.B + v2.V * w.C;
                            const double du = v0.U * dw.A + v1.U * dw.B + v2.U * dw.C;
                            const double dv = v0.V * dw.A + v1.V * dw.B + v2.V * dw.C;
                            const std::int64_t fx = reader->FixedX(u);
                            const std::int64_t fy = reader->FixedY(v);
                            const std::int64_t stepX = reader->StepX(du);
                            const std::int64_t stepY = reader->StepY(dv);
                            reader->CopySpan(surface, y, xBegin, xEnd - xBegin, fx, fy, stepX, stepY,
                                             state.PixelByPixel,
                                             [&](int k, Color32& pixel)
                                             {
                                                 const double at = k;
                                                 Put(pixel,
                                                     Rasterizer::Sample(texture, static_cast<float>(u + du * at),
                                                                        static_cast<float>(v + dv * at)),
                                                     state.Blend);
                                             });
                        });
}

inline Walked DrawCoverage(const DrawContext& draw, const RasterVertex& v0, const RasterVertex& v1,
                           const RasterVertex& v2, Color c0)
{
    RenderSurface& surface = draw.Surface;
    RasterStats& stats = draw.Stats;
    // Grayscale moves the colour alone: the texture's white leaves it as it is.
    const CoverageSpans spans(draw.State.Texture, SourceColour(draw.State, c0));
    return WalkTriangle(
        draw.Facts.Clip, v0, v1, v2, draw.State.Cull, draw.Facts.BandRows(),
        [&](int y, int xBegin, int xEnd, const Weights& start, const Weights& step)
        {
            stats.Pixels += xEnd - xBegin;
            const auto plane = [&start, &step](float f0, float f1, float f2)
            {
                return Plane{f0 * start.A + f1 * start.B + f2 * start.C, f0 * step.A + f1 * step.B + f2 * step.C};
            };
            spans.Draw(surface.Row(y), xBegin, xEnd, surface.Width(), plane(v0.U, v1.U, v2.U), plane(v0.V, v1.V, v2.V));
        });
}

inline Walked DrawGeneral(const DrawContext& draw, const RasterVertex& v0, const RasterVertex& v1,
                          const RasterVertex& v2, const TriangleColours& colours)
{
    RenderSurface& surface = draw.Surface;
    const DrawState& state = draw.State;
    const TextureView& texture = state.Texture;
    RasterStats& stats = draw.Stats;
    const bool depth = draw.Facts.Depth;
    const bool useMask = draw.Facts.UseMask;
    const bool white = draw.Facts.White;
    // The triangle's values as locals: the span reads them at every pixel.
    const Color c0 = colours.C0;
    const Color c1 = colours.C1;
    const Color c2 = colours.C2;
    const float r0 = colours.R0;
    const float r1 = colours.R1;
    const float r2 = colours.R2;
    const float d0 = colours.D0;
    const float d1 = colours.D1;
    const float d2 = colours.D2;
    const bool flat = colours.Flat;
    const bool pixelFog = colours.PixelFog;
    const bool perspectiveFog = colours.PerspectiveFog;
    return WalkTriangle(
        draw.Facts.Clip, v0, v1, v2, state.Cull, draw.Facts.BandRows(),
        [&](int y, int xBegin, int xEnd, const Weights& start, const Weights& step)
        {
            Color32* line = surface.Row(y);
            float* depthLine = depth ? surface.DepthRow(y) : nullptr;
            const std::uint8_t* maskLine = useMask ? state.Mask->Row(y) : nullptr;
            // Each attribute along the span: its value at the first pixel and its change
            // per pixel.
            const auto plane = [&start, &step](float f0, float f1, float f2)
            {
                return Plane{f0 * start.A + f1 * start.B + f2 * start.C, f0 * step.A + f1 * step.B + f2 * step.C};
            };
            // Only those the pixels read.
            const Plane z = depth ? plane(v0.Z, v1.Z, v2.Z) : Plane{};
            const Plane r = flat ? Plane{} : plane(c0.r, c1.r, c2.r);
            const Plane g = flat ? Plane{} : plane(c0.g, c1.g, c2.g);
            const Plane b = flat ? Plane{} : plane(c0.b, c1.b, c2.b);
            const Plane a = flat ? Plane{} : plane(c0.a, c1.a, c2.a);
            const Plane u = white ? Plane{} : plane(v0.U, v1.U, v2.U);
            const Plane v = white ? Plane{} : plane(v0.V, v1.V, v2.V);
            const bool deep = pixelFog && perspectiveFog;
            const Plane fog = !pixelFog ? Plane{} : deep ? plane(r0 / d0, r1 / d1, r2 / d2) : plane(r0, r1, r2);
            const Plane inverseDepth = deep ? plane(1.0f / d0, 1.0f / d1, 1.0f / d2) : Plane{};
            for (int x = xBegin; x < xEnd; ++x)
            {
                const double k = x - xBegin;
                const auto at = [k](const Plane& p)
                {
                    return p.At(k);
                };
                if (depth)
                {
                    const float depthHere = at(z);
                    float& stored = depthLine[x];
                    if (state.DepthTest && !(depthHere < stored))
                        continue;
                    if (state.DepthWrite)
                        stored = depthHere;
                }
                Color src = flat ? c0 : Color{at(r), at(g), at(b), at(a)};
                if (!white)
                {
                    const Color texel = Rasterizer::Sample(texture, at(u), at(v));
                    src = {src.r * texel.r, src.g * texel.g, src.b * texel.b, src.a * texel.a};
                }
                if (pixelFog)
                {
                    const float visible = deep ? at(fog) / at(inverseDepth) : at(fog);
                    src = Fogged(src, state.FogColour, Visibility(visible));
                }
                if (state.Grayscale > 0.0f)
                    src = Desaturate(src, state.Grayscale);
                if (useMask)
                    src.a *= static_cast<float>(maskLine[x]) * kByte;
                ++stats.Pixels;
                Put(line[x], src, state.Blend);
            }
        });
}

// Rasterises one triangle by the fastest span that writes the general span's bytes for it.
inline Walked DrawTriangle(const DrawContext& draw, std::optional<OpaqueBilinear>& reader, const RasterVertex& v0,
                           const RasterVertex& v1, const RasterVertex& v2, const TriangleColours& colours)
{
    switch (ShadingOf(draw.State, draw.Facts, colours, v0, v1, v2))
    {
    case Shading::Constant:
        return DrawConstant(draw, v0, v1, v2, colours.C0);
    case Shading::Depth:
        return DrawDepth(draw, v0, v1, v2, colours.C0);
    case Shading::Copy:
        return DrawCopy(draw, reader, v0, v1, v2);
    case Shading::Coverage:
        return DrawCoverage(draw, v0, v1, v2, colours.C0);
    case Shading::General:
        break;
    }
    return DrawGeneral(draw, v0, v1, v2, colours);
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
    const DrawFacts facts = FactsOf(surface, clip, vertices.size(), state);
    if (facts.Depth && !surface.HasDepth())
        surface.ClearDepth();
    const DrawContext draw{surface, state, facts, stats};
    // Made by the first triangle that copies texels; its tables serve the draw's other triangles.
    std::optional<OpaqueBilinear> reader;
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3)
    {
        const auto i0 = static_cast<std::uint64_t>(indices[t]);
        const auto i1 = static_cast<std::uint64_t>(indices[t + 1]);
        const auto i2 = static_cast<std::uint64_t>(indices[t + 2]);
        if (i0 >= vertices.size() || i1 >= vertices.size() || i2 >= vertices.size())
        {
            if (facts.FirstBand)
                ++stats.BadIndex;
            continue;
        }
        const RasterVertex& v0 = vertices[i0];
        const RasterVertex& v1 = vertices[i1];
        const RasterVertex& v2 = vertices[i2];
        // Whether this draw counts the triangle (rasterised, culled or skipped).
        bool counts = true;
        if (facts.HasBand)
        {
            const BandShare share = BandShareOf(facts, v0, v1, v2);
            if (share == BandShare::None)
                continue;
            counts = share == BandShare::Counted;
        }
        if (!Finite(v0) || !Finite(v1) || !Finite(v2))
        {
            stats.NonFinite += counts ? 1 : 0;
            continue;
        }
        if (state.DropNearPlane && (v0.Z < 0.0f || v1.Z < 0.0f || v2.Z < 0.0f))
        {
            stats.BehindNear += counts ? 1 : 0;
            continue;
        }
        const Walked walked = DrawTriangle(draw, reader, v0, v1, v2, ColoursOf(state, facts, i0, i1, i2, v0, v1, v2));
        if (!counts)
            continue;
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
        (void)WalkTriangle(clip, vertices[i0], vertices[i1], vertices[i2], CullMode::None, nullptr,
                           [&](int y, int xBegin, int xEnd, const Weights&, const Weights&)
                           {
                               std::fill(mask.Row(y) + xBegin, mask.Row(y) + xEnd, std::uint8_t{255});
                               stats.Pixels += xEnd - xBegin;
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
