/*
 * Stores a material's properties in one map per kind, keyed by shader property id, with getters
 * that fall back to a default when the id is absent. Overloads taking a name turn it into the id
 * first, so both reach the same entry. Copies get their own maps but share the shader and textures
 * those point to.
 */
#include "engine/Material.h"

#include "engine/Texture2D.h"

namespace Ruvadi::Engine
{

std::shared_ptr<Material> Material::Clone() const
{
    // Each member is copied by hand, so one added to the class must be added here as well or
    // clones lose it. Setting a property on the copy leaves this material unchanged, while a
    // change to a texture's contents shows in both.
    auto copy = std::make_shared<Material>(m_name);
    copy->m_shader = m_shader;
    copy->m_colors = m_colors;
    copy->m_floats = m_floats;
    copy->m_vectors = m_vectors;
    copy->m_textures = m_textures;
    copy->m_renderTextures = m_renderTextures;
    copy->m_textureScales = m_textureScales;
    copy->m_textureOffsets = m_textureOffsets;
    copy->m_keywords = m_keywords;
    copy->m_mainTexture = m_mainTexture;
    copy->Transparent = Transparent;
    copy->CullBackFaces = CullBackFaces;
    return copy;
}

std::shared_ptr<Material> Material::Instantiate() const
{
    auto copy = Clone();
    copy->m_name = m_name + " (Instance)";
    return copy;
}

const std::string& Material::ShaderName() const
{
    // The function returns a reference, so the empty name needs storage that outlives the call.
    static const std::string kNone;
    return m_shader != nullptr ? m_shader->Name() : kNone;
}

const Texture2D* Material::DrawnTexture() const
{
    if (m_mainTexture != nullptr)
        return m_mainTexture.get();
    // Reached only without a main texture; a null result here means neither place holds one.
    return GetTexture(Shader::PropertyToID(kMainTexture)).get();
}

bool Material::HasProperty(std::int32_t id) const
{
    return (m_shader != nullptr && m_shader->HasProperty(id)) || m_colors.contains(id) || m_floats.contains(id) ||
           m_vectors.contains(id) || m_textures.contains(id);
}

Color Material::GetColor(std::int32_t id) const
{
    const auto found = m_colors.find(id);
    return found != m_colors.end() ? found->second : Color::White();
}

float Material::GetFloat(std::int32_t id) const
{
    const auto found = m_floats.find(id);
    return found != m_floats.end() ? found->second : 0.0f;
}

Vector4 Material::GetVector(std::int32_t id) const
{
    const auto found = m_vectors.find(id);
    return found != m_vectors.end() ? found->second : Vector4{};
}

std::shared_ptr<const Texture2D> Material::GetTexture(std::int32_t id) const
{
    const auto found = m_textures.find(id);
    return found != m_textures.end() ? found->second : nullptr;
}

void Material::SetTexture(std::int32_t id, std::shared_ptr<const Texture2D> texture)
{
    // A null texture is stored as an entry, so HasProperty still reports the id, unlike
    // SetRenderTexture, where null removes the entry.
    m_textures.insert_or_assign(id, std::move(texture));
}

std::shared_ptr<RenderTexture> Material::GetRenderTexture(std::int32_t id) const
{
    const auto found = m_renderTextures.find(id);
    return found != m_renderTextures.end() ? found->second : nullptr;
}

void Material::SetRenderTexture(std::int32_t id, std::shared_ptr<RenderTexture> texture)
{
    if (texture == nullptr)
        m_renderTextures.erase(id);
    else
        m_renderTextures.insert_or_assign(id, std::move(texture));
}

Vector2 Material::GetTextureScale(std::string_view property) const
{
    const auto found = m_textureScales.find(Shader::PropertyToID(property));
    // Unset tiling is (1, 1) rather than zero, which would collapse the coordinates to a single
    // point.
    return found != m_textureScales.end() ? found->second : Vector2{1.0f, 1.0f};
}

Vector2 Material::GetTextureOffset(std::string_view property) const
{
    const auto found = m_textureOffsets.find(Shader::PropertyToID(property));
    return found != m_textureOffsets.end() ? found->second : Vector2{0.0f, 0.0f};
}

} // namespace Ruvadi::Engine
