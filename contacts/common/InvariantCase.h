#pragma once
// Case rules that do not depend on the player's language: the invariant culture's upper case of a text (ICU's root
// locale, full case mapping, so "ß" becomes "SS"), and the ordinal case-insensitive search of the runtime, which
// compares UTF-16 code units after mapping each one to its simple upper case. A search folds its text once and
// then looks into texts folded beforehand, so a keystroke over a long list allocates nothing per entry. Any thread.
//
//     const std::u16string needle = InvariantCase::Fold(searchText);
//     if (InvariantCase::ContainsFolded(row.FoldedName(), needle)) ...

#include <string>
#include <string_view>

namespace Corvane::Platform::AddressBookImport::Internal
{

class InvariantCase
{
public:
    InvariantCase() = delete;

    [[nodiscard]] static std::string ToUpper(std::string_view text);
    // The text's UTF-16 units, each mapped to its simple upper case (surrogates stay as they are).
    [[nodiscard]] static std::u16string Fold(std::string_view text);
    // Whether the folded needle occurs in the folded text; an empty needle occurs everywhere.
    [[nodiscard]] static bool ContainsFolded(std::u16string_view foldedText, std::u16string_view foldedNeedle);
    // Fold and search in one, for single checks.
    [[nodiscard]] static bool ContainsOrdinalIgnoreCase(std::string_view text, std::string_view needle);
};

} // namespace Corvane::Platform::AddressBookImport::Internal

namespace Corvane::Platform::CrossGameSocial::Internal::Extensions
{
using AddressBookImport::Internal::InvariantCase;
} // namespace Corvane::Platform::CrossGameSocial::Internal::Extensions
