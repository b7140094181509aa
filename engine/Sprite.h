#pragma once
// A sprite: a named picture cut from a texture (the rectangle in pixels, origin bottom left), with its pivot (0 to 1
// over the rectangle), its border for slicing (left, bottom, right, top, in pixels) and its pixels per unit. A
// sprite made from a whole texture has its pivot at the centre. Data only on the headless engine.

#include "engine/DataAsset.h"
#include "engine/LiveCount.h"
#include "engine/Rect.h"
#include "engine/Texture2D.h"
#include "engine/Vector2.h"
#include "engine/Vector4.h"

#include <memory>
#include <string>

namespace Ruvadi::Engine
{

class Sprite final : public DataAsset, public LiveCount<Sprite>
{
public:
    explicit Sprite(std::string name, std::shared_ptr<Texture2D> texture = {}, Rect rect = {},
                    Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f, Vector4 border = {})
        : DataAsset(std::move(name)), m_texture(std::move(texture)), m_rect(rect), m_pivot(pivot),
          m_pixelsPerUnit(pixelsPerUnit), m_border(border)
    {
    }
    // The whole texture, pivot at the centre.
    [[nodiscard]] static std::shared_ptr<Sprite> FromTexture(std::string name, std::shared_ptr<Texture2D> texture)
    {
        const Rect whole(0.0f, 0.0f, texture != nullptr ? static_cast<float>(texture->Width()) : 0.0f,
                         texture != nullptr ? static_cast<float>(texture->Height()) : 0.0f);
        return std::make_shared<Sprite>(std::move(name), std::move(texture), whole);
    }

    [[nodiscard]] Texture2D* Texture() const { return m_texture.get(); }
    [[nodiscard]] Rect TextureRect() const { return m_rect; }
    [[nodiscard]] Vector2 Pivot() const { return m_pivot; }
    [[nodiscard]] float PixelsPerUnit() const { return m_pixelsPerUnit; }
    // The size in world units of the sprite's bounds: the rectangle in pixels over the pixels per unit ((0, 0) for a
    // sprite whose pixels per unit are not positive).
    [[nodiscard]] Vector2 BoundsSize() const
    {
        if (!(m_pixelsPerUnit > 0.0f))
            return {};
        return {m_rect.width / m_pixelsPerUnit, m_rect.height / m_pixelsPerUnit};
    }
    // Left, bottom, right, top, in pixels.
    [[nodiscard]] Vector4 Border() const { return m_border; }
    // The rectangle in texture coordinates (0 to 1); the whole texture when there is none.
    [[nodiscard]] Vector4 OuterUV() const
    {
        if (m_texture == nullptr || m_texture->Width() <= 0 || m_texture->Height() <= 0)
            return {0.0f, 0.0f, 1.0f, 1.0f};
        const float w = static_cast<float>(m_texture->Width());
        const float h = static_cast<float>(m_texture->Height());
        return {m_rect.x / w, m_rect.y / h, (m_rect.x + m_rect.width) / w, (m_rect.y + m_rect.height) / h};
    }
    // Whether this is the content's stand-in for a picture that did not load: an image showing it draws a neutral
    // placeholder instead of its pixels (Image), while the sprite it reports is still this one.
    [[nodiscard]] bool StandsInForMissing() const { return m_standsInForMissing; }
    void MarkStandsInForMissing() { m_standsInForMissing = true; }

private:
    std::shared_ptr<Texture2D> m_texture;
    Rect m_rect;
    Vector2 m_pivot;
    float m_pixelsPerUnit;
    Vector4 m_border;
    bool m_standsInForMissing = false;
};

} // namespace Ruvadi::Engine
