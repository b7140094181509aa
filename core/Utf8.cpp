#include "core/Utf8.h"

#include <algorithm>

namespace Ruvadi::Core
{

namespace
{
constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point at pos and advances pos past it (one byte for a malformed sequence).
char32_t Next(std::string_view text, std::size_t& pos)
{
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80)
    {
        ++pos;
        return lead;
    }
    int length = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0)
    {
        length = 2;
        cp = lead & 0x1F;
        minimum = 0x80;
    }
    else if ((lead & 0xF0) == 0xE0)
    {
        length = 3;
        cp = lead & 0x0F;
        minimum = 0x800;
    }
    else if ((lead & 0xF8) == 0xF0)
    {
        length = 4;
        cp = lead & 0x07;
        minimum = 0x10000;
    }
    else
    {
        ++pos;
        return kReplacement;
    }
    if (pos + static_cast<std::size_t>(length) > text.size())
    {
        ++pos;
        return kReplacement;
    }
    for (int i = 1; i < length; ++i)
    {
        const auto next = static_cast<unsigned char>(text[pos + static_cast<std::size_t>(i)]);
        if ((next & 0xC0) != 0x80)
        {
            ++pos;
            return kReplacement;
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
    {
        ++pos;
        return kReplacement;
    }
    pos += static_cast<std::size_t>(length);
    return cp;
}

void Append(std::string& out, char32_t cp)
{
    if (cp < 0x80)
        out.push_back(static_cast<char>(cp));
    else if (cp < 0x800)
    {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
    else if (cp < 0x10000)
    {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
    else
    {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}
} // namespace

std::string SanitizeUtf8(std::string_view text)
{
    // Fast path: most texts are plain ASCII or already valid.
    std::size_t pos = 0;
    bool valid = true;
    while (pos < text.size())
    {
        const std::size_t before = pos;
        const char32_t cp = Next(text, pos);
        if (cp == kReplacement && !(pos - before == 3 && text.substr(before, 3) == "\xEF\xBF\xBD"))
        {
            valid = false;
            break;
        }
    }
    if (valid)
        return std::string(text);
    std::string out;
    out.reserve(text.size() + 8);
    pos = 0;
    while (pos < text.size())
        Append(out, Next(text, pos));
    return out;
}

std::string OneLineText(std::string_view text, std::size_t maxBytes)
{
    const auto plain = [](char c)
    {
        const auto byte = static_cast<unsigned char>(c);
        return (byte >= 0x20 && byte < 0x7f) || c == '\t';
    };
    // Fast path: most texts are short printable ASCII.
    if (text.size() <= maxBytes && std::all_of(text.begin(), text.end(), plain))
        return std::string(text);
    static constexpr char kHex[] = "0123456789abcdef";
    const auto escape = [](std::string& out, std::string_view bytes)
    {
        for (const char c : bytes)
        {
            if (c == '\n')
                out += "\\n";
            else if (c == '\r')
                out += "\\r";
            else
            {
                const auto byte = static_cast<unsigned char>(c);
                out += "\\x";
                out += kHex[byte >> 4];
                out += kHex[byte & 0xf];
            }
        }
    };
    std::string out;
    out.reserve(std::min(text.size(), maxBytes) + 16);
    std::size_t pos = 0;
    while (pos < text.size())
    {
        const std::size_t before = pos;
        const char32_t cp = Next(text, pos);
        if (pos > maxBytes)
        {
            pos = before; // the character would cross the cut
            break;
        }
        const std::string_view bytes = text.substr(before, pos - before);
        const bool malformed = cp == kReplacement && bytes != "\xEF\xBF\xBD";
        if (malformed || cp < 0x20 || (cp >= 0x7f && cp <= 0x9f))
        {
            if (cp == '\t')
                out += '\t';
            else
                escape(out, bytes);
        }
        else
            out += bytes;
    }
    if (pos < text.size())
        out += std::string("... (") + std::to_string(text.size()) + " bytes)";
    return out;
}

std::vector<std::uint16_t> ToUtf16(std::string_view text)
{
    std::vector<std::uint16_t> units;
    units.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size())
    {
        const char32_t cp = Next(text, pos);
        if (cp >= 0x10000)
        {
            const char32_t v = cp - 0x10000;
            units.push_back(static_cast<std::uint16_t>(0xD800 + (v >> 10)));
            units.push_back(static_cast<std::uint16_t>(0xDC00 + (v & 0x3FF)));
        }
        else
            units.push_back(static_cast<std::uint16_t>(cp));
    }
    return units;
}

} // namespace Ruvadi::Core
