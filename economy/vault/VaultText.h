#pragma once
// The text keys and token lists the vault screens write: an item's or vault type's general-table key (through the
// text manager, else the table's plain "Vault.<id>.<field>" form), and one-number and one-id token lists. Main thread.

#include "ui/framework/api/TextTypes.h"
#include "ui/framework/elements/TextReferenceList.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Economy::Vault
{

[[nodiscard]] std::string VaultTableKey(UI::Framework::GeneralFieldEnum field, std::string_view id);
[[nodiscard]] UI::Framework::TextReferenceList NumberTokens(std::vector<std::int64_t> numbers);
[[nodiscard]] UI::Framework::TextReferenceList Token(UI::Framework::TokenTypeEnum type, std::string key);

} // namespace Ruvadi::Economy::Vault
