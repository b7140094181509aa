#include "engine/render/BilinearRows.h"

#include "engine/render/RenderSurface.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
// Eight pixels a step on x86-64 processors that have 256-bit integer lanes, chosen when the program runs.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define RUVADI_BILINEAR_ROWS_WIDE 1
#include <immintrin.h>
#endif

namespace Ruvadi::Engine
{
namespace
{

// A column blended between two texel rows is 0 to 255 * 256; less this it fits a signed 16-bit lane.
constexpr std::int32_t kBias = 32640;
// Both weights add up to 256, so the two biased columns lack 256 * kBias of the sum; with the rounding half
// (2^15) that is 128 * 2^16 to add back before the division by 2^16.
constexpr std::int32_t kUnbias = 128 << 16;
// Steps beyond this many texels (in 32.32 fixed point) are not kept between rows: their line of positions could
// leave 64 bits.
constexpr std::int64_t kKeptStep = 1ll << 40;

// The weight of the right texel at a fixed-point position: its fraction rounded to 1/256 (0 to 256).
std::uint32_t Fraction(std::int64_t position)
{
    return static_cast<std::uint32_t>(((position & 0xFFFFFFFF) + (1ll << 23)) >> 24);
}

std::uint8_t Channel(std::int16_t left, std::int16_t right, std::uint32_t weights)
{
    const auto leftWeight = static_cast<std::int32_t>(weights & 0xFFFF);
    const auto rightWeight = static_cast<std::int32_t>(weights >> 16);
    return static_cast<std::uint8_t>((left * leftWeight + right * rightWeight + kUnbias) >> 16);
}

#if defined(RUVADI_BILINEAR_ROWS_WIDE)
bool HasWideLanes()
{
    static const bool s_wide = __builtin_cpu_supports("avx2") != 0;
    return s_wide;
}

// Two pixels of the four-pixel loop's arithmetic, one a half: at holds their taps (pair offset, weights), pair the
// blended columns.
__attribute__((target("avx2"))) inline __m256i TwoPixels(const std::int32_t* at, const std::uint8_t* pair)
{
    // Each pixel's weights across its own half.
    const __m256i spread = _mm256_setr_epi32(1, 1, 1, 1, 3, 3, 3, 3);
    const __m128i left = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pair + at[0]));
    const __m128i right = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pair + at[2]));
    const __m256i columns = _mm256_inserti128_si256(_mm256_castsi128_si256(left), right, 1);
    const __m256i weights = _mm256_permutevar8x32_epi32(
        _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at))), spread);
    return _mm256_srai_epi32(_mm256_madd_epi16(columns, weights), 16);
}

// The four-pixel loop's arithmetic, eight pixels a step. Returns how many pixels it wrote (a multiple of 8).
__attribute__((target("avx2"))) int WriteEight(Color32* out, int count, const void* taps, const void* pairs)
{
    const auto* tap = static_cast<const std::int32_t*>(taps); // pair offset, weights, pair offset, weights, ...
    const auto* pair = static_cast<const std::uint8_t*>(pairs);
    const __m256i flip = _mm256_set1_epi8(static_cast<char>(0x80));
    // The packs work within halves: pixels 0, 2, 4, 6 end in the low half and 1, 3, 5, 7 in the high one.
    const __m256i order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
    int k = 0;
    for (; k + 8 <= count; k += 8)
    {
        const __m256i low = _mm256_packs_epi32(TwoPixels(tap + 2 * k, pair), TwoPixels(tap + 2 * k + 4, pair));
        const __m256i high = _mm256_packs_epi32(TwoPixels(tap + 2 * k + 8, pair), TwoPixels(tap + 2 * k + 12, pair));
        const __m256i bytes = _mm256_permutevar8x32_epi32(_mm256_packs_epi16(low, high), order);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + k), _mm256_xor_si256(bytes, flip));
    }
    return k;
}

// FillTaps four taps a step: (pair offset, weights) of each position, clamped to the texels; taps as 64-bit words,
// the offset low. Returns how many it wrote (a multiple of 4); count is at least 8, so that four steps fit the span.
__attribute__((target("avx2"))) int FillFour(void* taps, int count, std::int64_t start, std::int64_t step,
                                             std::int64_t maxX)
{
    auto* out = static_cast<std::uint8_t*>(taps);
    const __m256i zero = _mm256_setzero_si256();
    const __m256i last = _mm256_set1_epi64x(maxX);
    const __m256i fraction = _mm256_set1_epi64x(0xFFFFFFFF);
    const __m256i half = _mm256_set1_epi64x(1ll << 23);
    const __m256i whole = _mm256_set1_epi64x(256);
    const __m256i stride = _mm256_set1_epi64x(4 * step);
    __m256i position = _mm256_add_epi64(_mm256_set1_epi64x(start), _mm256_setr_epi64x(0, step, 2 * step, 3 * step));
    int k = 0;
    for (; k + 4 <= count; k += 4, position = _mm256_add_epi64(position, stride))
    {
        __m256i clamped = _mm256_blendv_epi8(position, zero, _mm256_cmpgt_epi64(zero, position));
        clamped = _mm256_blendv_epi8(clamped, last, _mm256_cmpgt_epi64(clamped, last));
        const __m256i tx = _mm256_srli_epi64(_mm256_add_epi64(_mm256_and_si256(clamped, fraction), half), 24);
        const __m256i weights = _mm256_or_si256(_mm256_sub_epi64(whole, tx), _mm256_slli_epi64(tx, 16));
        _mm256_storeu_si256(
            reinterpret_cast<__m256i*>(out + 8 * k),
            _mm256_or_si256(_mm256_slli_epi64(_mm256_srli_epi64(clamped, 32), 4), _mm256_slli_epi64(weights, 32)));
    }
    return k;
}
#endif

} // namespace

BilinearRows::BilinearRows(const TextureView& texture)
    : m_texels(texture.Rgba), m_width(texture.Width), m_height(texture.Height),
      m_maxX(static_cast<std::int64_t>(texture.Width - 1) << 32),
      m_maxY(static_cast<std::int64_t>(texture.Height - 1) << 32)
{
}

bool BilinearRows::Prepare(int x, int count, std::int64_t fx, std::int64_t fy, std::int64_t stepX)
{
    m_count = std::max(count, 0);
    m_spanTaps = nullptr;
    m_spanTexels = nullptr;
    if (count <= 0)
        return true;
    const std::int64_t last = fx + stepX * (count - 1);
    const auto first = static_cast<int>(std::clamp<std::int64_t>(std::min(fx, last), 0, m_maxX) >> 32);
    const auto final = static_cast<int>(std::clamp<std::int64_t>(std::max(fx, last), 0, m_maxX) >> 32);
    // The columns read, and the one right of the last.
    if (final - first + 2 > count + 1)
        return false;
    const std::int64_t cy = std::clamp<std::int64_t>(fy, 0, m_maxY);
    const auto y = static_cast<int>(cy >> 32);
    const int y1 = std::min(y + 1, m_height - 1);
    const std::uint32_t ty = Fraction(cy);

    // One texel per pixel on the texels' centres (or a hair short of the next ones): the texels as they are.
    const std::uint32_t tx = Fraction(fx);
    if (stepX == (1ll << 32) && (tx == 0 || tx == 256) && (ty == 0 || ty == 256) && fx >= 0 && last <= m_maxX)
    {
        if (!Opaque(first, std::min(final + 1, m_width - 1), y, y1))
            return false;
        const int row = ty == 256 ? y1 : y;
        m_spanTexels = m_texels + static_cast<std::size_t>(row) * static_cast<std::size_t>(m_width) +
                       static_cast<std::size_t>(first + (tx == 256 ? 1 : 0));
        return true;
    }
    if (!Blend(y, y1, ty, first, final))
        return false;
    const Taps& taps = TapsFor(x, count, fx, stepX);
    m_spanTaps = taps.Of.data() + (x - taps.From);
    return true;
}

void BilinearRows::Write(Color32* out) const
{
    const int count = m_count;
    if (m_spanTexels != nullptr)
    {
        std::memcpy(out, m_spanTexels, static_cast<std::size_t>(count) * sizeof(Color32));
        return;
    }
    const Tap* tap = m_spanTaps;
    const Pair* pairs = m_pairs.data();
    int k = 0;
#if defined(RUVADI_BILINEAR_ROWS_WIDE)
    static_assert(sizeof(Tap) == 8 && sizeof(Pair) == 16);
    if (HasWideLanes())
        k = WriteEight(out, count, tap, pairs);
#endif
#if defined(__SSE2__)
    // Four pixels a step: each pixel's four channels as the sum of two products in one multiply-add, then packed
    // to bytes (the sums less 128 * 2^16 fit signed bytes after the shift; the flip of the top bit adds 128 back).
    const __m128i flip = _mm_set1_epi8(static_cast<char>(0x80));
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(pairs);
    const auto blend = [bytes](const Tap& t)
    {
        const __m128i pair = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + t.Offset));
        return _mm_srai_epi32(_mm_madd_epi16(pair, _mm_set1_epi32(static_cast<int>(t.Weights))), 16);
    };
    for (; k + 4 <= count; k += 4)
    {
        const __m128i low = _mm_packs_epi32(blend(tap[k]), blend(tap[k + 1]));
        const __m128i high = _mm_packs_epi32(blend(tap[k + 2]), blend(tap[k + 3]));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k), _mm_xor_si128(_mm_packs_epi16(low, high), flip));
    }
#endif
    for (; k < count; ++k)
    {
        const Pair& p = pairs[tap[k].Offset / static_cast<std::int32_t>(sizeof(Pair))];
        const std::uint32_t w = tap[k].Weights;
        out[k] = {Channel(p[0], p[1], w), Channel(p[2], p[3], w), Channel(p[4], p[5], w), Channel(p[6], p[7], w)};
    }
}

// Every texel the blend would weigh must be opaque, as for any other span: the columns read and the one right of
// the last, in both rows.
bool BilinearRows::Opaque(int first, int last, int y, int y1) const
{
    const Color32* upper = m_texels + static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width);
    const Color32* lower = m_texels + static_cast<std::size_t>(y1) * static_cast<std::size_t>(m_width);
    bool opaque = true;
    for (int i = first; i <= last; ++i)
        opaque = opaque && upper[i].a == 255 && lower[i].a == 255;
    return opaque;
}

bool BilinearRows::Blend(int y, int y1, std::uint32_t ty, int first, int final)
{
    if (y == m_pairsY && ty == m_pairsTy)
    {
        if (first >= m_pairsFrom && final <= m_pairsTo)
            return true;
        // The same rows further along: blend the columns not yet blended.
        const int from = std::min(first, m_pairsFrom);
        const int to = std::max(final, m_pairsTo);
        const int doneFrom = m_pairsFrom;
        const int doneTo = m_pairsTo;
        if ((from < doneFrom && !BlendColumns(y, y1, ty, from, doneFrom - 1)) ||
            (to > doneTo && !BlendColumns(y, y1, ty, doneTo + 1, to)))
        {
            m_pairsY = -1;
            return false;
        }
        m_pairsFrom = from;
        m_pairsTo = to;
        return true;
    }
    m_pairsY = -1;
    if (!BlendColumns(y, y1, ty, first, final))
        return false;
    m_pairsY = y;
    m_pairsTy = ty;
    m_pairsFrom = first;
    m_pairsTo = final;
    return true;
}

bool BilinearRows::BlendColumns(int y, int y1, std::uint32_t ty, int from, int to)
{
    m_pairs.resize(static_cast<std::size_t>(m_width));
    m_columns.resize(static_cast<std::size_t>(m_width) + 1);
    const int end = std::min(to + 1, m_width - 1);
    const Color32* upperRow = m_texels + static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width);
    const Color32* lowerRow = m_texels + static_cast<std::size_t>(y1) * static_cast<std::size_t>(m_width);
    auto* columns = m_columns.data();
    Pair* pairs = m_pairs.data();
    int i = from;
    bool opaque = true;
#if defined(__SSE2__)
    {
        // Four pairs a step from the blends of columns i to i + 3 and of i + 1 to i + 4, as 16-bit lanes:
        // upper * (256 - ty) + lower * ty stays within 16 bits.
        const __m128i zero = _mm_setzero_si128();
        const __m128i upperWeight = _mm_set1_epi16(static_cast<short>(256 - ty));
        const __m128i lowerWeight = _mm_set1_epi16(static_cast<short>(ty));
        const __m128i bias = _mm_set1_epi16(static_cast<short>(kBias));
        __m128i all = _mm_set1_epi8(static_cast<char>(0xFF));
        const auto blend = [&](__m128i u, __m128i l)
        {
            return _mm_sub_epi16(_mm_add_epi16(_mm_mullo_epi16(u, upperWeight), _mm_mullo_epi16(l, lowerWeight)), bias);
        };
        const auto store = [pairs](int at, __m128i pair)
        {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(pairs[at].data()), pair);
        };
        for (; i + 4 <= end && i + 3 <= to; i += 4)
        {
            const __m128i upper = _mm_loadu_si128(reinterpret_cast<const __m128i*>(upperRow + i));
            const __m128i lower = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lowerRow + i));
            const __m128i upperNext = _mm_loadu_si128(reinterpret_cast<const __m128i*>(upperRow + i + 1));
            const __m128i lowerNext = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lowerRow + i + 1));
            all = _mm_and_si128(all, _mm_and_si128(_mm_and_si128(upper, lower), _mm_and_si128(upperNext, lowerNext)));
            const __m128i first = blend(_mm_unpacklo_epi8(upper, zero), _mm_unpacklo_epi8(lower, zero));
            const __m128i third = blend(_mm_unpackhi_epi8(upper, zero), _mm_unpackhi_epi8(lower, zero));
            const __m128i second = blend(_mm_unpacklo_epi8(upperNext, zero), _mm_unpacklo_epi8(lowerNext, zero));
            const __m128i fourth = blend(_mm_unpackhi_epi8(upperNext, zero), _mm_unpackhi_epi8(lowerNext, zero));
            store(i, _mm_unpacklo_epi16(first, second));
            store(i + 1, _mm_unpackhi_epi16(first, second));
            store(i + 2, _mm_unpacklo_epi16(third, fourth));
            store(i + 3, _mm_unpackhi_epi16(third, fourth));
        }
        // The alpha bytes of every texel read.
        opaque = (_mm_movemask_epi8(_mm_cmpeq_epi8(all, _mm_set1_epi8(static_cast<char>(0xFF)))) & 0x8888) == 0x8888;
    }
#endif
    // The rest a column at a time.
    const int rest = i;
    const auto top = static_cast<std::int32_t>(256 - ty);
    const auto bottom = static_cast<std::int32_t>(ty);
    for (; i <= end; ++i)
    {
        const Color32 upper = upperRow[i];
        const Color32 lower = lowerRow[i];
        opaque = opaque && upper.a == 255 && lower.a == 255;
        const auto blend = [top, bottom](std::uint8_t u, std::uint8_t l)
        {
            return static_cast<std::int16_t>(u * top + l * bottom - kBias);
        };
        columns[i] = {blend(upper.r, lower.r), blend(upper.g, lower.g), blend(upper.b, lower.b),
                      blend(upper.a, lower.a)};
    }
    if (!opaque)
        return false;
    // The clamped edge repeats the last column.
    if (end < to + 1)
        columns[to + 1] = columns[end];
    for (i = rest; i <= to; ++i)
    {
        const auto& left = columns[i];
        const auto& right = columns[i + 1];
        pairs[i] = {left[0], right[0], left[1], right[1], left[2], right[2], left[3], right[3]};
    }
    return true;
}

const BilinearRows::Taps& BilinearRows::TapsFor(int x, int count, std::int64_t fx, std::int64_t stepX)
{
    const bool kept = stepX <= kKeptStep && stepX >= -kKeptStep;
    // The position at target column 0 of the line the span lies on: spans of other rows and of the other triangle
    // of a quad often lie on the same one.
    const std::int64_t line = kept ? fx - stepX * x : 0;
    for (std::size_t i = 0; i < m_taps.size(); ++i)
    {
        Taps& taps = m_taps[i];
        if (!kept || !taps.Valid || taps.Line != line || taps.Step != stepX)
            continue;
        m_lastTaps = static_cast<int>(i);
        if (taps.From <= x && x + count <= taps.To)
            return taps;
        // The same line further along: the taps of the new columns only.
        const int from = std::min(taps.From, x);
        const int to = std::max(taps.To, x + count);
        taps.Of.insert(taps.Of.begin(), static_cast<std::size_t>(taps.From - from), Tap{});
        taps.Of.resize(static_cast<std::size_t>(to - from));
        FillTaps(taps.Of.data(), taps.From - from, line + stepX * from, stepX);
        FillTaps(taps.Of.data() + (taps.To - from), to - taps.To, line + stepX * taps.To, stepX);
        taps.From = from;
        taps.To = to;
        return taps;
    }
    m_lastTaps = 1 - m_lastTaps;
    Taps& taps = m_taps[static_cast<std::size_t>(m_lastTaps)];
    taps.Valid = kept;
    taps.Line = line;
    taps.Step = stepX;
    taps.From = x;
    taps.To = x + count;
    taps.Of.resize(static_cast<std::size_t>(count));
    FillTaps(taps.Of.data(), count, fx, stepX);
    return taps;
}

void BilinearRows::FillTaps(Tap* out, int count, std::int64_t start, std::int64_t step) const
{
    int k = 0;
#if defined(RUVADI_BILINEAR_ROWS_WIDE)
    if (count >= 8 && HasWideLanes())
        k = FillFour(out, count, start, step, m_maxX);
#endif
    for (; k < count; ++k)
    {
        const std::int64_t cx = std::clamp<std::int64_t>(start + step * k, 0, m_maxX);
        const std::uint32_t tx = Fraction(cx);
        out[k] = {static_cast<std::int32_t>((cx >> 32) * static_cast<std::int64_t>(sizeof(Pair))),
                  (256 - tx) | (tx << 16)};
    }
}

} // namespace Ruvadi::Engine
