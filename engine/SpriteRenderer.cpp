/*
 * Reads the sprite's size here, since the header only forward-declares Sprite.
 */
#include "engine/SpriteRenderer.h"

#include "engine/Sprite.h"

namespace Ruvadi::Engine
{

Vector2 SpriteRenderer::SpriteBoundsSize() const
{
    return m_sprite != nullptr ? m_sprite->BoundsSize() : Vector2{};
}

} // namespace Ruvadi::Engine
