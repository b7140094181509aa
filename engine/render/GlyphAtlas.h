#pragma once
// Glyph coverage cached per face, pixel size and glyph: alpha pages filled shelf by shelf. A glyph is rasterised
// once and then read from its page. Owned by its font face and freed with it. Main thread only.

#include "engine/render/RenderSurface.h"

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

namespace Ruvadi::Engine
{

// Where a glyph's coverage lies and how it sits on the pen: Left and Top are pixels right of the pen and above the
// baseline of its upper left corner.
struct GlyphImage
{
    int Page = -1; // -1: nothing to draw (a space, or a glyph too big for a page)
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
    int Left = 0;
    int Top = 0;
};

struct GlyphKey
{
    std::uint32_t Glyph = 0;
    std::int32_t Size64 = 0; // pixel size in 1/64 pixel
    std::uint8_t Flags = 0;  // synthetic bold, italic
    friend bool operator<(const GlyphKey& p, const GlyphKey& q)
    {
        return std::tie(p.Glyph, p.Size64, p.Flags) < std::tie(q.Glyph, q.Size64, q.Flags);
    }
};

class GlyphAtlas
{
public:
    static constexpr int kPageSize = 1024;

    [[nodiscard]] const GlyphImage* Find(const GlyphKey& key) const;
    // Copies the coverage rows (width bytes each, pitch apart) into a page and keeps the placement under the key.
    const GlyphImage& Insert(const GlyphKey& key, int width, int height, int left, int top, const std::uint8_t* rows,
                             int pitch);
    [[nodiscard]] TextureView Page(int page) const;
    [[nodiscard]] int PageCount() const { return static_cast<int>(m_pages.size()); }
    [[nodiscard]] std::size_t GlyphCount() const { return m_glyphs.size(); }

private:
    struct Shelf
    {
        int Y = 0;
        int Height = 0;
        int X = 0;
    };
    struct PageData
    {
        std::vector<std::uint8_t> Coverage = std::vector<std::uint8_t>(kPageSize * kPageSize, 0);
        std::vector<Shelf> Shelves;
        int Bottom = 0;
    };
    [[nodiscard]] bool Place(PageData& page, int width, int height, int& x, int& y);

    std::vector<std::unique_ptr<PageData>> m_pages;
    std::map<GlyphKey, GlyphImage> m_glyphs;
};

} // namespace Ruvadi::Engine
