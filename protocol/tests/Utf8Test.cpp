// The fast validator against the repairing decoder: a byte string is valid exactly when repair leaves it as it is.

#include "protocol/runtime/Utf8.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace Ruvadi::Protocol
{
namespace
{

bool RepairKeeps(const std::string& text)
{
    std::string repaired;
    AssignUtf8(repaired, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    return repaired == text;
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
    std::uint64_t random = 88172645463325252ull;
    const auto next = [&random](std::uint64_t below)
    {
        random ^= random << 13;
        random ^= random >> 7;
        random ^= random << 17;
        return random % below;
    };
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

} // namespace
} // namespace Ruvadi::Protocol
