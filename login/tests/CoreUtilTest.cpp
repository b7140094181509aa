/*
 * Pins down CoreUtil's text helpers: joining, Base64 and Base64url decoding, and the building of
 * URL parameters. The two decoders differ in strictness: the URL one restores absent padding and
 * takes both alphabets, while the plain one wants a length that is a multiple of four and the
 * standard alphabet. A refused text comes back as an error with a message, not as an exception.
 * The cases need no fixture and share no state.
 */
#include "login/auth/CoreUtil.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Corvane::Platform::Auth
{
namespace
{

// Bytes above 0x7F keep their bit pattern as char, so 0xfb 0xff compares equal to the "\xfb\xff"
// in the rows below.
std::string AsText(const std::vector<std::uint8_t>& bytes)
{
    return {bytes.begin(), bytes.end()};
}

TEST(CoreUtil, JoinKeepsTheSeparatorOfAnAbsentElement)
{
    // An absent element adds no text but keeps its place, so three elements still give two
    // separators, and a single absent one gives none.
    EXPECT_EQ(CoreUtil::Join(",", {"a", std::nullopt, "b"}), "a,,b");
    EXPECT_EQ(CoreUtil::Join("", {"a", "b"}), "ab");
    EXPECT_EQ(CoreUtil::Join(", ", {}), "");
    EXPECT_EQ(CoreUtil::Join(";", {std::nullopt}), "");
}

struct DecodeCase
{
    const char* Name;
    // A std::string and not a char pointer, so that a row can hold a NUL byte; the NulByte row
    // passes its length of 4 for the same reason.
    std::string Input;
    std::optional<std::string> Expected; // absent: the text is refused
};

class Base64UrlDecodeCases : public testing::TestWithParam<DecodeCase>
{
};

TEST_P(Base64UrlDecodeCases, DecodesOrRefuses)
{
    const auto& row = GetParam();
    const auto decoded = CoreUtil::Base64UrlDecode(row.Input);
    if (row.Expected)
    {
        ASSERT_TRUE(decoded) << decoded.Error().Message;
        EXPECT_EQ(AsText(*decoded), *row.Expected);
    }
    else
    {
        EXPECT_FALSE(decoded);
    }
}

// Absent padding follows from the length modulo 4: "YWI" has three characters and needs one '=',
// "YQ" has two and needs two. "YWJjZ" leaves one character over, whose six bits cannot fill a
// byte, so it is refused. Padding already present counts towards the length, so "YQ=" needs one
// more.
INSTANTIATE_TEST_SUITE_P(
    Rows, Base64UrlDecodeCases,
    testing::Values(DecodeCase{"FourCharacters", "YWJj", "abc"}, DecodeCase{"TwoPaddingRestored", "YWI", "ab"},
                    DecodeCase{"OnePaddingRestored", "YQ", "a"}, DecodeCase{"Empty", "", ""},
                    DecodeCase{"UrlAlphabet", "-_8", "\xfb\xff"}, DecodeCase{"StandardAlphabetToo", "+/8", "\xfb\xff"},
                    DecodeCase{"PaddedAlready", "YQ==", "a"}, DecodeCase{"LengthOneModFour", "YWJjZ", std::nullopt},
                    DecodeCase{"SingleCharacter", "Y", std::nullopt},
                    DecodeCase{"OutsideAlphabet", "YW*j", std::nullopt},
                    DecodeCase{"PaddingInside", "Y=Jj", std::nullopt}, DecodeCase{"PaddingOnly", "====", std::nullopt},
                    DecodeCase{"PartialPaddingCompleted", "YQ=", "a"},
                    DecodeCase{"NulByte", std::string("YW\0j", 4), std::nullopt},
                    DecodeCase{"HighByte", "YW\xc3\xa9", std::nullopt}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(CoreUtil, Base64UrlDecodeOfLengthOneModFourNamesTheFault)
{
    const auto decoded = CoreUtil::Base64UrlDecode("abcde");
    ASSERT_FALSE(decoded);
    EXPECT_EQ(decoded.Error().Message, "Illegal base64url string.");
}

TEST(CoreUtil, Base64DecodeRequiresPaddingAndRoundTripsEveryLength)
{
    EXPECT_FALSE(CoreUtil::Base64Decode("YWI"));
    EXPECT_FALSE(CoreUtil::Base64Decode("YWJj "));
    std::vector<std::uint8_t> bytes;
    // The buffer grows by one byte each round, starting empty, so lengths 0 to 39 meet each
    // padding case many times.
    for (int length = 0; length < 40; ++length)
    {
        const std::string text = CoreUtil::Base64Encode(bytes);
        const auto decoded = CoreUtil::Base64Decode(text);
        ASSERT_TRUE(decoded) << text;
        EXPECT_EQ(*decoded, bytes) << text;
        // The cast keeps the low eight bits: 200, 237, then 274 becomes 18, so high and low byte
        // values are mixed.
        bytes.push_back(static_cast<std::uint8_t>(length * 37 + 200));
    }
}

TEST(CoreUtil, Base64DecodeNamesTheFaultOfARefusedText)
{
    const std::string length = "The input is not a valid Base-64 string: its length is not a multiple of 4.";
    const std::string character = "The input is not a valid Base-64 string: it holds a character outside the Base-64 "
                                  "alphabet or misplaced padding.";
    // The length is judged before the characters. "YQ===" has five and reports its length although
    // its padding is wrong too, while "YWJ " is four long with its space and so reports the
    // character.
    const std::pair<const char*, std::string> refused[] = {
        {"YWI", length},     {"YWJj ", length}, {"YWJ ", character}, {"Y=Jj", character},
        {"-_8=", character}, {"YQ===", length}, {"Y===", character}};
    for (const auto& [text, message] : refused)
    {
        const auto decoded = CoreUtil::Base64Decode(text);
        ASSERT_FALSE(decoded) << text;
        EXPECT_EQ(decoded.Error().Message, message) << text;
    }
    // The URL decoder gives the same message as the plain one for a bad character; its own wording
    // is for the length fault.
    const auto url = CoreUtil::Base64UrlDecode("YW*j");
    ASSERT_FALSE(url);
    EXPECT_EQ(url.Error().Message, character);
}

TEST(CoreUtil, UrlParamsBuilderJoinsParametersUnescaped)
{
    CoreUtil::UrlParamsBuilder builder("x");
    builder.AddParameter("a", "1").AddParameter("b", "2");
    EXPECT_EQ(builder.ToString(), "x?a=1&b=2");
    // Values go in as they are, so the '&' inside this one looks like a separator to a reader of
    // the URL. Callers must escape beforehand where that matters.
    EXPECT_EQ(CoreUtil::UrlParamsBuilder("https://h/p").AddParameter("q", "a b&c").ToString(), "https://h/p?q=a b&c");
    EXPECT_EQ(CoreUtil::UrlParamsBuilder("base").ToString(), "base");
}

} // namespace
} // namespace Corvane::Platform::Auth
