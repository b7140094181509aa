/*
 * Packs glyph coverage into square alpha pages and remembers where each glyph lies. Insert offers
 * the glyph to each page in turn through Place, opens a new page when none has room, copies the
 * rows and records the placement. Nothing is evicted, so a placement and the reference to it last
 * as long as the atlas.
 */
#include "engine/render/GlyphAtlas.h"

#include <cstring>

namespace Ruvadi::Engine
{
namespace
{

constexpr int kPadding = 1; // a clear texel between glyphs, so bilinear reads never bleed into a neighbour

} // namespace

const GlyphImage* GlyphAtlas::Find(const GlyphKey& key) const
{
    const auto found = m_glyphs.find(key);
    return found != m_glyphs.end() ? &found->second : nullptr;
}

// Takes the first shelf high and free enough, else opens one below the last; x and y are set only
// on success. With padding, a 10x12 glyph on an empty page opens a shelf 13 high, and an 8x9 glyph
// then lands beside it at x = 11.
bool GlyphAtlas::Place(PageData& page, int width, int height, int& x, int& y)
{
    const int w = width + kPadding;
    const int h = height + kPadding;
    for (Shelf& shelf : page.Shelves)
        if (h <= shelf.Height && shelf.X + w <= kPageSize)
        {
            x = shelf.X;
            y = shelf.Y;
            shelf.X += w;
            return true;
        }
    if (page.Bottom + h > kPageSize || w > kPageSize)
        return false;
    page.Shelves.push_back({page.Bottom, h, w});
    x = 0;
    y = page.Bottom;
    page.Bottom += h;
    return true;
}

const GlyphImage& GlyphAtlas::Insert(const GlyphKey& key, int width, int height, int left, int top,
                                     const std::uint8_t* rows, int pitch)
{
    GlyphImage image;
    image.Left = left;
    image.Top = top;
    if (width > 0 && height > 0 && width + kPadding <= kPageSize && height + kPadding <= kPageSize && rows != nullptr)
    {
        int x = 0;
        int y = 0;
        std::size_t page = 0;
        for (; page < m_pages.size(); ++page)
            if (Place(*m_pages[page], width, height, x, y))
                break;
        if (page == m_pages.size())
        {
            m_pages.push_back(std::make_unique<PageData>());
            (void)Place(*m_pages.back(), width, height, x, y);
        }
        PageData& data = *m_pages[page];
        for (int row = 0; row < height; ++row)
        {
            // A negative pitch means the bottom row comes first in memory: with height 3 and pitch
            // -8, rows 0, 1, 2 are read at offsets 16, 8, 0.
            const std::uint8_t* source = pitch >= 0 ? rows + static_cast<std::ptrdiff_t>(row) * pitch
                                                    : rows + static_cast<std::ptrdiff_t>(height - 1 - row) * -pitch;
            std::memcpy(data.Coverage.data() + static_cast<std::size_t>(y + row) * kPageSize + x, source,
                        static_cast<std::size_t>(width));
        }
        image.Page = static_cast<int>(page);
        image.X = x;
        image.Y = y;
        image.Width = width;
        image.Height = height;
    }
    return m_glyphs.insert_or_assign(key, image).first->second;
}

TextureView GlyphAtlas::Page(int page) const
{
    TextureView view;
    if (page < 0 || page >= PageCount())
        return view;
    view.Width = kPageSize;
    view.Height = kPageSize;
    view.Alpha = m_pages[static_cast<std::size_t>(page)]->Coverage.data();
    view.Bound = true;
    return view;
}

} // namespace Ruvadi::Engine
