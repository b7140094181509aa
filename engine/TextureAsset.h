#pragma once
// A texture held by the content system under a name: what raw images show.

#include "engine/DataAsset.h"
#include "engine/Texture2D.h"

#include <string>

namespace Ruvadi::Engine
{

class TextureAsset final : public DataAsset
{
public:
    explicit TextureAsset(std::string name, Texture2D texture = {})
        : DataAsset(std::move(name)), m_texture(std::move(texture))
    {
    }
    [[nodiscard]] Texture2D& Texture() { return m_texture; }
    [[nodiscard]] const Texture2D& Texture() const { return m_texture; }

private:
    Texture2D m_texture;
};

} // namespace Ruvadi::Engine
