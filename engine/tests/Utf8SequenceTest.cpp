#include "engine/Utf8Sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace Ruvadi::Engine
{
namespace
{

constexpr char32_t kFffd = kReplacementCharacter;

// The code points the rule reads, each step checked to advance by 1 to 4 bytes and to stay inside the text.
::testing::AssertionResult ReadsAs(std::string_view text, std::u32string_view expected)
{
    std::u32string read;
    std::size_t at = 0;
    while (at < text.size())
    {
        const Utf8Sequence sequence = Utf8SequenceAt(text, at);
        if (sequence.Length < 1 || sequence.Length > 4 || at + sequence.Length > text.size())
        {
            return ::testing::AssertionFailure() << "a step of " << int{sequence.Length} << " bytes at " << at;
        }
        if (sequence.Malformed != (sequence.CodePoint == kFffd && text.substr(at, sequence.Length) != "\xEF\xBF\xBD"))
        {
            return ::testing::AssertionFailure() << "the malformed flag disagrees with the code point at " << at;
        }
        read.push_back(sequence.CodePoint);
        at += sequence.Length;
    }
    if (read == expected)
    {
        return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult failure = ::testing::AssertionFailure() << "read";
    for (const char32_t c : read)
    {
        failure << " U+" << std::hex << static_cast<std::uint32_t>(c);
    }
    return failure;
}

struct ReadCase
{
    const char* Name;
    std::string Text;
    std::u32string Expected;
};

class Utf8Rule : public testing::TestWithParam<ReadCase>
{
};

TEST_P(Utf8Rule, GivesOneReplacementPerMaximalSubpart)
{
    EXPECT_TRUE(ReadsAs(GetParam().Text, GetParam().Expected));
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, Utf8Rule,
    testing::Values(
        ReadCase{"Empty", "", U""}, ReadCase{"Ascii", "ab\x7F", U"ab\x7F"},
        // The smallest and largest character of each length, and the surrogates' neighbours.
        ReadCase{"BoundsOfEachLength",
                 "\xC2\x80\xDF\xBF\xE0\xA0\x80\xED\x9F\xBF\xEE\x80\x80\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF",
                 U"\u0080\u07FF\u0800\uD7FF\uE000\uFFFF\U00010000\U0010FFFF"},
        ReadCase{"ReplacementCharacterInTheText", "a\xEF\xBF\xBD", U"a\uFFFD"},
        // The example of the Unicode Standard, section 3.9 (table 3-8): F1 80 80 and E1 80 are each the start of a
        // sequence, cut short, so each is one subpart; the lone C2 and continuation bytes are one each.
        ReadCase{"UnicodeTable3_8",
                 "\x61\xF1\x80\x80\xE1\x80\xC2\x62\x80\x63\x80\xBF\x64",
                 {U'a', kFffd, kFffd, kFffd, U'b', kFffd, U'c', kFffd, kFffd, U'd'}},
        // C0 and C1 start no sequence; after E0, F0 the second byte's bounds exclude the overlong forms, so the lead
        // alone is the subpart and every continuation byte after it is one more.
        ReadCase{"OverlongTwoBytes", "\xC0\xAF\xC1\xBF", {kFffd, kFffd, kFffd, kFffd}},
        ReadCase{"OverlongThreeBytes", "\xE0\x80\xAF", {kFffd, kFffd, kFffd}},
        ReadCase{"OverlongFourBytes", "\xF0\x8F\xBF\xBF", {kFffd, kFffd, kFffd, kFffd}},
        ReadCase{"Surrogates", "\xED\xA0\x80\xED\xBF\xBF", {kFffd, kFffd, kFffd, kFffd, kFffd, kFffd}},
        ReadCase{"BeyondU10FFFF", "\xF4\x90\x80\x80", {kFffd, kFffd, kFffd, kFffd}},
        ReadCase{"LeadsF5ToFF", "\xF5\x80\xF8\xFF", {kFffd, kFffd, kFffd, kFffd}},
        ReadCase{"LoneContinuationBytes",
                 "a\x80\xBF"
                 "b",
                 {U'a', kFffd, kFffd, U'b'}},
        ReadCase{"CutByAnAsciiByte",
                 "\xE2\x82"
                 "a\xF0\x9F\x98"
                 "b",
                 {kFffd, U'a', kFffd, U'b'}},
        ReadCase{"CutByANewSequence", "\xE1\x80\xE1\x80\x80\xF0\x9F\xC3\xA9", {kFffd, U'\u1000', kFffd, U'\u00E9'}},
        ReadCase{"CutByTheEndAfterOneByte", "a\xF0", {U'a', kFffd}},
        ReadCase{"CutByTheEndAfterTwoBytes", "a\xE6\xBC", {U'a', kFffd}},
        ReadCase{"CutByTheEndAfterThreeBytes", "a\xF0\x9F\x98", {U'a', kFffd}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(Utf8Rule, SanitizingKeepsValidTextAndReplacesEachSubpart)
{
    std::string out = "kept ";
    AppendSanitizedUtf8(out, "caf\xC3\xA9 \xF0\x9F\x98\x80");
    EXPECT_EQ(out, "kept caf\xC3\xA9 \xF0\x9F\x98\x80");
    out.clear();
    AppendSanitizedUtf8(out, "\x61\xF1\x80\x80\xE1\x80\xC2\x62\x80\x63\x80\xBF\x64");
    EXPECT_EQ(out, "a\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"
                   "b\xEF\xBF\xBD"
                   "c\xEF\xBF\xBD\xEF\xBF\xBD"
                   "d");
    out.clear();
    AppendSanitizedUtf8(out, "ab\xE6\xBC");
    EXPECT_EQ(out, "ab\xEF\xBF\xBD");
}

} // namespace
} // namespace Ruvadi::Engine
