#include "engine/render/RenderSurface.h"

#include "engine/Texture2D.h"

#include <algorithm>

namespace Ruvadi::Engine
{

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
    m_color.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill);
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
    return true;
}

std::vector<Color32> RenderSurface::TakePixels()
{
    std::vector<Color32> pixels;
    pixels.swap(m_color);
    m_width = 0;
    m_height = 0;
    m_depth.clear();
    return pixels;
}

void RenderSurface::Clear(Color32 color)
{
    std::fill(m_color.begin(), m_color.end(), color);
}

void RenderSurface::ClearDepth()
{
    m_depth.assign(m_color.size(), 1.0f);
}

Texture2D RenderSurface::ToTexture() const
{
    Texture2D texture(m_width, m_height);
    for (int row = 0; row < m_height; ++row)
        for (int x = 0; x < m_width; ++x)
            texture.SetPixel(x, row, Pixel(x, row));
    return texture;
}

TextureView TextureView::Of(const Texture2D& texture)
{
    TextureView view;
    view.Width = texture.Width();
    view.Height = texture.Height();
    view.Rgba = texture.Pixels().data();
    view.Bound = true;
    return view;
}

} // namespace Ruvadi::Engine
