/*
 * Turns UTF-8 into code points and back, and counts UTF-16 units. Decoding leaves the judging of
 * malformed bytes to Utf8SequenceAt and stores what it returns; encoding picks the byte count by
 * the size of the value alone, so it expects valid code points.
 */
#include "engine/ui/Utf.h"

#include "engine/Utf8Sequence.h"

namespace Ruvadi::Engine
{

std::u32string DecodeUtf8(std::string_view text)
{
    std::u32string out;
    // The byte count is room enough as long as each step consumes at least one byte, which the
    // loop also needs to end.
    out.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size())
    {
        const Utf8Sequence sequence = Utf8SequenceAt(text, at);
        out.push_back(sequence.CodePoint);
        at += sequence.Length;
    }
    return out;
}

void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80)
        out.push_back(static_cast<char>(c));
    else if (c < 0x800)
    {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
    else if (c < 0x10000)
    {
        // U+20AC, for example, gives 0xE2, 0x82, 0xAC: the top 4 bits, then 6 and 6.
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
    else
    {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string EncodeUtf8(std::u32string_view codePoints)
{
    std::string out;
    for (const char32_t c : codePoints)
        AppendUtf8(out, c);
    return out;
}

std::size_t Utf16Length(std::u32string_view codePoints)
{
    std::size_t units = 0;
    for (const char32_t c : codePoints)
        units += Utf16Units(c);
    return units;
}

} // namespace Ruvadi::Engine
