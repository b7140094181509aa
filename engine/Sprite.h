#pragma once
// A sprite: a named picture cut from a texture (the rectangle in pixels). Data only on the headless engine.

#include "engine/DataAsset.h"
#include "engine/Rect.h"

#include <memory>
#include <string>

namespace Ruvadi::Engine
{

class Texture2D;

class Sprite final : public DataAsset
{
public:
    explicit Sprite(std::string name, std::shared_ptr<Texture2D> texture = {}, Rect rect = {})
        : DataAsset(std::move(name)), m_texture(std::move(texture)), m_rect(rect)
    {
    }
    [[nodiscard]] Texture2D* Texture() const { return m_texture.get(); }
    [[nodiscard]] Rect TextureRect() const { return m_rect; }

private:
    std::shared_ptr<Texture2D> m_texture;
    Rect m_rect;
};

} // namespace Ruvadi::Engine
