#pragma once
// A sprite atlas: sprites packed together and found by name. Data only on the headless engine.

#include "engine/DataAsset.h"
#include "engine/Sprite.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Engine
{

class SpriteAtlas final : public DataAsset
{
public:
    SpriteAtlas(std::string name, std::vector<std::shared_ptr<Sprite>> sprites)
        : DataAsset(std::move(name)), m_sprites(std::move(sprites))
    {
    }
    // The packed sprite of that name, or null.
    [[nodiscard]] Sprite* GetSprite(std::string_view name) const
    {
        for (const auto& sprite : m_sprites)
            if (sprite->Name() == name)
                return sprite.get();
        return nullptr;
    }
    [[nodiscard]] int SpriteCount() const { return static_cast<int>(m_sprites.size()); }
    [[nodiscard]] const std::vector<std::shared_ptr<Sprite>>& Sprites() const { return m_sprites; }

private:
    std::vector<std::shared_ptr<Sprite>> m_sprites;
};

} // namespace Ruvadi::Engine
