#pragma once
// The raw image: a graphic that shows a texture or a render texture (borrowed; the content system or the owner
// keeps it) through a rectangle of texture coordinates, as one quad. It shows one of the two at a time. The enable,
// disable, destroy and mesh steps are virtual for controls that extend it. Main thread only.

#include "engine/Rect.h"
#include "engine/ui/Graphic.h"

namespace Ruvadi::Engine
{

class RenderTexture;
class Texture2D;

class RawImage : public Graphic
{
public:
    [[nodiscard]] Texture2D* GetTexture() const { return m_texture; }
    // Shows the texture instead of any render texture; null shows nothing.
    void SetTexture(Texture2D* texture);
    // A live render texture (a camera's target) shown instead of any texture; null shows nothing.
    [[nodiscard]] RenderTexture* GetRenderTexture() const { return m_renderTexture; }
    void SetRenderTexture(RenderTexture* texture);
    // x, y, width, height in texture coordinates ((0, 0, 1, 1) by default).
    [[nodiscard]] Rect UvRect() const { return m_uvRect; }
    // Refuses a rectangle that is not finite (one error, the old one stays).
    bool SetUvRect(Rect uv);
    // Sizes the rect to the texture's pixels inside the UV rectangle.
    void SetNativeSize() override;
    // A copy showing the same texture or render texture (borrowed) through the same rectangle, in the same colour;
    // a kind built on the raw image is left out unless it copies itself.
    [[nodiscard]] std::shared_ptr<Component> Clone() const override;

protected:
    // The authored settings a copy starts with: the graphic's, the texture or render texture and the rectangle.
    void CopyRawImageTo(RawImage& copy) const;
    void OnEnable() override { Graphic::OnEnable(); }
    void OnDisable() override { Graphic::OnDisable(); }
    void OnDestroy() override { Graphic::OnDestroy(); }
    void OnPopulateMesh(VertexHelper& mesh) override;

private:
    Texture2D* m_texture = nullptr;
    RenderTexture* m_renderTexture = nullptr;
    Rect m_uvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

} // namespace Ruvadi::Engine
