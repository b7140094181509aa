#pragma once
// What the rasteriser draws into and reads from: an RGBA8 colour target with an optional float depth buffer, a
// coverage mask of the same size, and a borrowed view of a texture's texels (RGBA or one alpha byte per texel).
// Rows run from the top. One thread owns a surface; while the renderer's row bands draw, each writes only its own
// rows, whose depth memory the owner settled before they started, and whose pending fill the owner either settled
// too or left to the rows themselves (BeginBands).

#include "engine/Color32.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Ruvadi::Engine
{

class RenderTexture;
class Texture2D;

// Side length, in pixels, above which a target is refused: the bound of screenshots and render textures.
inline constexpr int kMaxSurfaceSide = 8192;

// A rectangle of pixels, half open: columns X0 to X1 - 1, rows Y0 to Y1 - 1 (rows from the top).
struct PixelRect
{
    int X0 = 0;
    int Y0 = 0;
    int X1 = 0;
    int Y1 = 0;
    [[nodiscard]] bool Empty() const { return X1 <= X0 || Y1 <= Y0; }
    [[nodiscard]] PixelRect Intersect(const PixelRect& other) const;
    friend constexpr bool operator==(const PixelRect&, const PixelRect&) = default;
};

class RenderSurface
{
public:
    RenderSurface() = default;
    // A width or height of 0, below or above kMaxSurfaceSide gives an empty surface; Valid() says which. Every
    // pixel starts as fill.
    RenderSurface(int width, int height, Color32 fill = {});
    // The same, with the fill written into each row only when the row is first read or written elsewhere than at
    // its written part's end: a picture that overwrites whole rows (a full-screen opaque image) never pays for it.
    enum class Fill
    {
        Now,
        OnFirstUse,
    };
    RenderSurface(int width, int height, Color32 fill, Fill when);
    // Memory left behind by one surface for the next: a surface of the OnFirstUse kind made with a store takes the
    // store's pixels when they are as many as it needs, instead of a new block of memory set to zero (each of its
    // rows is owed its fill, so the bytes it takes over are never read), and its depth buffer's memory (what was in
    // it does not count: the surface has no depth until its first ClearDepth or depth-tested draw); it leaves both
    // there when it goes. The renderer's screens share one, so a frame drawn after a frame neither clears its screen
    // twice nor page-faults a new depth buffer.
    struct Memory
    {
        std::vector<Color32> Pixels;
        std::vector<float> Depth;
    };
    using MemoryStore = std::shared_ptr<Memory>;
    RenderSurface(int width, int height, Color32 fill, Fill when, MemoryStore store);
    ~RenderSurface();
    RenderSurface(const RenderSurface&) = default;
    RenderSurface& operator=(const RenderSurface&) = default;
    RenderSurface(RenderSurface&&) noexcept = default;
    RenderSurface& operator=(RenderSurface&&) noexcept = default;

    [[nodiscard]] static bool ValidSize(int width, int height);
    [[nodiscard]] bool Valid() const { return m_width > 0 && m_height > 0; }
    [[nodiscard]] int Width() const { return m_width; }
    [[nodiscard]] int Height() const { return m_height; }
    [[nodiscard]] PixelRect Bounds() const { return {0, 0, m_width, m_height}; }

    void Clear(Color32 color);
    // Writes count pixels of one colour from out on, several a store.
    static void FillPixels(Color32* out, std::size_t count, Color32 color);
    // Depth 1 (the far plane) everywhere; the buffer is made on first use, so 2D drawing never pays for it.
    void ClearDepth();
    // For a picture drawn in row bands at once: ReadyDepth gives every pixel depth memory and counts the surface as
    // having depth, on the thread that owns the surface, leaving the values to ClearDepthRows, which the bands then
    // call for their own rows (each row once) before they read it; together they are a ClearDepth.
    void ReadyDepth();
    void ClearDepthRows(int from, int to);
    [[nodiscard]] bool HasDepth() const { return m_hasDepth; }
    // Writes the fill still owed to rows from to to - 1: afterwards reading or writing them changes nothing but their
    // pixels, so bands on other threads may draw into them at once.
    void SettleRowsNow(int from, int to)
    {
        if (!m_unfilled.empty())
            SettleRows(from, to);
    }
    // For a picture drawn in row bands at once whose rows are left owing their fill: from BeginBands to EndBands a
    // row's owed fill is its own alone (reading or writing a row touches nothing another row's band does), and
    // EndBands, on the thread that owns the surface once the bands are done, sums up again what is owed.
    void BeginBands() { m_inBands = true; }
    void EndBands();

    [[nodiscard]] Color32 Pixel(int x, int row) const
    {
        SettleRow(row);
        return m_color[Index(x, row)];
    }
    [[nodiscard]] Color32* Row(int row)
    {
        SettleRow(row);
        return m_color.data() + Index(0, row);
    }
    // A row whose columns x0 to x1 - 1 the caller writes at once without reading them: where a row's fill is still
    // to be written and x0 is where its written part ends, the fill is left out there.
    [[nodiscard]] Color32* RowToOverwrite(int row, int x0, int x1);
    // Columns x0 to x1 - 1 of a row in one colour, written as RowToOverwrite lets them be, many pixels a store.
    void FillSpan(int row, int x0, int x1, Color32 color);
    [[nodiscard]] float* DepthRow(int row) { return m_depth.data() + Index(0, row); }
    [[nodiscard]] const std::vector<Color32>& Pixels() const
    {
        Settle();
        return m_color;
    }
    [[nodiscard]] std::vector<Color32>& Pixels()
    {
        Settle();
        return m_color;
    }
    // Takes over pixels kept elsewhere (a render texture's), width x height of them; false, and nothing taken, when
    // the count does not match or the size is refused. TakePixels hands them back and leaves the surface empty.
    bool Adopt(int width, int height, std::vector<Color32>& pixels);
    [[nodiscard]] std::vector<Color32> TakePixels();
    // A copy as a texture (rows from the top, as the surface keeps them).
    [[nodiscard]] Texture2D ToTexture() const;

private:
    [[nodiscard]] std::size_t Index(int x, int row) const
    {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x);
    }

    // Writes the fill still owed to one row, or to all of them.
    void SettleRow(int row) const
    {
        if (!m_unfilled.empty() && m_unfilled[static_cast<std::size_t>(row)] != kSettled)
            SettleRows(row, row + 1);
    }
    void Settle() const
    {
        if (!m_unfilled.empty())
            SettleRows(0, m_height);
    }
    void SettleRows(int from, int to) const;

    static constexpr int kSettled = -1;

    int m_width = 0;
    int m_height = 0;
    // Mutable for the fill owed: reading a pixel writes it first, which changes no value that can be seen.
    mutable std::vector<Color32> m_color;
    std::vector<float> m_depth;
    bool m_hasDepth = false; // m_depth holds this surface's depth (else only memory kept for it)
    // Per row, while any fill is owed: the column up to which the row was written over instead (its fill is owed
    // from there on), or kSettled.
    mutable std::vector<int> m_unfilled;
    mutable int m_owedRows = 0; // not kept between BeginBands and EndBands
    bool m_inBands = false;
    Color32 m_fill;
    MemoryStore m_store; // where its memory goes when it does
};

// Where a graphic mask lets drawing through: 0 hides, 255 shows.
class CoverageMask
{
public:
    CoverageMask(int width, int height, std::uint8_t value)
        : m_width(width), m_height(height),
          m_values(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), value)
    {
    }
    [[nodiscard]] int Width() const { return m_width; }
    [[nodiscard]] int Height() const { return m_height; }
    [[nodiscard]] std::uint8_t At(int x, int row) const
    {
        return m_values[static_cast<std::size_t>(row) * static_cast<std::size_t>(m_width) +
                        static_cast<std::size_t>(x)];
    }
    [[nodiscard]] std::uint8_t* Row(int row)
    {
        return m_values.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(m_width);
    }
    [[nodiscard]] const std::uint8_t* Row(int row) const
    {
        return m_values.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(m_width);
    }

private:
    int m_width;
    int m_height;
    std::vector<std::uint8_t> m_values;
};

// Texels the rasteriser samples: either RGBA (Rgba) or coverage bytes read as white with that alpha (Alpha). A bound
// view of 0 x 0 texels samples as transparent; an unbound view is plain white.
struct TextureView
{
    int Width = 0;
    int Height = 0;
    const Color32* Rgba = nullptr;
    const std::uint8_t* Alpha = nullptr;
    bool Point = false; // point sampling instead of bilinear
    bool Bound = false; // false: no texture, plain white

    [[nodiscard]] static TextureView Of(const Texture2D& texture);
    // A render texture's pixels as the last camera drawing into it left them; none before it is created.
    [[nodiscard]] static std::optional<TextureView> Of(const RenderTexture& texture);
    [[nodiscard]] bool IsWhite() const { return !Bound; }
};

} // namespace Ruvadi::Engine
