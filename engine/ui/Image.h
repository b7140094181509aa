#pragma once
// The picture components: a UI image and a 2D sprite renderer show a sprite, a UI raw image shows a texture. The
// shown picture is borrowed from the content system, which keeps it while its load is held. Main thread only.

#include "engine/Component.h"

namespace Ruvadi::Engine
{

class Sprite;
class Texture2D;

class Image : public Component
{
public:
    [[nodiscard]] Sprite* GetSprite() const { return m_sprite; }
    void SetSprite(Sprite* sprite) { m_sprite = sprite; }

private:
    Sprite* m_sprite = nullptr;
};

class SpriteRenderer final : public Image
{
};

class RawImage final : public Component
{
public:
    [[nodiscard]] Texture2D* GetTexture() const { return m_texture; }
    void SetTexture(Texture2D* texture) { m_texture = texture; }

private:
    Texture2D* m_texture = nullptr;
};

} // namespace Ruvadi::Engine
