#pragma once
// The right-to-left cut of the text-fitting helpers of both libraries: a text in display order keeps its last words
// (its logical end, shown at the left) after the suffix, as many as fit the lines; a run of left-to-right words (a
// name, a number with its unit) moves as one word. The caller measures: lineCount lays a candidate out with its
// label's settings. Any thread.
//
//     const std::string shown = RtlWordCut::KeepLastWordsThatFit(text, "...", 1,
//                                                                [&](const std::string& s) { return LayOut(s); });

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::Platform::AddressBookImport::Internal
{

class RtlWordCut
{
public:
    RtlWordCut() = delete;

    using LineCount = std::function<std::size_t(const std::string& candidate)>;

    // The text split at spaces, every run of consecutive words none of which is right-to-left joined by single
    // spaces into one.
    [[nodiscard]] static std::vector<std::string> Words(std::string_view text);
    // The suffix, then the last `count` words joined by single spaces; returns the builder.
    static std::string& SuffixAndLastWords(std::string& builder, const std::vector<std::string>& words,
                                           std::size_t count, std::string_view suffix);
    // For n = 1, 2, ... lays out the suffix and the last n words; the first n over maxLines lines gives the suffix
    // and the last n - 1 words (all words when none is over).
    [[nodiscard]] static std::string KeepLastWordsThatFit(std::string_view text, std::string_view suffix,
                                                          std::size_t maxLines, const LineCount& lineCount);
};

} // namespace Corvane::Platform::AddressBookImport::Internal

namespace Corvane::Platform::CrossGameSocial::Internal
{
using AddressBookImport::Internal::RtlWordCut;
} // namespace Corvane::Platform::CrossGameSocial::Internal
