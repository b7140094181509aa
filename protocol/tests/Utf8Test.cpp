// The fast validator against the repairing decoder: a byte string is valid exactly when repair leaves it as it is.
// Each of the validator's paths (the automaton, the sixteen-byte blocks where the processor has them, and the choice
// IsValidUtf8 makes) is held to that reference, and what a string field reads is held to the client's one UTF-8 rule.

#include "protocol/runtime/Utf8.h"

#include "engine/Utf8Sequence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Protocol
{
namespace
{

// Numbers below a bound from a seed (xorshift), the same on every machine.
class SeededRandom
{
public:
    explicit SeededRandom(std::uint64_t seed) : m_state(seed) {}
    std::uint64_t operator()(std::uint64_t below)
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 7;
        m_state ^= m_state << 17;
        return m_state % below;
    }

private:
    std::uint64_t m_state;
};

// The repair alone: AssignUtf8 keeps whatever the validator calls valid, so it cannot judge the validator.
bool RepairKeeps(const std::string& text)
{
    std::string repaired;
    Detail::RepairUtf8(repaired, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    return repaired == text;
}

std::string Printable(const std::string& text)
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::string shown;
    for (const char c : text)
    {
        const auto byte = static_cast<unsigned char>(c);
        shown += kHex[byte >> 4];
        shown += kHex[byte & 15];
        shown += ' ';
    }
    return shown;
}

// Every path gives the reference's answer. The text is copied into storage of its exact size, so that the sanitizer
// catches a path that reads past its end (a std::string has room after its last byte).
::testing::AssertionResult PathsAgree(const std::string& text)
{
    const bool expected = RepairKeeps(text);
    const std::vector<char> exact(text.begin(), text.end());
    const std::string_view view(exact.data(), exact.size());
    const bool automaton = Detail::IsValidUtf8Automaton(view);
    const bool blocks = Detail::HasUtf8Blocks() ? Detail::IsValidUtf8Blocks(view) : expected;
    const bool chosen = IsValidUtf8(view);
    if (automaton == expected && blocks == expected && chosen == expected)
    {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "valid " << expected << ", automaton " << automaton << ", blocks " << blocks
                                         << ", IsValidUtf8 " << chosen << " for " << text.size()
                                         << " bytes: " << Printable(text);
}

// Boundary sequences: valid ones of each length at the ends of their ranges, then each way to break one.
const std::vector<std::string>& BoundaryPieces()
{
    static const std::vector<std::string> kPieces = {
        // Nothing (a piece alone, when paired with this one); the largest ASCII byte; the smallest and largest
        // two-byte characters; three bytes after E0, after ED and after the other leads; four bytes after F0, F1..F3
        // and F4.
        "", "\x7F", "\xC2\x80", "\xDF\xBF", "\xE0\xA0\x80", "\xED\x9F\xBF", "\xEE\x80\x80", "\xEF\xBF\xBF",
        "\xF0\x90\x80\x80", "\xF3\xBF\xBF\xBF", "\xF4\x8F\xBF\xBF",
        // Overlong two, three and four bytes; the surrogates D800 and DFFF; U+110000 and the largest four-byte
        // pattern; leads that start no character.
        "\xC0\x80", "\xC1\xBF", "\xE0\x9F\xBF", "\xF0\x8F\xBF\xBF", "\xED\xA0\x80", "\xED\xBF\xBF", "\xF4\x90\x80\x80",
        "\xF7\xBF\xBF\xBF", "\xF5\x80\x80\x80", "\xF8\x88\x80\x80", "\xFF",
        // Cut short: characters of two, three and four bytes after each of their bytes; then continuation bytes
        // without a lead, or one too many.
        "\xC3", "\xE6\xBC", "\xE6", "\xF0\x9F\x98", "\xF0\x9F", "\xF4", "\x80", "\xBF", "\xC3\xA9\x80",
        "\xE6\xBC\xA2\xBF", "\xF0\x9F\x98\x80\x80"};
    return kPieces;
}

// n bytes of valid text: ASCII, or three-byte characters (ASCII for the last bytes that do not fill one), so that
// the bytes before a piece are continuation bytes too.
std::string Filler(std::size_t n, bool ascii)
{
    std::string text;
    while (!ascii && text.size() + 3 <= n)
    {
        text += "\xE6\xBC\xA2";
    }
    text.append(n - text.size(), 'a');
    return text;
}

TEST(Utf8, ValidatorAgreesWithRepairOnEveryTwoByteString)
{
    for (int a = 0; a < 256; ++a)
    {
        for (int b = 0; b < 256; ++b)
        {
            const std::string text{static_cast<char>(a), static_cast<char>(b)};
            ASSERT_EQ(IsValidUtf8(text), RepairKeeps(text)) << a << " " << b;
        }
    }
}

TEST(Utf8, ValidatorAgreesWithRepairOnBoundaryBytesUpToFourLong)
{
    static constexpr std::uint8_t kBytes[] = {0x00, 0x41, 0x7f, 0x80, 0x8f, 0x90, 0x9f, 0xa0, 0xbf,
                                              0xc0, 0xc1, 0xc2, 0xdf, 0xe0, 0xe1, 0xec, 0xed, 0xee,
                                              0xef, 0xf0, 0xf1, 0xf3, 0xf4, 0xf5, 0xff};
    for (const std::uint8_t a : kBytes)
    {
        for (const std::uint8_t b : kBytes)
        {
            for (const std::uint8_t c : kBytes)
            {
                for (const std::uint8_t d : kBytes)
                {
                    // Padded past the eight-byte ASCII fast path, so the tail is checked byte by byte.
                    const std::string text = std::string("abcdefgh") + static_cast<char>(a) + static_cast<char>(b) +
                                             static_cast<char>(c) + static_cast<char>(d);
                    ASSERT_EQ(IsValidUtf8(text), RepairKeeps(text)) << int{a} << " " << int{b} << " " << int{c};
                }
            }
        }
    }
}

TEST(Utf8, ValidatorAgreesWithRepairWhereverASequenceFallsInALongText)
{
    // Valid and broken sequences at every place of a text longer than the validator's blocks of eight and
    // sixteen bytes, so some of them straddle a block's end.
    static const std::string kSequences[] = {"\xC3\xA9",         "\xE6\xBC\xA2", "\xF0\x9F\x98\x80", "\xED\xA0\x80",
                                             "\xF4\x90\x80\x80", "\xC3",         "\xE6\xBC",         "\x80",
                                             "\xF0\x9F\x98",     "\xFF"};
    for (const std::string& sequence : kSequences)
    {
        for (std::size_t at = 0; at <= 40; ++at)
        {
            std::string text(40, 'a');
            text.insert(at, sequence);
            ASSERT_EQ(IsValidUtf8(text), RepairKeeps(text)) << at << " " << sequence.size();
            text.insert(0, "\xD0\x96"); // a valid two-byte character first: no ASCII block at the start
            ASSERT_EQ(IsValidUtf8(text), RepairKeeps(text)) << at << " " << sequence.size();
        }
    }
}

TEST(Utf8, ValidatorAgreesWithRepairOnDenseMixedScriptTexts)
{
    // Texts with no ASCII run to skip, so every byte goes through the automaton: valid characters of every
    // length, now and then a broken one, a truncated one or stray continuation bytes.
    static const std::string kPieces[] = {
        "\xC3\xA9", "\xE6\xBC\xA2", "\xF0\x9F\x98\x80", "\xD0\x96", "\xED\x9F\xBF", "\xF4\x8F\xBF\xBF",
        "a",        "\xC3",         "\xE6\xBC",         "\x80",     "\xF0\x9F\x98", "\xED\xA0\x80"};
    constexpr std::size_t kValidPieces = 7;
    SeededRandom next(88172645463325252ull);
    for (int round = 0; round < 20000; ++round)
    {
        const bool onlyValid = round % 2 == 0;
        const std::size_t pieces = 4 + next(40);
        std::string text;
        for (std::size_t i = 0; i < pieces; ++i)
        {
            const bool broken = !onlyValid && next(8) == 0;
            text +=
                broken ? kPieces[kValidPieces + next(std::size(kPieces) - kValidPieces)] : kPieces[next(kValidPieces)];
        }
        ASSERT_EQ(IsValidUtf8(text), RepairKeeps(text)) << round;
        if (onlyValid)
        {
            ASSERT_TRUE(IsValidUtf8(text)) << round;
        }
    }
}

TEST(Utf8, BlocksRunWhereTheProcessorHasThem)
{
    // Otherwise the tests below would hold only the automaton to the reference.
#if defined(__x86_64__)
    EXPECT_EQ(Detail::HasUtf8Blocks(), __builtin_cpu_supports("ssse3") != 0);
#elif defined(__aarch64__)
    EXPECT_TRUE(Detail::HasUtf8Blocks());
#else
    EXPECT_FALSE(Detail::HasUtf8Blocks());
#endif
}

TEST(Utf8, PathsAgreeOnTwoBoundaryPiecesAtEveryPlaceOfTextsUpToFortyBytes)
{
    // Every length from 1 to 40 (the short path, one block and a rest, two blocks and a rest, whole blocks) and
    // every offset, so that each sequence starts in every lane, straddles a block's end and ends the text.
    const std::vector<std::string>& pieces = BoundaryPieces();
    for (const bool ascii : {true, false})
    {
        for (const std::string& first : pieces)
        {
            for (const std::string& second : pieces)
            {
                const std::string pair = first + second;
                for (std::size_t length = std::max<std::size_t>(pair.size(), 1); length <= 40; ++length)
                {
                    for (std::size_t at = 0; at + pair.size() <= length; ++at)
                    {
                        const std::string text = Filler(at, ascii) + pair + Filler(length - at - pair.size(), true);
                        ASSERT_TRUE(PathsAgree(text)) << "at " << at;
                    }
                }
            }
        }
    }
}

TEST(Utf8, PathsAgreeOnEveryTwoByteStringAtEveryPlaceOfAShortAndALongText)
{
    // Every pair of bytes is every case of the rules between neighbours; nine bytes take the short path, eighteen a
    // block and a rest.
    for (const std::size_t length : {std::size_t{9}, std::size_t{18}})
    {
        for (std::size_t at = 0; at + 2 <= length; ++at)
        {
            for (int a = 0; a < 256; ++a)
            {
                for (int b = 0; b < 256; ++b)
                {
                    std::string text(length, 'a');
                    text[at] = static_cast<char>(a);
                    text[at + 1] = static_cast<char>(b);
                    ASSERT_TRUE(PathsAgree(text)) << "at " << at;
                }
            }
        }
    }
}

TEST(Utf8, PathsAgreeOnSeededRandomTexts)
{
    // Boundary pieces, common characters and random bytes in random order and lengths up to a few blocks.
    static const std::string kCommon[] = {"a", " ", "\xC3\xA9", "\xE6\xBC\xA2", "\xF0\x9F\x98\x80", "\xD0\x96"};
    const std::vector<std::string>& pieces = BoundaryPieces();
    SeededRandom next(0x9E3779B97F4A7C15ull);
    for (int round = 0; round < 100000; ++round)
    {
        const std::size_t length = next(80);
        const std::uint64_t brokenOneIn = 1 + next(64);
        std::string text;
        while (text.size() < length)
        {
            const std::uint64_t pick = next(brokenOneIn);
            if (pick == 0)
            {
                text += next(2) == 0 ? pieces[next(pieces.size())] : std::string(1, static_cast<char>(next(256)));
            }
            else
            {
                text += kCommon[next(std::size(kCommon))];
            }
        }
        ASSERT_TRUE(PathsAgree(text)) << "round " << round;
    }
}

// What a string field reads, by the shared rule alone.
std::string SharedRule(const std::string& text)
{
    std::string out;
    Engine::AppendSanitizedUtf8(out, text);
    return out;
}

struct MalformedCase
{
    const char* Name;
    std::string Bytes;
};

class MalformedUtf8 : public testing::TestWithParam<MalformedCase>
{
};

TEST_P(MalformedUtf8, IsRefusedByEveryPathAndReadAsTheSharedRuleReadsIt)
{
    // Alone, after ASCII that the eight-byte step skips, after a character of three bytes, and at every place of a
    // text longer than two blocks, so that it starts in every lane, straddles a block's end and ends the text.
    std::vector<std::string> texts = {GetParam().Bytes, "abcdefgh" + GetParam().Bytes,
                                      "\xE6\xBC\xA2" + GetParam().Bytes};
    for (std::size_t at = 0; at <= 36; ++at)
    {
        std::string text(36, 'a');
        text.insert(at, GetParam().Bytes);
        texts.push_back(std::move(text));
    }
    for (const std::string& text : texts)
    {
        const std::vector<char> exact(text.begin(), text.end());
        const std::string_view view(exact.data(), exact.size());
        EXPECT_FALSE(IsValidUtf8(view)) << Printable(text);
        EXPECT_FALSE(Detail::IsValidUtf8Automaton(view)) << Printable(text);
        if (Detail::HasUtf8Blocks())
        {
            EXPECT_FALSE(Detail::IsValidUtf8Blocks(view)) << Printable(text);
        }
        std::string read = "left over from an earlier field";
        AssignUtf8(read, reinterpret_cast<const std::uint8_t*>(exact.data()), exact.size());
        EXPECT_EQ(read, SharedRule(text)) << Printable(text);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, MalformedUtf8,
    testing::Values(
        MalformedCase{"OverlongTwoBytes", "\xC0\xAF"}, MalformedCase{"OverlongC1", "\xC1\xBF"},
        MalformedCase{"OverlongThreeBytes", "\xE0\x9F\xBF"}, MalformedCase{"OverlongFourBytes", "\xF0\x8F\xBF\xBF"},
        MalformedCase{"FirstSurrogate", "\xED\xA0\x80"}, MalformedCase{"LastSurrogate", "\xED\xBF\xBF"},
        MalformedCase{"SurrogatePair", "\xED\xA0\xBD\xED\xB8\x80"}, MalformedCase{"BeyondU10FFFF", "\xF4\x90\x80\x80"},
        MalformedCase{"TwoBytesCutShort", "\xC3"
                                          "a"},
        MalformedCase{"ThreeBytesCutShort", "\xE6\xBC"
                                            "a"},
        MalformedCase{"FourBytesCutShort", "\xF0\x9F\x98"
                                           "a"},
        MalformedCase{"CutByANewLead", "\xE1\x80\xE1\x80\x80"}, MalformedCase{"LeadF5", "\xF5\x80\x80\x80"},
        MalformedCase{"LeadF8", "\xF8\x88\x80\x80\x80"}, MalformedCase{"LeadFE", "\xFE"},
        MalformedCase{"LeadFF", "\xFF"}, MalformedCase{"LoneContinuation", "\x80"},
        MalformedCase{"ContinuationsInARow", "\x80\xBF\x80"}, MalformedCase{"OneContinuationTooMany", "\xC3\xA9\x80"},
        MalformedCase{"CutAtTheEndAfterTwoBytes", "\xE6\xBC"},
        MalformedCase{"CutAtTheEndAfterThreeBytes", "\xF0\x9F\x98"}, MalformedCase{"CutAtTheEndAfterALead", "\xF4"}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Ruvadi::Protocol
