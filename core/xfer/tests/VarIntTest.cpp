/*
 * Checks the VarInt functions, which work on a caller's array at a given offset instead of a
 * stream. Write and Read return the offset just past the encoded number, or an error, so the tests
 * check the result before they dereference it. The edge cases are the sizes at group boundaries,
 * offsets past the end and numbers whose final byte is missing.
 */
#include "core/xfer/VarInt.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace Ruvadi::Core::Xfer
{
namespace
{

TEST(VarInt, CountsOneBytePerSevenBitGroup)
{
    EXPECT_EQ(VarInt::GetByteCount(std::uint32_t{0}), 1);
    EXPECT_EQ(VarInt::GetByteCount(std::uint32_t{127}), 1);
    EXPECT_EQ(VarInt::GetByteCount(std::uint32_t{128}), 2);
    // 32 bits need five groups of 7, and 64 bits need ten.
    EXPECT_EQ(VarInt::GetByteCount(std::uint32_t{0xFFFFFFFF}), 5);
    EXPECT_EQ(VarInt::GetByteCount(std::uint64_t{0xFFFFFFFFFFFFFFFF}), 10);
}

TEST(VarInt, WritesAndReadsAtAnOffset)
{
    std::array<std::uint8_t, 16> buffer{};
    auto end = VarInt::Write(std::uint32_t{300}, buffer, 3);
    ASSERT_TRUE(end);
    EXPECT_EQ(*end, 5u);
    // 300 is 0b10_0101100: the low group 0x2C with the continuation bit is 0xAC, and the remaining
    // 2 ends the number.
    EXPECT_EQ(buffer[3], 0xAC);
    EXPECT_EQ(buffer[4], 0x02);
    std::uint32_t value = 0;
    auto next = VarInt::Read(value, buffer, 3);
    ASSERT_TRUE(next);
    EXPECT_EQ(*next, 5u);
    EXPECT_EQ(value, 300u);

    std::uint64_t big = 0;
    ASSERT_TRUE(VarInt::Write(std::uint64_t{1} << 63, buffer, 0));
    ASSERT_TRUE(VarInt::Read(big, buffer, 0));
    EXPECT_EQ(big, std::uint64_t{1} << 63);
}

TEST(VarInt, RefusesWritesPastTheArray)
{
    std::array<std::uint8_t, 4> buffer{};
    EXPECT_FALSE(VarInt::Write(std::uint32_t{0xFFFFFFFF}, buffer, 0)) << "needs 5 bytes";
    EXPECT_FALSE(VarInt::Write(std::uint32_t{1}, buffer, 4));
    EXPECT_FALSE(VarInt::Write(std::uint32_t{1}, buffer, 100));
    // A refused write must leave no partial number behind, even when the first four of five bytes
    // would have fitted.
    EXPECT_EQ(buffer, (std::array<std::uint8_t, 4>{}));
}

TEST(VarInt, FailsCorruptAndTruncatedReads)
{
    const std::vector<std::uint8_t> endless(5, 0x80);
    std::uint32_t value = 7;
    // Five continuation bytes already exceed a 32-bit number, so the read fails as corrupt
    // although a final byte follows.
    auto corrupt = VarInt::Read(value, std::vector<std::uint8_t>{0x80, 0x80, 0x80, 0x80, 0x80, 0x01}, 0);
    ASSERT_FALSE(corrupt);
    EXPECT_EQ(corrupt.Error().Message, "Data corrupted on VarInt.Read");
    auto truncated = VarInt::Read(value, std::vector<std::uint8_t>{0x80, 0x80}, 0);
    ASSERT_FALSE(truncated);
    EXPECT_EQ(truncated.Error().Code, ErrorCode::Truncated);
    EXPECT_FALSE(VarInt::Read(value, endless, 9));
    // None of the three failed reads may touch the target.
    EXPECT_EQ(value, 7u);

    std::uint64_t wide = 7;
    const std::vector<std::uint8_t> ten(10, 0xFF);
    auto corrupt64 = VarInt::Read(wide, ten, 0);
    ASSERT_FALSE(corrupt64);
    EXPECT_EQ(corrupt64.Error().Message, "Data corrupted on VarInt.Read");
}

TEST(VarInt, IsValidFindsAFinalByteWithinTheWindow)
{
    const std::vector<std::uint8_t> bytes{0x80, 0x80, 0x01, 0x80};
    EXPECT_TRUE(VarInt::IsValid(bytes, 0, 3));
    // The final byte 0x01 is at index 2, just outside a window of two bytes.
    EXPECT_FALSE(VarInt::IsValid(bytes, 0, 2));
    EXPECT_FALSE(VarInt::IsValid(bytes, 3, 10)) << "the window is cut at the array's end";
    EXPECT_FALSE(VarInt::IsValid(bytes, 8, 1));
}

} // namespace
} // namespace Ruvadi::Core::Xfer
