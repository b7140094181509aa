/*
 * Builds the text keys and token lists that vault texts are shown with. VaultTableKey asks the
 * text manager when one is installed and otherwise spells the key itself; the two list builders
 * wrap their tokens in shared, constant lists.
 */
#include "economy/vault/VaultText.h"

#include "core/Singleton.h"
#include "ui/framework/api/ITextManager.h"
#include "ui/framework/api/TextReference.h"

#include <memory>
#include <utility>

namespace Ruvadi::Economy::Vault
{

std::string VaultTableKey(UI::Framework::GeneralFieldEnum field, std::string_view id)
{
    if (const auto* texts = Core::Singleton<UI::Framework::ITextManager>::Get()) // Get: tests run without texts
        return texts->GetGeneralTableTextValueKey(UI::Framework::TableEnum::Vault, field, id);
    // For the id Medkit and the field Name this gives "Vault.Medkit.Name".
    std::string key = "Vault.";
    key.append(id).append(".");
    switch (field)
    {
    case UI::Framework::GeneralFieldEnum::Name:
        return key.append("Name");
    case UI::Framework::GeneralFieldEnum::Description:
        return key.append("Description");
    case UI::Framework::GeneralFieldEnum::ShortDescription:
        return key.append("ShortDescription");
    // Any field other than the three above ends up as Gender, so a new field needs its own case.
    default:
        return key.append("Gender");
    }
}

UI::Framework::TextReferenceList NumberTokens(std::vector<std::int64_t> numbers)
{
    std::vector<UI::Framework::TextReference> tokens;
    tokens.reserve(numbers.size());
    for (const auto number : numbers)
        tokens.emplace_back(UI::Framework::TokenTypeEnum::Number, std::to_string(number));
    // No numbers give an empty list, not a null one.
    return std::make_shared<const std::vector<UI::Framework::TextReference>>(std::move(tokens));
}

UI::Framework::TextReferenceList Token(UI::Framework::TokenTypeEnum type, std::string key)
{
    return std::make_shared<const std::vector<UI::Framework::TextReference>>(
        std::vector<UI::Framework::TextReference>{UI::Framework::TextReference(type, std::move(key))});
}

} // namespace Ruvadi::Economy::Vault
