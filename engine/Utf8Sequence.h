#pragma once
// The client's one rule for reading UTF-8 that comes from outside: a well-formed sequence gives its code point, and
// each maximal subpart of an ill-formed one (the longest start of a well-formed sequence, or else one byte) gives one
// U+FFFD, as the Unicode Standard recommends (section 3.9, "U+FFFD Substitution of Maximal Subparts") and the WHATWG
// Encoding Standard does. Header-only, so that the engine's UI toolkit, core and the protocol runtime, which links
// nothing else of the engine, all read text by it. Any thread.
//
//     for (std::size_t at = 0; at < text.size();)
//     {
//         const Utf8Sequence sequence = Utf8SequenceAt(text, at);
//         Use(sequence.CodePoint); // U+FFFD where sequence.Malformed
//         at += sequence.Length;
//     }

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Ruvadi::Engine
{

inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

// One step of the reading: the sequence that starts at a byte, or the maximal subpart that U+FFFD replaces.
struct Utf8Sequence
{
    char32_t CodePoint = kReplacementCharacter; // U+FFFD for a malformed subpart
    std::uint8_t Length = 1;                    // its bytes, 1 to 4
    bool Malformed = true;                      // a U+FFFD written in the text itself is well-formed
};

// The sequence at text[at]; at must be below text.size().
[[nodiscard]] constexpr Utf8Sequence Utf8SequenceAt(std::string_view text, std::size_t at) noexcept
{
    const auto byte = [&](std::size_t offset)
    {
        return static_cast<std::uint8_t>(text[at + offset]);
    };
    const std::uint8_t lead = byte(0);
    if (lead < 0x80)
    {
        return {.CodePoint = lead, .Length = 1, .Malformed = false};
    }
    // The continuation bytes are 80..BF, except that the second one has narrower bounds after the leads whose
    // sequences would otherwise hold overlong forms (E0, F0), surrogates (ED) or values past U+10FFFF (F4).
    std::uint8_t continuations = 0;
    std::uint8_t low = 0x80;
    std::uint8_t high = 0xBF;
    char32_t codePoint = 0;
    if (lead >= 0xC2 && lead <= 0xDF)
    {
        continuations = 1;
        codePoint = lead & 0x1Fu;
    }
    else if (lead >= 0xE0 && lead <= 0xEF)
    {
        continuations = 2;
        codePoint = lead & 0x0Fu;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    }
    else if (lead >= 0xF0 && lead <= 0xF4)
    {
        continuations = 3;
        codePoint = lead & 0x07u;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    }
    else
    {
        // 80..C1 and F5..FF start no sequence.
        return {};
    }
    for (std::uint8_t i = 1; i <= continuations; ++i)
    {
        // A sequence cut short by the end of the text or by a byte out of bounds: its bytes so far are the subpart.
        if (at + i >= text.size() || byte(i) < low || byte(i) > high)
        {
            return {.CodePoint = kReplacementCharacter, .Length = i, .Malformed = true};
        }
        codePoint = (codePoint << 6) | (byte(i) & 0x3Fu);
        low = 0x80;
        high = 0xBF;
    }
    return {.CodePoint = codePoint, .Length = static_cast<std::uint8_t>(continuations + 1), .Malformed = false};
}

// Appends the text with each malformed subpart replaced by U+FFFD (EF BF BD): the result is always valid UTF-8, and
// a valid text is appended as it is.
inline void AppendSanitizedUtf8(std::string& out, std::string_view text)
{
    // Runs of well-formed bytes are appended whole.
    std::size_t kept = 0;
    std::size_t at = 0;
    while (at < text.size())
    {
        const Utf8Sequence sequence = Utf8SequenceAt(text, at);
        if (sequence.Malformed)
        {
            out.append(text.substr(kept, at - kept));
            out += "\xEF\xBF\xBD";
            kept = at + sequence.Length;
        }
        at += sequence.Length;
    }
    out.append(text.substr(kept));
}

} // namespace Ruvadi::Engine
