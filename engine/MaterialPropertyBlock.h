#pragma once
// Per-renderer property values drawn over a renderer's materials without copying them: a renderer given a block
// draws with the block's colours where the block sets them and the material's everywhere else. A block may be
// shared by many renderers (it is held by shared pointer), so one change reaches all of them. Main thread only.
//
//     auto block = std::make_shared<MaterialPropertyBlock>();
//     block->SetColor("_HighlightTint", tint);
//     renderer.SetPropertyBlock(block);

#include "engine/Color.h"
#include "engine/Shader.h"
#include "engine/Vector4.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>

namespace Ruvadi::Engine
{

class MaterialPropertyBlock final
{
public:
    void SetColor(std::int32_t id, Color color) { m_colors.insert_or_assign(id, color); }
    void SetColor(std::string_view property, Color color) { SetColor(Shader::PropertyToID(property), color); }
    // None when the block does not set the property.
    [[nodiscard]] std::optional<Color> GetColor(std::int32_t id) const
    {
        const auto found = m_colors.find(id);
        return found != m_colors.end() ? std::optional<Color>(found->second) : std::nullopt;
    }
    [[nodiscard]] std::optional<Color> GetColor(std::string_view property) const
    {
        return GetColor(Shader::PropertyToID(property));
    }
    // Vectors (a texture's scale and offset as "_MainTex_ST"): kept for the materials' programs; the flat-colour
    // renderer draws without them.
    void SetVector(std::string_view property, Vector4 value)
    {
        m_vectors.insert_or_assign(Shader::PropertyToID(property), value);
    }
    [[nodiscard]] std::optional<Vector4> GetVector(std::string_view property) const
    {
        const auto found = m_vectors.find(Shader::PropertyToID(property));
        return found != m_vectors.end() ? std::optional<Vector4>(found->second) : std::nullopt;
    }
    // Numbers (an effect's strength): kept for the materials' programs, read back by whoever animates them.
    void SetFloat(std::string_view property, float value)
    {
        m_floats.insert_or_assign(Shader::PropertyToID(property), value);
    }
    [[nodiscard]] std::optional<float> GetFloat(std::string_view property) const
    {
        const auto found = m_floats.find(Shader::PropertyToID(property));
        return found != m_floats.end() ? std::optional<float>(found->second) : std::nullopt;
    }
    [[nodiscard]] bool IsEmpty() const { return m_colors.empty() && m_vectors.empty() && m_floats.empty(); }

private:
    std::map<std::int32_t, float> m_floats;
    std::map<std::int32_t, Color> m_colors;
    std::map<std::int32_t, Vector4> m_vectors;
};

} // namespace Ruvadi::Engine
