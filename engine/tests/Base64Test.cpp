/*
 * Holds the Base64 encoder and decoder to known texts, to a table of refusals, to each other and
 * to OpenSSL. The vector table runs both directions, while the refusal table only decodes and
 * expects a reason with no bytes. Single tests then cover the two alphabets, the leftover bits of
 * a last group, a round trip over growing input and a comparison with EVP_EncodeBlock. Encoding
 * without options must give the standard, padded form.
 */
#include "engine/Base64.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
namespace
{

struct VectorCase
{
    // Becomes the suffix of the test's name, so GoogleTest needs it unique within the table and
    // made of letters, digits or underscores.
    const char* Name;
    std::string Bytes;
    std::string Standard; // RFC 4648, section 10
};

class Base64Vectors : public testing::TestWithParam<VectorCase>
{
};

TEST_P(Base64Vectors, EncodeAndDecodeAsTheRfcSays)
{
    const VectorCase& row = GetParam();
    EXPECT_EQ(Base64Encode(row.Bytes), row.Standard);
    std::string unpadded = row.Standard;
    std::erase(unpadded, '=');
    // None of the vectors' texts holds '+' or '/', so the URL-safe form has the same letters and
    // only the padding differs.
    EXPECT_EQ(Base64Encode(row.Bytes, Base64Alphabet::UrlSafe, Base64Padding::Absent), unpadded);
    // Optional leaves the choice to the text being read; when writing it still pads, so "f" gives
    // "Zg==".
    EXPECT_EQ(Base64Encode(row.Bytes, Base64Alphabet::UrlSafe, Base64Padding::Optional), row.Standard);

    // Four ways to read the same bytes. Optional must take the text with and without its padding.
    const struct
    {
        std::string Text;
        Base64Alphabet Alphabet;
        Base64Padding Padding;
    } readings[] = {{row.Standard, Base64Alphabet::Standard, Base64Padding::Required},
                    {row.Standard, Base64Alphabet::Either, Base64Padding::Optional},
                    {unpadded, Base64Alphabet::Standard, Base64Padding::Optional},
                    {unpadded, Base64Alphabet::UrlSafe, Base64Padding::Absent}};
    for (const auto& reading : readings)
    {
        const Base64Decoding decoded = Base64Decode(reading.Text, reading.Alphabet, reading.Padding);
        EXPECT_EQ(decoded.Error, std::nullopt) << reading.Text;
        EXPECT_EQ(decoded.Bytes, row.Bytes) << reading.Text;
    }
}

INSTANTIATE_TEST_SUITE_P(Rfc4648, Base64Vectors,
                         testing::Values(VectorCase{"Empty", "", ""}, VectorCase{"OneByte", "f", "Zg=="},
                                         VectorCase{"TwoBytes", "fo", "Zm8="}, VectorCase{"ThreeBytes", "foo", "Zm9v"},
                                         VectorCase{"FourBytes", "foob", "Zm9vYg=="},
                                         VectorCase{"FiveBytes", "fooba", "Zm9vYmE="},
                                         VectorCase{"SixBytes", "foobar", "Zm9vYmFy"}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(Base64, TheAlphabetsDifferOnlyInTheirLastTwoCharacters)
{
    // The length is given because the fourth byte is NUL and would end a plain C string. FB FF BF
    // splits into the six-bit values 62 63 62 63, the two characters that differ; 00 10 83 splits
    // into 0 1 2 3, "ABCD" in both alphabets.
    const std::string bytes("\xFB\xFF\xBF\x00\x10\x83", 6);
    EXPECT_EQ(Base64Encode(bytes), "+/+/ABCD");
    EXPECT_EQ(Base64Encode(bytes, Base64Alphabet::UrlSafe), "-_-_ABCD");
    EXPECT_EQ(Base64Encode(bytes, Base64Alphabet::Either), "+/+/ABCD");
    // Either takes both spellings of 62 and 63 within one text; when encoding, as above, it writes
    // the standard ones.
    EXPECT_EQ(Base64Decode("-_+/ABCD", Base64Alphabet::Either).Bytes, bytes);
}

struct RefusedCase
{
    const char* Name;
    std::string Text;
    Base64Alphabet Alphabet;
    Base64Padding Padding;
    Base64Error Error;
};

class Base64Refused : public testing::TestWithParam<RefusedCase>
{
};

TEST_P(Base64Refused, GivesTheReasonAndNoBytes)
{
    const RefusedCase& row = GetParam();
    const Base64Decoding decoded = Base64Decode(row.Text, row.Alphabet, row.Padding);
    EXPECT_EQ(decoded.Error, row.Error);
    // Groups decoded before the fault are dropped too: "Zm9vY" starts with a whole "foo" and still
    // gives nothing.
    EXPECT_EQ(decoded.Bytes, "");
}

constexpr auto kStandard = Base64Alphabet::Standard;
constexpr auto kUrlSafe = Base64Alphabet::UrlSafe;
constexpr auto kEither = Base64Alphabet::Either;
constexpr auto kRequired = Base64Padding::Required;
constexpr auto kOptional = Base64Padding::Optional;
constexpr auto kAbsent = Base64Padding::Absent;
constexpr auto kLength = Base64Error::Length;
constexpr auto kCharacter = Base64Error::Character;

// The Character rows have lengths their padding rule accepts, so that the character alone is at
// fault: "Zm9v YmE" is 8 long with its space. "Zm9vY" fails by length even with optional padding,
// since its fifth character carries 6 bits, less than a byte. "Z==" is completed to "Z===", which
// has one padding character too many.
INSTANTIATE_TEST_SUITE_P(
    Texts, Base64Refused,
    testing::Values(RefusedCase{"PaddingMissing", "Zm8", kStandard, kRequired, kLength},
                    RefusedCase{"OneCharacterOverAGroup", "Zm9vY", kStandard, kOptional, kLength},
                    RefusedCase{"OneCharacter", "Z", kUrlSafe, kAbsent, kLength},
                    RefusedCase{"PaddingWhereNoneIsAllowed", "Zg==", kUrlSafe, kAbsent, kCharacter},
                    RefusedCase{"PaddingInside", "Zg==Zm9v", kStandard, kRequired, kCharacter},
                    RefusedCase{"PaddingFirst", "=Zg=", kStandard, kRequired, kCharacter},
                    RefusedCase{"ThreePaddingCharacters", "Z===", kStandard, kRequired, kCharacter},
                    RefusedCase{"ThreePaddingCharactersRestored", "Z==", kStandard, kOptional, kCharacter},
                    RefusedCase{"OnlyPadding", "====", kStandard, kRequired, kCharacter},
                    RefusedCase{"WhiteSpace", "Zm9v YmE", kStandard, kRequired, kCharacter},
                    RefusedCase{"LineBreak", "Zm9vYmE\n", kStandard, kRequired, kCharacter},
                    RefusedCase{"UrlSafeInStandard", "-_8=", kStandard, kRequired, kCharacter},
                    RefusedCase{"StandardInUrlSafe", "+/8", kUrlSafe, kAbsent, kCharacter},
                    RefusedCase{"OutsideBoth", "Zm*v", kEither, kOptional, kCharacter},
                    RefusedCase{"NulByte", std::string("Zm\0v", 4), kStandard, kRequired, kCharacter},
                    RefusedCase{"NonAsciiByte", "Zm\xC3\xA9", kStandard, kRequired, kCharacter}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(Base64, TheBitsALastGroupCarriesPastItsBytesAreNotChecked)
{
    // "Zh==" is not what any encoder writes for "f" ("Zg=="): its unused low bits are set. Read, not refused.
    EXPECT_EQ(Base64Decode("Zh==").Bytes, "f");
    // '9' is 61 (111101) where an encoder writes '8', 60 (111100); the two low bits lie past the
    // second byte.
    EXPECT_EQ(Base64Decode("Zm9=").Bytes, "fo");
    EXPECT_EQ(Base64Decode("Zh", kUrlSafe, kAbsent).Bytes, "f");
}

TEST(Base64, RoundTripsEveryLengthAndByteInEveryForm)
{
    const struct
    {
        Base64Alphabet Alphabet;
        Base64Padding Padding;
    } forms[] = {{kStandard, kRequired}, {kStandard, kOptional}, {kUrlSafe, kAbsent}, {kUrlSafe, kRequired}};
    std::string bytes;
    for (int i = 0; i < 256; ++i)
    {
        // Counts down from 255, so high digits come early: the first three bytes, FF FE FD, encode
        // as "//79". At the last pass the text is 256 bytes long and holds each byte value once.
        bytes += static_cast<char>(255 - i);
        for (const auto& form : forms)
        {
            const std::string text = Base64Encode(bytes, form.Alphabet, form.Padding);
            const Base64Decoding decoded = Base64Decode(text, form.Alphabet, form.Padding);
            ASSERT_EQ(decoded.Error, std::nullopt) << text;
            ASSERT_EQ(decoded.Bytes, bytes) << i;
        }
    }
}

TEST(Base64, StandardFormMatchesOpenSsl)
{
    // OpenSSL's block encoder, an independent implementation, on texts of every length up to three groups and more.
    std::string bytes;
    // Seed of a xorshift generator: fixed, so each run checks the same texts, and not zero,
    // because zero would stay zero through the shifts.
    std::uint32_t state = 2463534242u;
    // The comparison comes before a byte is added, so the lengths run from 0 to 99.
    for (int length = 0; length < 100; ++length)
    {
        // Four characters for each started group of three bytes, plus the NUL that EVP_EncodeBlock
        // writes but leaves out of its count: 4 bytes need 4 * 2 + 1 = 9.
        std::vector<unsigned char> expected(4 * ((bytes.size() + 2) / 3) + 1);
        const int written = EVP_EncodeBlock(expected.data(), reinterpret_cast<const unsigned char*>(bytes.data()),
                                            static_cast<int>(bytes.size()));
        // Stops here on a negative count, which would put the end of the range below before its
        // beginning.
        ASSERT_GE(written, 0);
        EXPECT_EQ(Base64Encode(bytes), std::string(expected.begin(), expected.begin() + written)) << length;
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        bytes += static_cast<char>(state & 0xFF);
    }
}

} // namespace
} // namespace Ruvadi::Engine
