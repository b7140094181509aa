/*
 * Keeps a render target's pixels in CPU memory, from a checked description to allocation, access
 * and release. The constructors pass the descriptor through Checked, so later code relies on its
 * values; Create allocates from it, and Release drops the pixels but keeps the description for
 * another Create.
 */
#include "engine/RenderTexture.h"

#include "engine/EngineLog.h"
#include "engine/Texture2D.h"

#include <algorithm>

namespace Ruvadi::Engine
{

namespace
{
RenderTextureDescriptor Checked(RenderTextureDescriptor descriptor)
{
    if (!Texture2D::AcceptSize(descriptor.Width, descriptor.Height, "render texture"))
    {
        // Zero sides mark the refusal: Create fails on them.
        descriptor.Width = 0;
        descriptor.Height = 0;
    }
    const int depth = descriptor.DepthBits;
    if (depth != 0 && depth != 16 && depth != 24 && depth != 32)
    {
        EngineLog::Write(LogType::Error,
                         "render texture depth of " + std::to_string(depth) + " bits refused: 0, 16, 24 or 32");
        descriptor.DepthBits = 24;
    }
    return descriptor;
}
} // namespace

RenderTexture::RenderTexture(int width, int height, int depthBits, RenderTextureFormat format)
    : RenderTexture(RenderTextureDescriptor{width, height, depthBits, format})
{
}

RenderTexture::RenderTexture(const RenderTextureDescriptor& descriptor) : m_descriptor(Checked(descriptor)) {}

bool RenderTexture::Create()
{
    if (m_created)
        return true;
    if (m_descriptor.Width <= 0 || m_descriptor.Height <= 0)
        return false;
    // Both sides are widened before multiplying, so the product is not computed in int.
    m_pixels.assign(static_cast<std::size_t>(m_descriptor.Width) * static_cast<std::size_t>(m_descriptor.Height),
                    Color32{});
    m_created = true;
    return true;
}

void RenderTexture::Release()
{
    m_pixels.clear();
    // clear() alone keeps the capacity, so the memory would stay reserved.
    m_pixels.shrink_to_fit();
    m_created = false;
}

Color32 RenderTexture::GetPixel(int x, int y) const
{
    if (!m_created || x < 0 || y < 0 || x >= Width() || y >= Height())
        return {};
    // Rows lie one after another: in a texture 256 wide, (3, 2) is index 2 * 256 + 3 = 515.
    return m_pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(Width()) + static_cast<std::size_t>(x)];
}

void RenderTexture::SetPixel(int x, int y, Color32 color)
{
    if (!m_created || x < 0 || y < 0 || x >= Width() || y >= Height())
        return;
    m_pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(Width()) + static_cast<std::size_t>(x)] = color;
}

void RenderTexture::Clear(Color32 color)
{
    // On a refused size Create returns false and nothing is filled.
    if (Create())
        std::fill(m_pixels.begin(), m_pixels.end(), color);
}

} // namespace Ruvadi::Engine
