#pragma once
// A typed parameter of a text: tokens of its type pick it by number ({c2h} is the second Character parameter's hero
// name) and it answers the text for one token. The empty answer means the token cannot be resolved.

#include "ui/framework/text/Culture.h"
#include "ui/framework/text/TextEnums.h"

#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::UI::Framework::Text
{

class TextManager;

class TextReference
{
public:
    // `manager` answers the lookups; a reference without one resolves only the types that need no table.
    TextReference(TokenTypeEnum type, std::string key, const TextManager* manager = nullptr);

    [[nodiscard]] TokenTypeEnum Type() const { return m_type; }
    [[nodiscard]] const std::string& Key() const { return m_key; }

    // The text for one token; the field is the first character of `fieldName` (a space when it is empty).
    [[nodiscard]] std::string ResolveReference(std::string_view fieldName,
                                               const std::vector<std::string>& tokenBody) const;
    // The same with the lookups of `manager` (the processing manager when the reference has none of its own).
    [[nodiscard]] std::string ResolveReference(std::string_view fieldName, const std::vector<std::string>& tokenBody,
                                               const TextManager* manager) const;

    [[nodiscard]] std::string ProcessGeneralFields(std::string_view table, char field,
                                                   const std::vector<std::string>& body,
                                                   const TextManager* manager) const;
    // The singular form (piece 0) for an amount of 0, 1 or -1, the plural form (piece 1) otherwise.
    [[nodiscard]] static std::string ProcessPlurality(const std::vector<std::string>& tokenBody,
                                                      const DecimalText& amount);
    // Body piece `index` (0-based); an index at or past the end gives piece 0; no body or a negative index: empty.
    [[nodiscard]] static std::string ProcessTokenBody(const std::vector<std::string>& tokenBody, long long index);

private:
    TokenTypeEnum m_type;
    std::string m_key;
    const TextManager* m_manager;
};

} // namespace Ruvadi::UI::Framework::Text
