/*
 * Drops emoji in one pass over UTF-16 units that remembers only whether the previous unit was a
 * joiner; the optional and the length-limited overloads go through the same pass.
 */
#include "contacts/common/StringExt.h"

#include "contacts/common/Utf16.h"

namespace Corvane::Platform::AddressBookImport::Internal
{
namespace
{

constexpr char16_t kZeroWidthJoiner = 0x200D;
constexpr char16_t kVariationSelector16 = 0xFE0F;

} // namespace

std::string StringExt::FilterOutEmojis(std::string_view input)
{
    const std::u16string units = Utf16::FromUtf8(input);
    std::u16string kept;
    kept.reserve(units.size());
    bool afterJoiner = false;
    for (const char16_t unit : units)
    {
        const bool joiner = unit == kZeroWidthJoiner;
        // A heart (U+2764) on its own stays, being neither a surrogate nor a selector, but it goes
        // when it follows a joiner.
        if (!joiner && !afterJoiner && !Utf16::IsSurrogate(unit) && unit != kVariationSelector16)
            kept.push_back(unit);
        afterJoiner = joiner;
    }
    return Utf16::ToUtf8(kept);
}

std::optional<std::string> StringExt::FilterOutEmojis(const std::optional<std::string>& input)
{
    if (!input)
        return std::nullopt;
    return FilterOutEmojis(std::string_view(*input));
}

std::string StringExt::FilterOutEmojis(std::string_view input, std::size_t maxUnits)
{
    // Filtering comes first so that dropped emoji use up none of the limit: "😀Anna" with 3 units
    // gives "Ann".
    return Utf16::Cut(FilterOutEmojis(input), maxUnits);
}

} // namespace Corvane::Platform::AddressBookImport::Internal
