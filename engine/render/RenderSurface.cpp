#include "engine/render/RenderSurface.h"

#include "engine/RenderTexture.h"
#include "engine/Texture2D.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace Ruvadi::Engine
{
namespace
{

// Every pixel as one colour, a block of 16 a store (a loop of single pixels is several times slower).
void FillPixels(Color32* out, std::size_t count, Color32 color)
{
    std::array<Color32, 16> block;
    block.fill(color);
    std::size_t i = 0;
    for (; i + block.size() <= count; i += block.size())
        std::memcpy(out + i, block.data(), sizeof block);
    for (; i < count; ++i)
        out[i] = color;
}

} // namespace

PixelRect PixelRect::Intersect(const PixelRect& other) const
{
    PixelRect r{std::max(X0, other.X0), std::max(Y0, other.Y0), std::min(X1, other.X1), std::min(Y1, other.Y1)};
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
    if (fill != Color32{})
        FillPixels(m_color.data(), m_color.size(), fill);
}

RenderSurface::RenderSurface(int width, int height, Color32 fill, Fill when) : RenderSurface(width, height)
{
    if (!Valid() || fill == Color32{})
        return;
    if (when == Fill::Now)
    {
        FillPixels(m_color.data(), m_color.size(), fill);
        return;
    }
    m_fill = fill;
    m_unfilled.assign(static_cast<std::size_t>(height), 0);
    m_owedRows = height;
}

Color32* RenderSurface::RowToOverwrite(int row, int x0, int x1)
{
    if (!m_unfilled.empty())
    {
        int& unfilled = m_unfilled[static_cast<std::size_t>(row)];
        if (unfilled != kSettled && unfilled == x0 && x1 > x0)
        {
            unfilled = x1;
            if (x1 >= m_width)
            {
                unfilled = kSettled;
                if (--m_owedRows == 0)
                    m_unfilled.clear();
            }
            return m_color.data() + Index(0, row);
        }
    }
    return Row(row);
}

void RenderSurface::FillSpan(int row, int x0, int x1, Color32 color)
{
    if (x1 <= x0)
        return;
    FillPixels(RowToOverwrite(row, x0, x1) + x0, static_cast<std::size_t>(x1 - x0), color);
}

void RenderSurface::SettleRows(int from, int to) const
{
    for (int row = from; row < to; ++row)
    {
        int& unfilled = m_unfilled[static_cast<std::size_t>(row)];
        if (unfilled == kSettled)
            continue;
        Color32* line = m_color.data() + Index(0, row);
        FillPixels(line + unfilled, static_cast<std::size_t>(m_width - unfilled), m_fill);
        unfilled = kSettled;
        --m_owedRows;
    }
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
    m_unfilled.clear();
    m_owedRows = 0;
    return true;
}

std::vector<Color32> RenderSurface::TakePixels()
{
    Settle();
    std::vector<Color32> pixels;
    pixels.swap(m_color);
    m_width = 0;
    m_height = 0;
    m_depth.clear();
    return pixels;
}

void RenderSurface::Clear(Color32 color)
{
    m_unfilled.clear();
    m_owedRows = 0;
    FillPixels(m_color.data(), m_color.size(), color);
}

void RenderSurface::ClearDepth()
{
    m_depth.assign(m_color.size(), 1.0f);
}

void RenderSurface::LendDepthMemory(std::vector<float>&& memory)
{
    m_depth = std::move(memory);
    m_depth.clear();
}

std::vector<float> RenderSurface::TakeDepthMemory()
{
    std::vector<float> memory;
    memory.swap(m_depth);
    return memory;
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
    if (!texture.IsCreated() ||
        pixels.size() != static_cast<std::size_t>(texture.Width()) * static_cast<std::size_t>(texture.Height()))
        return std::nullopt;
    return RgbaView(texture.Width(), texture.Height(), pixels.data());
}

} // namespace Ruvadi::Engine
