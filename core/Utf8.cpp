#include "core/Utf8.h"

#include "engine/Utf8Sequence.h"

#include <algorithm>

namespace Ruvadi::Core
{

namespace
{
using Engine::Utf8Sequence;
using Engine::Utf8SequenceAt;

// A character a line may not show as it is: a control (below U+0020 but the tab, U+007F, and U+0080 to U+009F,
// which terminals read as commands) or a bidirectional embedding, override or isolate (U+202A to U+202E, U+2066 to
// U+2069), which reorders what follows it on the line, so that "gnp.exe" after U+202E reads "exe.png".
bool MustEscape(char32_t cp)
{
    return (cp < 0x20 && cp != '\t') || (cp >= 0x7f && cp <= 0x9f) || (cp >= 0x202a && cp <= 0x202e) ||
           (cp >= 0x2066 && cp <= 0x2069);
}
} // namespace

std::string SanitizeUtf8(std::string_view text)
{
    // Most texts are plain ASCII or already valid: they are copied as they are.
    std::size_t at = 0;
    while (at < text.size())
    {
        const Utf8Sequence sequence = Utf8SequenceAt(text, at);
        if (sequence.Malformed)
        {
            std::string out;
            out.reserve(text.size() + 8);
            out.append(text.substr(0, at));
            Engine::AppendSanitizedUtf8(out, text.substr(at));
            return out;
        }
        at += sequence.Length;
    }
    return std::string(text);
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
        const Utf8Sequence sequence = Utf8SequenceAt(text, pos);
        if (pos + sequence.Length > maxBytes)
        {
            break; // the character (or the malformed subpart) would cross the cut
        }
        const std::string_view bytes = text.substr(pos, sequence.Length);
        pos += sequence.Length;
        if (sequence.Malformed || MustEscape(sequence.CodePoint))
            escape(out, bytes);
        else
            out += bytes;
    }
    if (pos < text.size())
        out += std::string("... (") + std::to_string(text.size()) + " bytes)";
    return out;
}

std::string Echo(std::string_view value)
{
    return OneLineText(value, kMaxEchoedBytes);
}

std::vector<std::uint16_t> ToUtf16(std::string_view text)
{
    std::vector<std::uint16_t> units;
    units.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size())
    {
        const Utf8Sequence sequence = Utf8SequenceAt(text, pos);
        pos += sequence.Length;
        const char32_t cp = sequence.CodePoint;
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
