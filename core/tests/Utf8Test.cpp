#include "core/Utf8.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Ruvadi::Core
{
namespace
{

struct SanitizeCase
{
    const char* Name;
    std::string Text;
    std::string Sanitized;
    std::vector<std::uint16_t> Utf16;
};

class Utf8Text : public testing::TestWithParam<SanitizeCase>
{
};

TEST_P(Utf8Text, ReplacesEachMaximalSubpartByOneReplacementCharacter)
{
    EXPECT_EQ(SanitizeUtf8(GetParam().Text), GetParam().Sanitized);
    EXPECT_EQ(ToUtf16(GetParam().Text), GetParam().Utf16);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Utf8Text,
    testing::Values(
        SanitizeCase{"Empty", "", "", {}},
        SanitizeCase{
            "ValidKept", "\xC3\xA9 \xF0\x9F\x98\x80", "\xC3\xA9 \xF0\x9F\x98\x80", {0xE9, ' ', 0xD83D, 0xDE00}},
        SanitizeCase{"ReplacementCharacterKept", "a\xEF\xBF\xBD", "a\xEF\xBF\xBD", {'a', 0xFFFD}},
        // The start of a three-byte character, cut short: one subpart.
        SanitizeCase{"CutSequenceIsOne", "AB\xE2\x82XY", "AB\xEF\xBF\xBDXY", {'A', 'B', 0xFFFD, 'X', 'Y'}},
        SanitizeCase{"CutAtTheEndIsOne", "a\xF0\x9F\x98", "a\xEF\xBF\xBD", {'a', 0xFFFD}},
        // No well-formed sequence starts with C0, or with ED A0: each byte is a subpart of its own.
        SanitizeCase{"OverlongIsOnePerByte", "\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD", {0xFFFD, 0xFFFD}},
        SanitizeCase{
            "SurrogateIsOnePerByte", "\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD", {0xFFFD, 0xFFFD, 0xFFFD}},
        SanitizeCase{"BadLeadThenValid", "\xFF\xC3\xA9", "\xEF\xBF\xBD\xC3\xA9", {0xFFFD, 0xE9}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(Echo, QuotesAValueOnOneLineCutAtItsBoundWithItsLength)
{
    EXPECT_EQ(Echo("Fixture"), "Fixture");
    EXPECT_EQ(Echo(std::string(kMaxEchoedBytes, 'k')), std::string(kMaxEchoedBytes, 'k')) << "the bound itself whole";
    EXPECT_EQ(Echo(std::string(131'000, 'k')), std::string(kMaxEchoedBytes, 'k') + "... (131000 bytes)");
    // A right-to-left override would show the rest of the line reversed; a line break would forge a line.
    EXPECT_EQ(Echo("photo\xE2\x80\xAEgnp.exe\nE [app] forged"), "photo\\xe2\\x80\\xaegnp.exe\\nE [app] forged");
}

} // namespace
} // namespace Ruvadi::Core
