#pragma once
// The global shader values and keywords of a runtime: what every shader reads besides its material (floats,
// integers, vectors, colours, textures by name or by property id, Shader::PropertyToID) and the keywords that switch
// shader variants on for every material. A value set by id is the same value as the one of the name the id was made
// from. Values are listed in the order they were first set. One per runtime (Runtime::Extension); main thread only.
//
//     auto& globals = runtime.Extension<ShaderGlobals>();
//     globals.SetGlobalFloat("_RUVADIWhitePoint", 2.0f);
//     static const int radiusId = Shader::PropertyToID("PLAYABLE_AREA_RADIUS");
//     globals.SetGlobalFloat(radiusId, 500.0f);
//     globals.EnableKeyword("RUVADI_SCENE_LUT_ON");

#include "engine/Color.h"
#include "engine/Vector4.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Ruvadi::Engine
{

class Runtime;

class ShaderGlobals
{
public:
    // A texture value is the name of the texture (or temporary target) it refers to.
    struct TextureName
    {
        std::string Name;
        friend bool operator==(const TextureName&, const TextureName&) = default;
    };
    using Value = std::variant<float, int, Vector4, Color, TextureName>;

    explicit ShaderGlobals(Runtime& /*runtime*/) {}

    void SetGlobalFloat(std::string_view name, float value) { Set(name, value); }
    void SetGlobalInt(std::string_view name, int value) { Set(name, value); }
    void SetGlobalVector(std::string_view name, Vector4 value) { Set(name, value); }
    void SetGlobalColor(std::string_view name, Color value) { Set(name, value); }
    void SetGlobalTexture(std::string_view name, std::string textureName)
    {
        Set(name, TextureName{std::move(textureName)});
    }

    // By property id; the name in Lines is the one last set by name, or "#<id>" while only the id is known.
    void SetGlobalFloat(std::int32_t id, float value) { Set(id, {}, value); }
    void SetGlobalInt(std::int32_t id, int value) { Set(id, {}, value); }
    void SetGlobalVector(std::int32_t id, Vector4 value) { Set(id, {}, value); }
    void SetGlobalColor(std::int32_t id, Color value) { Set(id, {}, value); }

    [[nodiscard]] std::optional<Value> Get(std::string_view name) const;
    [[nodiscard]] std::optional<Value> Get(std::int32_t id) const;
    [[nodiscard]] std::optional<float> GetGlobalFloat(std::int32_t id) const;
    [[nodiscard]] std::optional<Vector4> GetGlobalVector(std::int32_t id) const;
    [[nodiscard]] int SetCount(std::int32_t id) const;
    [[nodiscard]] std::optional<float> GetGlobalFloat(std::string_view name) const;
    [[nodiscard]] std::optional<Color> GetGlobalColor(std::string_view name) const;
    [[nodiscard]] std::optional<Vector4> GetGlobalVector(std::string_view name) const;
    // How many times the value was set (a value sent every frame counts every frame).
    [[nodiscard]] int SetCount(std::string_view name) const;

    void EnableKeyword(std::string_view keyword) { m_keywords.insert(std::string(keyword)); }
    void DisableKeyword(std::string_view keyword) { m_keywords.erase(std::string(keyword)); }
    [[nodiscard]] bool IsKeywordEnabled(std::string_view keyword) const
    {
        return m_keywords.contains(std::string(keyword));
    }

    // One line per value, "NAME = VALUE", in the order the names were first set; then one line per keyword on,
    // "keyword NAME".
    [[nodiscard]] std::vector<std::string> Lines() const;
    [[nodiscard]] static std::string ValueText(const Value& value);

private:
    struct Entry
    {
        std::int32_t Id = 0;
        std::string Name;
        Value Current;
        int Sets = 0;
    };
    void Set(std::string_view name, Value value);
    void Set(std::int32_t id, std::string_view name, Value value);
    [[nodiscard]] const Entry* Find(std::int32_t id) const;
    [[nodiscard]] const Entry* Find(std::string_view name) const;

    std::vector<Entry> m_values;
    std::set<std::string> m_keywords;
};

} // namespace Ruvadi::Engine
