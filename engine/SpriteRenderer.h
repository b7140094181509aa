#pragma once
// A 2D sprite renderer: shows a sprite in the world. The sprite is borrowed from the content system, which keeps it
// while its load is held. Main thread only.

#include "engine/Color.h"
#include "engine/RendererComponent.h"
#include "engine/Vector2.h"

namespace Ruvadi::Engine
{

class Sprite;

class SpriteRenderer final : public RendererComponent
{
public:
    [[nodiscard]] Sprite* GetSprite() const { return m_sprite; }
    void SetSprite(Sprite* sprite) { m_sprite = sprite; }
    // The size in world units of the shown sprite's bounds; (0, 0) without a sprite.
    [[nodiscard]] Vector2 SpriteBoundsSize() const;
    // The tint the sprite is drawn with; white draws it as it is.
    [[nodiscard]] Color GetColor() const { return m_color; }
    void SetColor(Color color) { m_color = color; }

private:
    Sprite* m_sprite = nullptr;
    Color m_color = Color::White();
};

} // namespace Ruvadi::Engine
