#pragma once
// Small JSON helpers shared by the asset data and the state managers' logs: indenting JSON text for logs and debug
// views, and reading and writing bare JSON arrays through a wrapper object, as the engine's JSON utility needs.
// Pure; any thread.
//
//     log.Debug("{0}", JsonHelper::PrettifyJson(R"({"a":[1,2]})"));
//     auto labels = JsonHelper::FromJsonArray<std::string>(R"(["hit","step"])");

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Boot::Content
{

class JsonHelper
{
public:
    static constexpr std::string_view INDENT_STRING = "\t";

    // Indents compact JSON: one member per line, a tab per level; blanks outside strings are dropped and strings
    // are copied as they stand.
    [[nodiscard]] static std::string PrettifyJson(std::string_view text);
    // Whether the first character from position on that is not a blank is ch (only the blank counts as space).
    [[nodiscard]] static bool NextNonWsIs(std::string_view text, std::size_t position, char ch) noexcept;

    // The array of the JSON text, read through {"array": text}; nothing when it is not an array of T.
    template <class T> [[nodiscard]] static std::optional<std::vector<T>> FromJsonArray(std::string_view text)
    {
        std::string wrapped = "{ \"array\":";
        wrapped += text;
        wrapped += "}";
        const auto parsed = nlohmann::json::parse(wrapped, nullptr, false);
        if (parsed.is_discarded() || !parsed.contains("array") || !parsed["array"].is_array())
            return std::nullopt;
        try
        {
            return parsed["array"].get<std::vector<T>>();
        }
        catch (const nlohmann::json::exception&)
        {
            return std::nullopt;
        }
    }
    // The JSON of the array: the part of {"array": [...]} from its first '[' to its last ']'.
    template <class T> [[nodiscard]] static std::string ToJsonArray(const std::vector<T>& values)
    {
        const auto text = nlohmann::json{{"array", values}}.dump();
        const auto first = text.find('[');
        const auto last = text.rfind(']');
        return first == std::string::npos || last == std::string::npos ? std::string("[]")
                                                                       : text.substr(first, last - first + 1);
    }
};

} // namespace Ruvadi::Boot::Content
