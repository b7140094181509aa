#pragma once
// Checked reads of JSON members for the loaders of outside files (the content catalog, the dependency catalog,
// the content version manifest): a member of the wrong type or out of range is refused, never converted, and a
// text nested deeper than its format allows is refused before the parser recurses into it.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

namespace Ruvadi::Engine::JsonFields
{

// Whether the brackets of the text (outside strings) nest at most maxDepth deep.
[[nodiscard]] inline bool NestsWithin(std::string_view text, int maxDepth)
{
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text)
    {
        if (inString)
        {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        }
        else if (c == '"')
            inString = true;
        else if ((c == '[' || c == '{') && ++depth > maxDepth)
            return false;
        else if (c == ']' || c == '}')
            --depth;
    }
    return true;
}

// The text read as one JSON object: on success Error is empty; otherwise it says why the text is none ("nested too
// deeply", "not JSON", "not an object").
struct ObjectText
{
    nlohmann::json Value;
    std::string Error;
};
[[nodiscard]] inline ObjectText ParseObject(std::string_view text, int maxDepth)
{
    // The parser recurses by the nesting of the text, so the depth is checked first.
    if (!NestsWithin(text, maxDepth))
        return {{}, "nested too deeply"};
    auto root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded())
        return {{}, "not JSON"};
    if (!root.is_object())
        return {{}, "not an object"};
    return {std::move(root), {}};
}

// An integer value that fits Int (of either JSON type: map or ordered objects).
template <typename Int, typename Json> [[nodiscard]] bool ReadInt(const Json& value, Int& out)
{
    if (!value.is_number_integer())
        return false;
    if (value.is_number_unsigned() &&
        value.template get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
        return false;
    const auto wide = value.template get<std::int64_t>();
    if (wide < std::numeric_limits<Int>::min() || wide > std::numeric_limits<Int>::max())
        return false;
    out = static_cast<Int>(wide);
    return true;
}

// An optional member: absent leaves out as it is; present, it must be an integer that fits Int.
template <typename Int> [[nodiscard]] bool ReadInt(const nlohmann::json& object, const char* name, Int& out)
{
    const auto found = object.find(name);
    return found == object.end() || ReadInt(*found, out);
}

// An optional text member: absent leaves out as it is; present, it must be a text.
[[nodiscard]] inline bool ReadText(const nlohmann::json& object, const char* name, std::string& out)
{
    const auto found = object.find(name);
    if (found == object.end())
        return true;
    if (!found->is_string())
        return false;
    out = found->get<std::string>();
    return true;
}

} // namespace Ruvadi::Engine::JsonFields
