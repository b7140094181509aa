/*
 * Keeps a drawing target's colour and depth memory and puts off its background fill row by row.
 * While fill is owed, m_unfilled holds for each row the column from which it is still to be
 * written: RowToOverwrite moves that column on as a row is written from left to right, while Row,
 * Pixel and Pixels first have SettleRows write the rest. An empty m_unfilled means that nothing is
 * owed. FillPixels does the writing with the widest stores the processor has, and the texture
 * views borrow their pixels without copying.
 */
#include "engine/render/RenderSurface.h"

#include "engine/RenderTexture.h"
#include "engine/Texture2D.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#endif

namespace Ruvadi::Engine
{
namespace
{

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define RUVADI_SURFACE_WIDE_FILL 1
// Eight pixels a store on processors with 256-bit lanes, chosen when the program runs.
bool HasWideStores()
{
    static const bool s_wide = __builtin_cpu_supports("avx2") != 0;
    return s_wide;
}

// Needs HasWideStores to be true, or the processor stops at an unknown instruction. A count of 45
// is written as 32, then 8, then 5 single pixels.
__attribute__((target("avx2"))) void FillWide(Color32* out, std::size_t count, Color32 color)
{
    std::uint32_t word = 0;
    std::memcpy(&word, &color, sizeof word);
    const __m256i eight = _mm256_set1_epi32(static_cast<int>(word));
    std::size_t i = 0;
    for (; i + 32 <= count; i += 32)
    {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), eight);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i + 8), eight);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i + 16), eight);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i + 24), eight);
    }
    for (; i + 8 <= count; i += 8)
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), eight);
    for (; i < count; ++i)
        out[i] = color;
}

// Sixteen pixels a store, each store a whole aligned cache line: processors that have 512-bit lanes need not read a
// line that a store writes whole.
bool HasWholeLineStores()
{
    static const bool s_whole = __builtin_cpu_supports("avx512f") != 0;
    return s_whole;
}

__attribute__((target("avx512f"))) void FillLines(Color32* out, std::size_t count, Color32 color)
{
    std::uint32_t word = 0;
    std::memcpy(&word, &color, sizeof word);
    const __m512i sixteen = _mm512_set1_epi32(static_cast<int>(word));
    std::size_t i = 0;
    // Up to the first line's start (pixels are 4-byte aligned, lines 64).
    const auto misalignment = reinterpret_cast<std::uintptr_t>(out) % 64;
    if (misalignment != 0)
    {
        // An address 48 bytes into a line leaves 16 bytes, so head is 4 and the mask 0b1111. At
        // least one pixel is misaligned here, so head is at most 15 and the mask fits its 16 bits.
        const std::size_t head = std::min(count, (64 - misalignment) / sizeof(Color32));
        _mm512_mask_storeu_epi32(out, static_cast<__mmask16>((1u << head) - 1u), sixteen);
        i = head;
    }
    // This store faults on an address that is not a multiple of 64, so the head has to be written
    // first.
    for (; i + 16 <= count; i += 16)
        _mm512_store_si512(reinterpret_cast<void*>(out + i), sixteen);
    if (i < count)
        _mm512_mask_storeu_epi32(out + i, static_cast<__mmask16>((1u << (count - i)) - 1u), sixteen);
}
#endif

} // namespace

void RenderSurface::FillPixels(Color32* out, std::size_t count, Color32 color)
{
#if defined(RUVADI_SURFACE_WIDE_FILL)
    // From 32 pixels on, a head of at most 15 still leaves a whole line to store.
    if (count >= 32 && HasWholeLineStores())
    {
        FillLines(out, count, color);
        return;
    }
    if (count >= 8 && HasWideStores())
    {
        FillWide(out, count, color);
        return;
    }
#endif
    // A block of 16 a store (a loop of single pixels is several times slower).
    std::array<Color32, 16> block;
    block.fill(color);
    std::size_t i = 0;
    for (; i + block.size() <= count; i += block.size())
        std::memcpy(static_cast<void*>(out + i), block.data(), sizeof block);
    for (; i < count; ++i)
        out[i] = color;
}

PixelRect PixelRect::Intersect(const PixelRect& other) const
{
    PixelRect r{std::max(X0, other.X0), std::max(Y0, other.Y0), std::min(X1, other.X1), std::min(Y1, other.Y1)};
    // Rectangles that do not meet give crossed edges, such as X0 20 and X1 10; they become all
    // zeros, so empty results compare equal.
    if (r.Empty())
        return {};
    return r;
}

bool RenderSurface::ValidSize(int width, int height)
{
    return width > 0 && height > 0 && width <= kMaxSurfaceSide && height <= kMaxSurfaceSide;
}

RenderSurface::RenderSurface(int width, int height, Color32 fill)
{
    if (!ValidSize(width, height))
        return;
    m_width = width;
    m_height = height;
    m_color.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    // resize has already set each pixel to Color32{}, so that colour needs no second pass.
    if (fill != Color32{})
        FillPixels(m_color.data(), m_color.size(), fill);
}

RenderSurface::RenderSurface(int width, int height, Color32 fill, Fill when)
    : RenderSurface(width, height, fill, when, nullptr)
{
}

RenderSurface::RenderSurface(int width, int height, Color32 fill, Fill when, MemoryStore store)
{
    // Nothing can be owed in these cases, so the plain constructor serves; m_store stays null and
    // the store is left untouched.
    if (when == Fill::Now || fill == Color32{} || !ValidSize(width, height))
    {
        *this = RenderSurface(width, height, when == Fill::Now ? fill : Color32{});
        return;
    }
    m_width = width;
    m_height = height;
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // The swap leaves the store without pixels, so a second surface made from it while this one
    // lives allocates its own.
    if (store != nullptr && store->Pixels.size() == count)
        m_color.swap(store->Pixels);
    else
        m_color.resize(count);
    if (store != nullptr)
        m_depth.swap(store->Depth);
    m_store = std::move(store);
    m_fill = fill;
    m_unfilled.assign(static_cast<std::size_t>(height), 0);
    m_owedRows = height;
}

RenderSurface::~RenderSurface()
{
    // A moved-from surface has a null store, so only the surface that took over its memory hands
    // it back.
    if (m_store == nullptr)
        return;
    if (!m_color.empty())
        m_store->Pixels.swap(m_color);
    // The larger block is kept, so a small surface does not shrink what a later large one can
    // reuse.
    if (m_depth.capacity() > m_store->Depth.capacity())
        m_store->Depth.swap(m_depth);
}

Color32* RenderSurface::RowToOverwrite(int row, int x0, int x1)
{
    if (!m_unfilled.empty())
    {
        int& unfilled = m_unfilled[static_cast<std::size_t>(row)];
        // In a row 100 wide, writing columns 0 to 39 moves this from 0 to 40, and writing 40 to 99
        // then settles the row with no fill at all. Starting at 60 instead would go through Row,
        // which fills 40 to 99 first. The pointer returned is to column 0, not x0.
        if (unfilled != kSettled && unfilled == x0 && x1 > x0)
        {
            unfilled = x1;
            if (x1 >= m_width)
            {
                unfilled = kSettled;
                // The count and the vector's size are shared by all rows, so bands leave them
                // alone and EndBands recounts.
                if (!m_inBands && --m_owedRows == 0)
                    m_unfilled.clear();
            }
            return m_color.data() + Index(0, row);
        }
    }
    return Row(row);
}

void RenderSurface::FillSpan(int row, int x0, int x1, Color32 color)
{
    // A negative width would turn into a huge count in the cast below.
    if (x1 <= x0)
        return;
    FillPixels(RowToOverwrite(row, x0, x1) + x0, static_cast<std::size_t>(x1 - x0), color);
}

// Callers check first that m_unfilled is not empty, since it is indexed here without a test.
void RenderSurface::SettleRows(int from, int to) const
{
    for (int row = from; row < to; ++row)
    {
        int& unfilled = m_unfilled[static_cast<std::size_t>(row)];
        if (unfilled == kSettled)
            continue;
        Color32* line = m_color.data() + Index(0, row);
        // Starts at the owed column, so pixels already drawn to its left survive.
        FillPixels(line + unfilled, static_cast<std::size_t>(m_width - unfilled), m_fill);
        unfilled = kSettled;
        if (!m_inBands)
            --m_owedRows;
    }
    if (!m_inBands && m_owedRows == 0)
        m_unfilled.clear();
}

void RenderSurface::EndBands()
{
    m_inBands = false;
    if (m_unfilled.empty())
        return;
    m_owedRows = static_cast<int>(
        std::count_if(m_unfilled.begin(), m_unfilled.end(), [](int unfilled) { return unfilled != kSettled; }));
    if (m_owedRows == 0)
        m_unfilled.clear();
}

bool RenderSurface::Adopt(int width, int height, std::vector<Color32>& pixels)
{
    if (!ValidSize(width, height) ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        return false;
    m_width = width;
    m_height = height;
    m_color.swap(pixels);
    m_depth.clear();
    m_hasDepth = false;
    // Fill owed to the old picture must be forgotten, or a later read would paint it over the
    // adopted pixels.
    m_unfilled.clear();
    m_owedRows = 0;
    return true;
}

std::vector<Color32> RenderSurface::TakePixels()
{
    // Comes before the swap: the fill is written into m_color, which is empty afterwards.
    Settle();
    std::vector<Color32> pixels;
    pixels.swap(m_color);
    m_width = 0;
    m_height = 0;
    m_depth.clear();
    m_hasDepth = false;
    return pixels;
}

void RenderSurface::Clear(Color32 color)
{
    // Each pixel is overwritten below, and a debt left standing would later put m_fill over the
    // new colour.
    m_unfilled.clear();
    m_owedRows = 0;
    FillPixels(m_color.data(), m_color.size(), color);
}

void RenderSurface::ClearDepth()
{
    if (m_depth.size() == m_color.size())
        std::fill(m_depth.begin(), m_depth.end(), 1.0f);
    else
        m_depth.assign(m_color.size(), 1.0f);
    m_hasDepth = true;
}

void RenderSurface::ReadyDepth()
{
    if (m_depth.size() != m_color.size())
        m_depth.resize(m_color.size());
    m_hasDepth = true;
}

void RenderSurface::ClearDepthRows(int from, int to)
{
    if (to <= from)
        return;
    // Needs the memory from ReadyDepth; to may equal the height, which gives the buffer's end.
    std::fill(m_depth.begin() + static_cast<std::ptrdiff_t>(Index(0, from)),
              m_depth.begin() + static_cast<std::ptrdiff_t>(Index(0, to)), 1.0f);
}

Texture2D RenderSurface::ToTexture() const
{
    Texture2D texture(m_width, m_height);
    for (int row = 0; row < m_height; ++row)
        for (int x = 0; x < m_width; ++x)
            texture.SetPixel(x, row, Pixel(x, row));
    return texture;
}

namespace
{

TextureView RgbaView(int width, int height, const Color32* pixels)
{
    TextureView view;
    view.Width = width;
    view.Height = height;
    view.Rgba = pixels;
    view.Bound = true;
    return view;
}

} // namespace

TextureView TextureView::Of(const Texture2D& texture)
{
    return RgbaView(texture.Width(), texture.Height(), texture.Pixels().data());
}

std::optional<TextureView> TextureView::Of(const RenderTexture& texture)
{
    const auto& pixels = texture.Pixels();
    // While RenderCamera draws into a render texture, Adopt has swapped its pixels for an empty
    // vector; the size test then gives no view instead of one that reads past the end.
    if (!texture.IsCreated() ||
        pixels.size() != static_cast<std::size_t>(texture.Width()) * static_cast<std::size_t>(texture.Height()))
        return std::nullopt;
    return RgbaView(texture.Width(), texture.Height(), pixels.data());
}

} // namespace Ruvadi::Engine
