#pragma once
// A 2D sprite renderer: shows a sprite in the world. The sprite is borrowed from the content system, which keeps it
// while its load is held. Main thread only.

#include "engine/Component.h"

namespace Ruvadi::Engine
{

class Sprite;

class SpriteRenderer final : public Component
{
public:
    [[nodiscard]] Sprite* GetSprite() const { return m_sprite; }
    void SetSprite(Sprite* sprite) { m_sprite = sprite; }

private:
    Sprite* m_sprite = nullptr;
};

} // namespace Ruvadi::Engine
