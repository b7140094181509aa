/*
 * Feeds a graphic one quad whose corners carry the corners of the UV rectangle. The two texture
 * setters clear each other's pointer, which keeps at most one of them set, and mark vertices and
 * material dirty; a new UV rectangle marks only the vertices.
 */
#include "engine/ui/RawImage.h"

#include "engine/RenderTexture.h"
#include "engine/Texture2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCheck.h"

#include <typeinfo>

namespace Ruvadi::Engine
{

void RawImage::SetTexture(Texture2D* texture)
{
    // The other pointer is checked too: setting null while a render texture shows must still clear
    // it.
    if (texture == m_texture && m_renderTexture == nullptr)
        return;
    m_texture = texture;
    m_renderTexture = nullptr;
    SetVerticesDirty();
    SetMaterialDirty();
}

void RawImage::SetRenderTexture(RenderTexture* texture)
{
    if (texture == m_renderTexture && m_texture == nullptr)
        return;
    m_renderTexture = texture;
    m_texture = nullptr;
    SetVerticesDirty();
    SetMaterialDirty();
}

bool RawImage::SetUvRect(Rect uv)
{
    if (!AcceptFinite(*this, "raw image", "UvRect", {uv.x, uv.y, uv.width, uv.height}))
        return false;
    if (uv == m_uvRect)
        return true;
    m_uvRect = uv;
    SetVerticesDirty();
    return true;
}

// Collapsing the anchors to one point first makes the size delta the whole size. A 256 x 128
// texture with a UV width of 0.5 and height of 1 gives 128 x 128; with no texture the rect stays
// as it is.
void RawImage::SetNativeSize()
{
    RectTransform* rect = GetRectTransform();
    if (rect == nullptr || (m_texture == nullptr && m_renderTexture == nullptr))
        return;
    const int width = m_texture != nullptr ? m_texture->Width() : m_renderTexture->Width();
    const int height = m_texture != nullptr ? m_texture->Height() : m_renderTexture->Height();
    (void)rect->SetAnchorMax(rect->AnchorMin());
    (void)rect->SetSizeDelta(
        {static_cast<float>(width) * m_uvRect.width, static_cast<float>(height) * m_uvRect.height});
}

void RawImage::OnPopulateMesh(VertexHelper& mesh)
{
    const Rect r = GetRectTransform()->GetRect();
    const Color32 color = VertexColor();
    const float u0 = m_uvRect.x;
    const float v0 = m_uvRect.y;
    const float u1 = m_uvRect.x + m_uvRect.width;
    const float v1 = m_uvRect.y + m_uvRect.height;
    mesh.AddQuad({UIVertex{{r.x, r.y, 0}, color, {u0, v0}}, UIVertex{{r.x, r.y + r.height, 0}, color, {u0, v1}},
                  UIVertex{{r.x + r.width, r.y + r.height, 0}, color, {u1, v1}},
                  UIVertex{{r.x + r.width, r.y, 0}, color, {u1, v0}}});
}

std::shared_ptr<Component> RawImage::Clone() const
{
    // Compares the exact type, because a derived object copied here would come out as a plain
    // RawImage.
    if (typeid(*this) != typeid(RawImage))
        return nullptr;
    auto copy = std::make_shared<RawImage>();
    CopyRawImageTo(*copy);
    return copy;
}

// Copies the pointers, not the textures, so both images refer to the same one.
void RawImage::CopyRawImageTo(RawImage& copy) const
{
    CopyGraphicTo(copy);
    copy.m_texture = m_texture;
    copy.m_renderTexture = m_renderTexture;
    copy.m_uvRect = m_uvRect;
}

} // namespace Ruvadi::Engine
