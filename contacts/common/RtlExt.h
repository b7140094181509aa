#pragma once
// Right-to-left texts for a left-to-right text renderer. IsRtl finds a Hebrew or Arabic code unit (U+0590–U+06FF,
// U+FB50–U+FDFF, U+FE70–U+FEFF); RtlFix turns each line of an Arabic or Hebrew text, in place, into the contextual
// presentation forms of its letters in display order (Arabic shaping without vowel marks, then the reordering of
// each line, on ICU's bidi algorithm and Unicode data), with the Farsi yeh read as the Arabic one and the yeh written
// as alef maksura. Any thread.
//
//     std::string label = contact.Name;
//     if (RtlExt::IsRtl(label)) RtlExt::RtlFix(label);

#include <string>
#include <string_view>

namespace Corvane::Platform::AddressBookImport::Internal
{

class RtlExt
{
public:
    RtlExt() = delete;

    [[nodiscard]] static bool IsRtl(std::string_view text);
    [[nodiscard]] static bool IsRtl(std::u16string_view units);
    // Lines split at line feeds and joined with them again; returns the same builder.
    static std::string& RtlFix(std::string& builder);
};

} // namespace Corvane::Platform::AddressBookImport::Internal

namespace Corvane::Platform::CrossGameSocial::Internal
{
using AddressBookImport::Internal::RtlExt;
} // namespace Corvane::Platform::CrossGameSocial::Internal
