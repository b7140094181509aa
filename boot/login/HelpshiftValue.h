#pragma once
// The values of the support desk SDK's configuration maps: a text, a pair of texts (a custom issue field's type and
// value) or a nested map. Plain values; any thread.
//
//     HelpshiftMap faq{{"enableContactUs", HelpshiftValue("ALWAYS")},
//                      {"customIssueFields", HelpshiftValue(HelpshiftMap{{"user_level", HelpshiftValue("n", "7")}})}};

#include <map>
#include <string>
#include <utility>
#include <variant>

namespace Corvane::Crm::Helpshift
{

struct HelpshiftValue;
// Keys in text order, as the desk reads them: order carries no meaning.
using HelpshiftMap = std::map<std::string, HelpshiftValue>;

struct HelpshiftValue
{
    using TextPair = std::pair<std::string, std::string>;

    HelpshiftValue() = default;
    explicit HelpshiftValue(std::string text) : Value(std::move(text)) {}
    HelpshiftValue(std::string first, std::string second) : Value(TextPair(std::move(first), std::move(second))) {}
    explicit HelpshiftValue(HelpshiftMap map) : Value(std::move(map)) {}

    [[nodiscard]] const std::string* Text() const { return std::get_if<std::string>(&Value); }
    [[nodiscard]] const TextPair* Pair() const { return std::get_if<TextPair>(&Value); }
    [[nodiscard]] const HelpshiftMap* Map() const { return std::get_if<HelpshiftMap>(&Value); }

    bool operator==(const HelpshiftValue&) const = default;

    std::variant<std::string, TextPair, HelpshiftMap> Value;
};

} // namespace Corvane::Crm::Helpshift
