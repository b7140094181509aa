#pragma once
// A material as data: the shader it renders with (its passes and declared properties), named colour, float,
// integer, vector and texture properties ("_Color" is the main colour), texture tiling and offset, keywords, a main
// texture, and how a mesh renderer draws with it (transparent or opaque, back faces culled or not). Properties are kept
// by the shader property id of their name, so name and id address the same slot. Tweens and presentation code set the
// properties; the headless renderer draws meshes unlit with the main colour and texture. Main thread only.
//
//     auto material = std::make_shared<Material>(Shader::Find(runtime, "RUVADI/ImageProcess/Bloom"));
//     material->SetFloat(Shader::PropertyToID("_Threshold"), 1.2f);

#include "engine/Color.h"
#include "engine/LiveCount.h"
#include "engine/Object.h"
#include "engine/Shader.h"
#include "engine/Vector2.h"
#include "engine/Vector4.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace Ruvadi::Engine
{

class RenderTexture;
class Texture2D;

class Material final : public Object, public LiveCount<Material>
{
public:
    static constexpr std::string_view kMainColor = "_Color";
    static constexpr std::string_view kMainTexture = "_MainTex";

    explicit Material(std::string name) : m_name(std::move(name)) {}
    // A material of the shader, named like it.
    explicit Material(std::shared_ptr<const Shader> shader)
        : m_name(shader != nullptr ? shader->Name() : std::string()), m_shader(std::move(shader))
    {
    }

    [[nodiscard]] const std::string& Name() const override { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    [[nodiscard]] const Shader* GetShader() const { return m_shader.get(); }
    // The shader's name; empty without a shader.
    [[nodiscard]] const std::string& ShaderName() const;
    void SetShader(std::shared_ptr<const Shader> shader) { m_shader = std::move(shader); }
    // The shader's pass count; 1 without a shader.
    [[nodiscard]] int PassCount() const { return m_shader != nullptr ? m_shader->PassCount() : 1; }

    // A copy with the same name, shader and values: a renderer's own instance of a shared material.
    [[nodiscard]] std::shared_ptr<Material> Clone() const;
    // A copy like Clone's named after this material followed by " (Instance)": what a model makes of each shared
    // material it is about to change.
    [[nodiscard]] std::shared_ptr<Material> Instantiate() const;

    // Declared by the shader, or set on this material.
    [[nodiscard]] bool HasProperty(std::int32_t id) const;
    [[nodiscard]] bool HasProperty(std::string_view name) const { return HasProperty(Shader::PropertyToID(name)); }

    // An unset property reads as white (colours), 0 (floats, integers, vectors) or none (textures), as an unset
    // shader property does.
    [[nodiscard]] Color GetColor(std::int32_t id) const;
    [[nodiscard]] Color GetColor(std::string_view property = kMainColor) const
    {
        return GetColor(Shader::PropertyToID(property));
    }
    void SetColor(std::int32_t id, Color color) { m_colors.insert_or_assign(id, color); }
    void SetColor(std::string_view property, Color color) { SetColor(Shader::PropertyToID(property), color); }
    [[nodiscard]] float GetFloat(std::int32_t id) const;
    [[nodiscard]] float GetFloat(std::string_view property) const { return GetFloat(Shader::PropertyToID(property)); }
    void SetFloat(std::int32_t id, float value) { m_floats.insert_or_assign(id, value); }
    void SetFloat(std::string_view property, float value) { SetFloat(Shader::PropertyToID(property), value); }
    [[nodiscard]] Vector4 GetVector(std::int32_t id) const;
    void SetVector(std::int32_t id, Vector4 value) { m_vectors.insert_or_assign(id, value); }
    [[nodiscard]] std::shared_ptr<const Texture2D> GetTexture(std::int32_t id) const;
    [[nodiscard]] std::shared_ptr<const Texture2D> GetTexture(std::string_view property) const
    {
        return GetTexture(Shader::PropertyToID(property));
    }
    void SetTexture(std::int32_t id, std::shared_ptr<const Texture2D> texture);
    void SetTexture(std::string_view property, std::shared_ptr<const Texture2D> texture)
    {
        SetTexture(Shader::PropertyToID(property), std::move(texture));
    }
    // A render texture bound to a texture property (a picture made this frame, read by the next draw); none when
    // unset. Kept apart from the loaded textures of the same property.
    [[nodiscard]] std::shared_ptr<RenderTexture> GetRenderTexture(std::int32_t id) const;
    void SetRenderTexture(std::int32_t id, std::shared_ptr<RenderTexture> texture);
    // Tiling of a texture property ((1, 1) when unset).
    [[nodiscard]] Vector2 GetTextureScale(std::string_view property) const;
    void SetTextureScale(std::string_view property, Vector2 scale)
    {
        m_textureScales.insert_or_assign(Shader::PropertyToID(property), scale);
    }
    // Offset of a texture property's coordinates ((0, 0) when unset): where the tiling starts. Scrolling effects
    // move it every frame.
    [[nodiscard]] Vector2 GetTextureOffset(std::string_view property) const;
    void SetTextureOffset(std::string_view property, Vector2 offset)
    {
        m_textureOffsets.insert_or_assign(Shader::PropertyToID(property), offset);
    }

    void EnableKeyword(std::string_view keyword) { m_keywords.insert(std::string(keyword)); }
    void DisableKeyword(std::string_view keyword) { m_keywords.erase(std::string(keyword)); }
    [[nodiscard]] bool IsKeywordEnabled(std::string_view keyword) const
    {
        return m_keywords.contains(std::string(keyword));
    }

    // The main texture (none: plain white), shared with whoever loaded it.
    [[nodiscard]] Texture2D* MainTexture() const { return m_mainTexture.get(); }
    // What a mesh renderer draws with: the main texture, else the texture set at "_MainTex"; null for none.
    [[nodiscard]] const Texture2D* DrawnTexture() const;
    void SetMainTexture(std::shared_ptr<Texture2D> texture) { m_mainTexture = std::move(texture); }

    // Transparent: blended over what is drawn, after every opaque mesh, farthest first, without writing depth.
    bool Transparent = false;
    // Triangles that wind counter-clockwise as the camera sees them are not drawn.
    bool CullBackFaces = true;

private:
    std::string m_name;
    std::shared_ptr<const Shader> m_shader;
    std::map<std::int32_t, Color> m_colors;
    std::map<std::int32_t, float> m_floats;
    std::map<std::int32_t, Vector4> m_vectors;
    std::map<std::int32_t, std::shared_ptr<const Texture2D>> m_textures;
    std::map<std::int32_t, std::shared_ptr<RenderTexture>> m_renderTextures;
    std::map<std::int32_t, Vector2> m_textureScales;
    std::map<std::int32_t, Vector2> m_textureOffsets;
    std::set<std::string> m_keywords;
    std::shared_ptr<Texture2D> m_mainTexture;
};

} // namespace Ruvadi::Engine
