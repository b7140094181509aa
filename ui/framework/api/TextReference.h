#pragma once
// A typed parameter of a text: tokens of its type pick it by number ({c2h} is the second Character parameter's hero
// name) and it answers the text for one token. The empty answer means the token cannot be resolved.
//
// Any folder may build references and pass them to the text manager through its interface; resolving one is the
// text manager's work (its library, ruvadi_ui_framework, defines the resolving members).

#include "ui/framework/api/TextTypes.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Ruvadi::UI::Framework
{

class ITextManager;

class TextReference
{
public:
    TextReference(TokenTypeEnum type, std::string key) : m_type(type), m_key(std::move(key)) {}

    [[nodiscard]] TokenTypeEnum Type() const { return m_type; }
    [[nodiscard]] const std::string& Key() const { return m_key; }

    // The text for one token through the registered text manager; the field is the first character of `fieldName`
    // (a space when it is empty).
    [[nodiscard]] std::string ResolveReference(std::string_view fieldName,
                                               const std::vector<std::string>& tokenBody) const;
    // The same with the lookups of `manager` (none: only the types that need no table resolve).
    [[nodiscard]] std::string ResolveReference(std::string_view fieldName, const std::vector<std::string>& tokenBody,
                                               const ITextManager* manager) const;

    [[nodiscard]] std::string ProcessGeneralFields(std::string_view table, char field,
                                                   const std::vector<std::string>& body,
                                                   const ITextManager* manager) const;
    // Body piece `index` (0-based); an index at or past the end gives piece 0; no body or a negative index: empty.
    [[nodiscard]] static std::string ProcessTokenBody(const std::vector<std::string>& tokenBody, long long index);

private:
    TokenTypeEnum m_type;
    std::string m_key;
};

} // namespace Ruvadi::UI::Framework
