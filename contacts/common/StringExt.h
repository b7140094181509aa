#pragma once
// The emoji filter of the platform libraries, on UTF-16 code units: every zero-width joiner (U+200D) and the unit
// after it, every surrogate (so every character beyond the Basic Multilingual Plane) and every variation
// selector-16 (U+FE0F) go; every other unit stays. Any thread.
//
//     const std::string shown = StringExt::FilterOutEmojis(contactName);

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Corvane::Platform::AddressBookImport::Internal
{

class StringExt
{
public:
    StringExt() = delete;

    [[nodiscard]] static std::string FilterOutEmojis(std::string_view input);
    // None for none.
    [[nodiscard]] static std::optional<std::string> FilterOutEmojis(const std::optional<std::string>& input);
    // The text without emoji, then cut to at most maxUnits UTF-16 units between two code points (a typed name's
    // limit): the longest emoji-free start that fits.
    [[nodiscard]] static std::string FilterOutEmojis(std::string_view input, std::size_t maxUnits);
};

} // namespace Corvane::Platform::AddressBookImport::Internal

namespace Corvane::Platform::CrossGameSocial::Internal::Extensions
{
using AddressBookImport::Internal::StringExt;
} // namespace Corvane::Platform::CrossGameSocial::Internal::Extensions
