/*
 * Puts TextEncryption through its round trip, compares TransformBytes with published AES-256 CBC
 * values, and feeds in keys, vectors and cipher texts that must come back as errors. The short
 * EncryptText and DecryptText calls use the build's own key and vector, the longer ones take both
 * from the caller. Some of the damaged inputs start as real cipher text, so that only one thing
 * about them is wrong.
 */
#include "login/auth/TextEncryption.h"

#include "login/auth/CoreUtil.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace Corvane::Platform::Auth
{
namespace
{

// Turns each pair of hex digits into one byte, so "603d" gives 0x60 and 0x3d. A last digit without
// a partner is dropped, and std::stoi throws on a pair such as "zz".
std::vector<std::uint8_t> FromHex(std::string_view hex)
{
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    {
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    }
    return bytes;
}

TEST(TextEncryption, RoundTripsTextsWithTheBuildKey)
{
    for (const std::string& text : std::vector<std::string>{"", "guest_login_token", "x", "sixteen bytes!!!",
                                                            "\xc3\xa9t\xc3\xa9 \xe2\x9c\x93", std::string(1000, 'q')})
    {
        const std::string encrypted = TextEncryption::EncryptText(text);
        EXPECT_NE(encrypted, text);
        const auto decrypted = TextEncryption::DecryptText(encrypted);
        ASSERT_TRUE(decrypted) << decrypted.Error().Message;
        EXPECT_EQ(*decrypted, text);
        // Whole blocks, the padding always adding some: n bytes give n / 16 + 1 blocks, in padded Base64.
        const std::size_t cipherBytes = (text.size() / 16 + 1) * 16;
        // For the 17 bytes of guest_login_token: 17 / 16 + 1 = 2 blocks, 32 bytes, and (32 + 2) /
        // 3 * 4 = 44 characters. The divisions have to round down before the multiplications.
        EXPECT_EQ(encrypted.size(), (cipherBytes + 2) / 3 * 4);
    }
}

TEST(TextEncryption, EmptyTextIsOneBlockOfTwentyFourCharacters)
{
    const std::string encrypted = TextEncryption::EncryptText("");
    EXPECT_EQ(encrypted.size(), 24U);
    // Sixteen bytes are five groups of three and one byte left over, which Base64 writes as two
    // characters and two padding signs.
    EXPECT_EQ(encrypted.substr(22), "==");
}

TEST(TextEncryption, SameTextGivesSameCipherText)
{
    EXPECT_EQ(TextEncryption::EncryptText("developer"), TextEncryption::EncryptText("developer"));
    EXPECT_NE(TextEncryption::EncryptText("developer"), TextEncryption::EncryptText("developes"));
}

// NIST SP 800-38A, F.2.5 (CBC-AES256.Encrypt): the four blocks, then the block of padding our cipher adds.
TEST(TextEncryption, MatchesTheCbcAes256KnownAnswer)
{
    const auto key = FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
    const auto iv = FromHex("000102030405060708090a0b0c0d0e0f");
    const auto plain = FromHex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
                               "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
    const auto expected = FromHex("f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
                                  "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b");

    const auto cipher = TextEncryption::TransformBytes(plain, {TextEncryption::Direction::Encrypt, key, iv});
    ASSERT_TRUE(cipher) << cipher.Error().Message;
    ASSERT_EQ(cipher->size(), plain.size() + 16);
    EXPECT_EQ(std::vector<std::uint8_t>(cipher->begin(), cipher->begin() + 64), expected);

    // All 80 bytes go back in, not just the 64 compared above, because the fifth block tells how
    // much padding to remove.
    const auto back = TextEncryption::TransformBytes(*cipher, {TextEncryption::Direction::Decrypt, key, iv});
    ASSERT_TRUE(back) << back.Error().Message;
    EXPECT_EQ(*back, plain);
}

TEST(TextEncryption, KeyAndVectorAsTextAreTheirUtf8Bytes)
{
    const std::string key = "0123456789abcdef0123456789abcdef";
    const std::string iv = "fedcba9876543210";
    const auto asText = TextEncryption::EncryptText("hello", key, iv);
    const auto asBytes =
        TextEncryption::EncryptText("hello", std::span(reinterpret_cast<const std::uint8_t*>(key.data()), key.size()),
                                    std::span(reinterpret_cast<const std::uint8_t*>(iv.data()), iv.size()));
    ASSERT_TRUE(asText);
    ASSERT_TRUE(asBytes);
    EXPECT_EQ(*asText, *asBytes);
    EXPECT_NE(*asText, TextEncryption::EncryptText("hello"));
    const auto back = TextEncryption::DecryptText(*asText, key, iv);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, "hello");
    // Another key does not read it back.
    const auto underBuildKey = TextEncryption::DecryptText(*asText);
    // Under a wrong key the garbled last bytes may or may not look like padding, so an error and a
    // different text both pass. Testing for the error first keeps the dereference to results that
    // hold a text.
    EXPECT_TRUE(!underBuildKey || *underBuildKey != "hello");
}

TEST(TextEncryption, RefusesKeysAndVectorsOfTheWrongLength)
{
    // In this call and the next only one part has the wrong length; the other has its full 32
    // bytes of key or 16 of vector.
    EXPECT_FALSE(TextEncryption::EncryptText("x", "short", "fedcba9876543210"));
    EXPECT_FALSE(TextEncryption::EncryptText("x", "0123456789abcdef0123456789abcdef", "short"));
    EXPECT_FALSE(TextEncryption::DecryptText("AAAAAAAAAAAAAAAAAAAAAA==", "", ""));
}

// Sixteen characters fill one block, so the second block is all padding (sixteen bytes of 16). Flipping the last
// byte of the first cipher block flips the last plain byte of the second: 17 is no valid padding.
std::string DamagedPadding()
{
    auto bytes = CoreUtil::Base64Decode(TextEncryption::EncryptText("abcdefghijklmnop"));
    (*bytes)[15] ^= 0x01;
    return CoreUtil::Base64Encode(*bytes);
}

struct DamagedCase
{
    const char* Name;
    std::string Input;
};

class TextEncryptionDamaged : public testing::TestWithParam<DamagedCase>
{
};

TEST_P(TextEncryptionDamaged, ReadsAsAnError)
{
    const auto decrypted = TextEncryption::DecryptText(GetParam().Input);
    EXPECT_FALSE(decrypted);
}

// The rows fail at different points. "YWJj" is proper Base64 but gives three bytes; CutShort keeps
// 20 of 24 characters, which is 15 bytes, one short of a block; PlainText has 17 characters, no
// multiple of four. Empty input is an error too, since even an empty text encrypts to a whole
// block.
INSTANTIATE_TEST_SUITE_P(Rows, TextEncryptionDamaged,
                         testing::Values(DamagedCase{"Empty", ""}, DamagedCase{"NotBase64", "not base64!"},
                                         DamagedCase{"PartOfABlock", "YWJj"},
                                         DamagedCase{"CutShort", TextEncryption::EncryptText("abc").substr(0, 20)},
                                         DamagedCase{"BadPadding", DamagedPadding()},
                                         DamagedCase{"PlainText", "guest_login_token"}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Corvane::Platform::Auth
