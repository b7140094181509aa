/*
 * Converts a UTF-8 text to UTF-16 for ICU, walks its character boundaries and converts each piece
 * back to UTF-8. If ICU cannot supply a break iterator, Split falls back to single code points.
 */
#include "contacts/common/TextElements.h"

#include <memory>
#include <unicode/brkiter.h>
#include <unicode/unistr.h>

namespace Corvane::Platform::AddressBookImport::Internal
{

std::vector<std::string> TextElements::Split(std::string_view text)
{
    std::vector<std::string> elements;
    if (text.empty())
        return elements;
    const icu::UnicodeString unicode =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
    UErrorCode status = U_ZERO_ERROR;
    // The root locale keeps the boundaries independent of the device's language.
    std::unique_ptr<icu::BreakIterator> boundaries(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status) || boundaries == nullptr)
    {
        // Without ICU's break data every code point stands alone.
        for (std::int32_t i = 0; i < unicode.length(); i = unicode.moveIndex32(i, 1))
        {
            std::string element;
            // moveIndex32 steps over a surrogate pair as one, so a character beyond U+FFFF is not
            // cut in half.
            unicode.tempSubStringBetween(i, unicode.moveIndex32(i, 1)).toUTF8String(element);
            elements.push_back(std::move(element));
        }
        return elements;
    }
    // The iterator keeps referring to this string, which must stay alive and unchanged until the
    // loop ends.
    boundaries->setText(unicode);
    std::int32_t start = boundaries->first();
    // For "e" followed by U+0301 the boundaries are 0 and 2, which gives one element.
    for (std::int32_t end = boundaries->next(); end != icu::BreakIterator::DONE; start = end, end = boundaries->next())
    {
        std::string element;
        unicode.tempSubStringBetween(start, end).toUTF8String(element);
        elements.push_back(std::move(element));
    }
    return elements;
}

std::size_t TextElements::Count(std::string_view text)
{
    return Split(text).size();
}

} // namespace Corvane::Platform::AddressBookImport::Internal
