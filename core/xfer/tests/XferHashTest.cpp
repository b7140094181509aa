/*
 * Pins the values of XferHash, so a change to the algorithm shows up as a failed comparison with
 * fixed numbers. The other tests compare two hashes with each other: with and without structure
 * calls, a string against its UTF-16 units fed by hand, and inputs that differ in one field. Each
 * hash accumulates over its X calls, so every comparison starts from new objects.
 */
#include "core/xfer/XferHash.h"

#include "core/xfer/XferSave.h"

#include <gtest/gtest.h>

namespace Ruvadi::Core::Xfer
{
namespace
{

TEST(XferHash, StartsAtZero)
{
    EXPECT_EQ(XferHash().Value(), 0);
}

TEST(XferHash, MatchesTheDocumentedConstants)
{
    {
        XferHash hash;
        std::int32_t one = 1;
        hash.X(one);
        EXPECT_EQ(hash.Value(), 65569);
    }
    {
        XferHash hash;
        std::int64_t one = 1;
        hash.X(one);
        EXPECT_EQ(hash.Value(), 65569) << "the zero high word leaves the hash at 0 before the low word";
    }
    {
        XferHash hash;
        std::string abc = "abc";
        hash.X(abc);
        EXPECT_EQ(static_cast<std::uint32_t>(hash.Value()), 0x68557B9Au);
    }
    {
        XferHash hash;
        std::int32_t one = 1;
        std::int32_t two = 2;
        hash.X(one).X(two);
        // Chained values fold into one running hash, so this differs from the result for 1 alone.
        EXPECT_EQ(static_cast<std::uint32_t>(hash.Value()), 0x00220463u);
    }
}

TEST(XferHash, IgnoresStructureCallsAsDoesTheBinaryStream)
{
    XferHash plain;
    XferHash structured;
    std::vector<std::uint8_t> plainBytes;
    std::vector<std::uint8_t> structuredBytes;
    XferSave plainSave(plainBytes);
    XferSave structuredSave(structuredBytes);
    std::int32_t value = 42;
    std::string text = "x";
    plain.X(value).X(text);
    plainSave.X(value).X(text);
    // Begin, Label and End must add nothing to the hash or the bytes; otherwise renaming a label
    // would change both.
    structured.Begin("outer").Label("v").X(value).Label(std::nullopt).X(text).End();
    structuredSave.Begin("outer").Label("v").X(value).Label(std::nullopt).X(text).End();
    EXPECT_EQ(plain.Value(), structured.Value());
    EXPECT_EQ(plainBytes, structuredBytes);
}

TEST(XferHash, HashesStringsByUtf16CodeUnits)
{
    // U+1F600 is one code point but two UTF-16 units; U+00E9 is two UTF-8 bytes but one unit.
    XferHash emoji;
    std::string face = "\xF0\x9F\x98\x80";
    emoji.X(face);
    XferHash units;
    std::uint32_t length = 2;
    std::uint16_t high = 0xD83D;
    std::uint16_t low = 0xDE00;
    // A string hashes as its count of UTF-16 units followed by each unit. U+1F600 less 0x10000 is
    // 0xF600, whose upper ten bits 0x3D give 0xD83D and lower ten bits 0x200 give 0xDE00.
    units.X(length).X(high).X(low);
    EXPECT_EQ(emoji.Value(), units.Value());

    XferHash accented;
    std::string e = "\xC3\xA9";
    accented.X(e);
    XferHash oneUnit;
    std::uint32_t one = 1;
    // The bytes C3 A9 decode to (3 << 6) | 0x29 = 0xE9, a single unit.
    std::uint16_t unit = 0xE9;
    oneUnit.X(one).X(unit);
    EXPECT_EQ(accented.Value(), oneUnit.Value());
}

TEST(XferHash, ChangesWithAnyValue)
{
    auto hashOf = [](float f, bool b, std::uint8_t byte)
    {
        // A new hash for each call, so that the results depend on the arguments alone.
        XferHash hash;
        hash.X(f).X(b).X(byte);
        return hash.Value();
    };
    const auto base = hashOf(1.5f, true, 7);
    EXPECT_NE(base, hashOf(1.25f, true, 7));
    EXPECT_NE(base, hashOf(1.5f, false, 7));
    EXPECT_NE(base, hashOf(1.5f, true, 8));
    // Equal input must give an equal hash, or the inequalities above would prove nothing.
    EXPECT_EQ(base, hashOf(1.5f, true, 7));
}

} // namespace
} // namespace Ruvadi::Core::Xfer
