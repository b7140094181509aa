#pragma once
// User-perceived characters (extended grapheme clusters, ICU's character boundaries) of a UTF-8 text: what a
// player sees as one letter, so "é" written with a combining accent, a flag or a family emoji is one element. Any
// thread.
//
//     const auto first = TextElements::Split(name).front(); // the initial shown in a contact's badge

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::Platform::AddressBookImport::Internal
{

class TextElements
{
public:
    TextElements() = delete;

    // The text's elements in order, each as UTF-8 (malformed bytes read as U+FFFD); none for an empty text.
    [[nodiscard]] static std::vector<std::string> Split(std::string_view text);
    [[nodiscard]] static std::size_t Count(std::string_view text);
};

} // namespace Corvane::Platform::AddressBookImport::Internal

namespace Corvane::Platform::CrossGameSocial::Internal
{
using AddressBookImport::Internal::TextElements;
} // namespace Corvane::Platform::CrossGameSocial::Internal
