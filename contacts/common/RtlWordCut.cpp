/*
 * Cuts a display-order text by trial layout. Words splits it into pieces that have to move
 * together, SuffixAndLastWords builds a candidate from the tail of that list, and
 * KeepLastWordsThatFit lengthens the tail until the caller's measurement goes over the limit. One
 * string serves as the buffer for the trials and the result, so each build starts by overwriting
 * it.
 */
#include "contacts/common/RtlWordCut.h"

#include "contacts/common/RtlExt.h"

#include <algorithm>

namespace Corvane::Platform::AddressBookImport::Internal
{

std::vector<std::string> RtlWordCut::Words(std::string_view text)
{
    std::vector<std::string> words;
    std::size_t begin = 0;
    while (true)
    {
        const std::size_t space = text.find(' ', begin);
        std::string word(text.substr(begin, space == std::string_view::npos ? std::string_view::npos : space - begin));
        // With R a right-to-left word, "R John Smith" becomes "R" and "John Smith": John starts a
        // new entry because R is right-to-left, and Smith joins John.
        if (!words.empty() && !RtlExt::IsRtl(words.back()) && !RtlExt::IsRtl(word))
        {
            words.back() += ' ';
            words.back() += word;
        }
        else
            words.push_back(std::move(word));
        if (space == std::string_view::npos)
            break;
        begin = space + 1;
    }
    return words;
}

std::string& RtlWordCut::SuffixAndLastWords(std::string& builder, const std::vector<std::string>& words,
                                            std::size_t count, std::string_view suffix)
{
    builder = suffix;
    // Without this clamp, a count above the number of words would wrap the unsigned subtraction
    // below.
    count = std::min(count, words.size());
    for (std::size_t i = words.size() - count; i < words.size(); ++i)
    {
        if (i > words.size() - count)
            builder += ' ';
        builder += words[i];
    }
    return builder;
}

std::string RtlWordCut::KeepLastWordsThatFit(std::string_view text, std::string_view suffix, std::size_t maxLines,
                                             const LineCount& lineCount)
{
    const std::vector<std::string> words = Words(text);
    std::size_t kept = words.size();
    std::string candidate;
    for (std::size_t n = 1; n <= words.size(); ++n)
        if (lineCount(SuffixAndLastWords(candidate, words, n, suffix)) > maxLines)
        {
            // The candidate holds the n words that were too many, so it is rebuilt after the loop.
            // If the first word is already too much, kept is 0 and the suffix stands alone.
            kept = n - 1;
            break;
        }
    return SuffixAndLastWords(candidate, words, kept, suffix);
}

} // namespace Corvane::Platform::AddressBookImport::Internal
