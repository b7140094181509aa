/*
 * Fixes the binary layout byte by byte and checks how XferLoad treats damaged input. SaveOne and
 * LoadOne handle single values, and the sequence tests drive XferSave and XferLoad directly. The
 * parameterized suites take their cases from tables, where the name of a case becomes part of the
 * test name. A failure in the layout tests means that bytes saved earlier would no longer load as
 * the same values.
 */
#include "core/xfer/tests/XferTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace Ruvadi::Core::Xfer
{
namespace
{
using Bytes = std::vector<std::uint8_t>;
using Testing::LoadOne;
using Testing::SaveOne;

// One number with its exact encoding, used in both directions: as the expected output of the save
// and as the input of the load.
struct IntCase
{
    const char* Name;
    std::int32_t Value;
    Bytes Expected;
};

class XferInt : public testing::TestWithParam<IntCase>
{
};

TEST_P(XferInt, WritesZigZagLeb128AndLoadsItBack)
{
    const auto& param = GetParam();
    EXPECT_EQ(SaveOne(param.Value), param.Expected);
    EXPECT_EQ(LoadOne<std::int32_t>(param.Expected, 12345), param.Value);
}

// The cases sit on the length boundaries. 63 becomes 126 and fits in one byte, while 64 becomes
// 128 and needs two. 300 becomes 600, whose low 7 bits with the continuation bit are 0xD8, leaving
// 4. The two extremes map to 0xFFFFFFFE and 0xFFFFFFFF, so both fill five bytes.
INSTANTIATE_TEST_SUITE_P(
    Cases, XferInt,
    testing::Values(IntCase{"Zero", 0, {0x00}}, IntCase{"MinusOne", -1, {0x01}}, IntCase{"One", 1, {0x02}},
                    IntCase{"MinusTwo", -2, {0x03}}, IntCase{"SixtyThree", 63, {0x7E}},
                    IntCase{"MinusSixtyFour", -64, {0x7F}}, IntCase{"SixtyFour", 64, {0x80, 0x01}},
                    IntCase{"ThreeHundred", 300, {0xD8, 0x04}}, IntCase{"MinusThreeHundred", -300, {0xD7, 0x04}},
                    IntCase{"Max", 2147483647, {0xFE, 0xFF, 0xFF, 0xFF, 0x0F}},
                    IntCase{"Min", std::numeric_limits<std::int32_t>::min(), {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(XferLong, WritesTheDocumentedBytesAndRoundTripsTheFullRange)
{
    // ZigZag doubles 2^40 to 2^41. The first five groups hold 35 zero bits, and 2^41 >> 35 leaves
    // 0x40.
    EXPECT_EQ(SaveOne(std::int64_t{1} << 40), (Bytes{0x80, 0x80, 0x80, 0x80, 0x80, 0x40}));
    // The negative counterpart maps to 2^41 - 1, so the five groups are full and 0x3F remains.
    EXPECT_EQ(SaveOne(-(std::int64_t{1} << 40)), (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x3F}));
    for (const std::int64_t value : {std::numeric_limits<std::int64_t>::min(), std::int64_t{-1}, std::int64_t{0},
                                     std::int64_t{1} << 62, std::numeric_limits<std::int64_t>::max()})
        EXPECT_EQ(LoadOne<std::int64_t>(SaveOne(value)), value) << value;
    // The minimum maps to 64 one bits, the longest encoding there is: nine full groups and a tenth
    // byte with one bit.
    EXPECT_EQ(SaveOne(std::numeric_limits<std::int64_t>::min()).size(), 10u);
}

TEST(XferUnsigned, WritesPlainLeb128AndTruncatesUshortOnLoad)
{
    // Unsigned types skip ZigZag: 65535 splits into 7, 7 and 2 bits, so the last byte is 3.
    EXPECT_EQ(SaveOne(std::uint16_t{65535}), (Bytes{0xFF, 0xFF, 0x03}));
    EXPECT_EQ(SaveOne(std::uint32_t{0xFFFFFFFF}), (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0x0F}));
    EXPECT_EQ(LoadOne<std::uint32_t>(Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0x0F}), 0xFFFFFFFFu);
    // A 32-bit value read into a ushort keeps its low 16 bits.
    EXPECT_EQ(LoadOne<std::uint16_t>(Bytes{0xFF, 0xFF, 0x07}), 0xFFFF);
    // The ushort and the 32-bit type share one encoding, so the wider value is read in full and
    // then cut.
    EXPECT_EQ(LoadOne<std::uint16_t>(SaveOne(std::uint32_t{0x12345})), 0x2345);
}

TEST(XferPrimitives, WriteFixedLayoutsAndLoadThemBack)
{
    // 1.0f has the bit pattern 0x3F800000, stored lowest byte first.
    EXPECT_EQ(SaveOne(1.0f), (Bytes{0x00, 0x00, 0x80, 0x3F}));
    EXPECT_EQ(SaveOne(true), (Bytes{0x01}));
    EXPECT_EQ(SaveOne(false), (Bytes{0x00}));
    EXPECT_EQ(SaveOne(std::uint8_t{0xAB}), (Bytes{0xAB}));
    // The prefix counts UTF-8 bytes, not characters: two characters give 3.
    EXPECT_EQ(SaveOne(std::string("h\xC3\xA9")), (Bytes{0x03, 'h', 0xC3, 0xA9}));
    EXPECT_EQ(SaveOne(std::string()), (Bytes{0x00}));
    EXPECT_TRUE(LoadOne<bool>(Bytes{0x7F})) << "any non-zero byte is true";
    EXPECT_EQ(LoadOne<std::string>(Bytes{0x03, 'h', 0xC3, 0xA9}), "h\xC3\xA9");
    // NaN compares unequal to itself, so equality cannot be used here.
    EXPECT_TRUE(std::isnan(LoadOne<float>(SaveOne(std::numeric_limits<float>::quiet_NaN()))));
}

TEST(XferLoad, ReadsInvalidUtf8AsReplacementCharacters)
{
    // 0xFF cannot occur in UTF-8 and is replaced by the three bytes of U+FFFD. The literal is
    // split because the b would otherwise be read as another hex digit of \xBD.
    EXPECT_EQ(LoadOne<std::string>(Bytes{0x03, 'a', 0xFF, 'b'}), "a\xEF\xBF\xBD"
                                                                 "b");
}

TEST(XferLoad, ReadsASequenceWrittenBySave)
{
    Bytes bytes;
    {
        XferSave save(bytes);
        std::int32_t a = -7;
        std::string b = "name";
        float c = 2.5f;
        std::int64_t d = 1234567890123;
        save.Begin("record").X(a).Label("b").X(b).X(c).X(d).End();
    }
    XferLoad load(bytes);
    std::int32_t a = 0;
    std::string b;
    float c = 0;
    std::int64_t d = 0;
    // Loads without the Begin, Label and End calls of the save, which works because they leave no
    // bytes in the stream.
    load.X(a).X(b).X(c).X(d);
    EXPECT_TRUE(load.Status());
    EXPECT_EQ(a, -7);
    EXPECT_EQ(b, "name");
    EXPECT_EQ(c, 2.5f);
    EXPECT_EQ(d, 1234567890123);
    EXPECT_EQ(load.BytesLeft(), 0u);
}

// An input that must fail, with the exact error code and message expected from it.
struct BadStreamCase
{
    const char* Name;
    Bytes Input;
    ErrorCode Code;
    const char* Message;
};

class XferLoadBadStream : public testing::TestWithParam<BadStreamCase>
{
};

// Each input is read as: int, string, float. A failure keeps every later target unchanged.
TEST_P(XferLoadBadStream, FailsWithTheErrorAndKeepsLaterTargets)
{
    const auto& param = GetParam();
    XferLoad load(param.Input);
    // The starting values differ from what the streams hold, so a target that was wrongly written
    // can be recognized.
    std::int32_t i = 99;
    std::string s = "keep";
    float f = 4.0f;
    load.X(i).X(s).X(f);
    ASSERT_FALSE(load.Status());
    EXPECT_EQ(load.Status().Error().Code, param.Code);
    EXPECT_EQ(load.Status().Error().Message, param.Message);
    // Only the float is checked, because some cases fail after the int has loaded correctly, and
    // no case gets as far as a complete float.
    EXPECT_EQ(f, 4.0f);
}

// The cases break the stream at each stage in turn. A leading 0x00 is a valid int 0 that moves the
// failure on to the string, and a second 0x00 is an empty string that moves it on to the float.
// Running out of bytes gives Truncated, while a number with too many continuation bytes gives
// Corrupt.
INSTANTIATE_TEST_SUITE_P(
    Cases, XferLoadBadStream,
    testing::Values(
        BadStreamCase{"Empty", {}, ErrorCode::Truncated, "Unable to read beyond the end of the stream."},
        BadStreamCase{
            "IntCutShort", {0x80, 0x80}, ErrorCode::Truncated, "Unable to read beyond the end of the stream."},
        BadStreamCase{
            "IntTooLong", {0x80, 0x80, 0x80, 0x80, 0x80, 0x01}, ErrorCode::Corrupt, "Stream corrupted on ReadVarInt"},
        // The length prefix claims 2^31 bytes; only two follow. Nothing that size may be allocated.
        BadStreamCase{"StringLengthBeyondStream",
                      {0x00, 0x80, 0x80, 0x80, 0x80, 0x08, 'a', 'b'},
                      ErrorCode::Truncated,
                      "Unable to read beyond the end of the stream."},
        BadStreamCase{"StringLengthPrefixTooLong",
                      {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01},
                      ErrorCode::Corrupt,
                      "Stream corrupted on ReadVarInt"},
        BadStreamCase{"FloatCutShort",
                      {0x00, 0x00, 0x00, 0x80},
                      ErrorCode::Truncated,
                      "Unable to read beyond the end of the stream."}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(XferLoad, FailsALongWithTenContinuationBytes)
{
    Bytes bytes(10, 0x80);
    // This final byte comes too late: the reader gives up after ten bytes, so the error is
    // corruption and not truncation.
    bytes.push_back(0x01);
    XferLoad load(bytes);
    std::int64_t value = 5;
    load.X(value);
    ASSERT_FALSE(load.Status());
    EXPECT_EQ(load.Status().Error().Message, "Stream corrupted on ReadVarInt64");
    EXPECT_EQ(value, 5);
}

TEST(XferLoad, DropsBitsBeyondTheWidthInTheLastByte)
{
    // The fifth byte carries bits 28..34; bits above 31 fall off.
    EXPECT_EQ(LoadOne<std::uint32_t>(Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0x7F}), 0xFFFFFFFFu);
}

} // namespace
} // namespace Ruvadi::Core::Xfer
