/*
 * Checks a packed bit array, the helpers that convert, combine and count it, and the stored form
 * that keeps it as a bit count plus 32-bit words. Bits fill the words from the lowest position up,
 * so expected words are worked out by hand and the stored form is then read back and compared with
 * the source. The other cases cover the edges: counts that disagree with the words, arrays cut
 * short and grown again, and bytes that decoding must refuse with a message.
 */
#include "avatar/BitArray.h"

#include "avatar/BitArrayUtils.h"
#include "avatar/SerializedMaskData.h"

#include <gtest/gtest.h>

#include <vector>

namespace Ruvadi::Avatar
{
namespace
{

// Starts from a clear array and sets just the listed positions, so an expected value fits in one
// expression.
BitArray BitsOf(std::size_t length, std::initializer_list<std::size_t> set)
{
    BitArray bits(length);
    for (std::size_t index : set)
        bits.Set(index, true);
    return bits;
}

TEST(BitArrayTest, SeventyBitsAreStoredInThreeWordsAndReadBackTheSame)
{
    const BitArray bits = BitsOf(70, {0, 31, 32, 63, 64, 69});
    const SerializedMaskData stored(bits, 70);
    EXPECT_EQ(stored.Count, 70);
    ASSERT_EQ(stored.Flags.size(), 3U);
    // The stored words are signed and bit 31 makes the first two negative, hence the casts.
    // Position 31 is the top bit of word 0 and 32 the lowest of word 1; 64 and 69 become bits 0
    // and 5 of word 2, giving 0x21.
    EXPECT_EQ(static_cast<std::uint32_t>(stored.Flags[0]), 0x80000001U);
    EXPECT_EQ(static_cast<std::uint32_t>(stored.Flags[1]), 0x80000001U);
    EXPECT_EQ(static_cast<std::uint32_t>(stored.Flags[2]), 0x21U);
    EXPECT_EQ(stored.ToBitArray(), bits);
}

TEST(BitArrayTest, StoredFormRoundTripsEveryLengthUpToThreeHundred)
{
    for (std::size_t length = 0; length <= 300; ++length)
    {
        BitArray bits(length);
        for (std::size_t i = 0; i < length; i += 3)
            bits.Set(i, true);
        // Sets the last bit whatever the step of 3 reached, so losing the final position would
        // show. At length 0 this asks for index 0 of an empty array, which Set has to tolerate.
        bits.Set(length == 0 ? 0 : length - 1, true);
        const SerializedMaskData stored(bits, static_cast<std::int32_t>(length));
        // Rounded up to whole words: 0 bits need none, 32 need one, 33 need two.
        ASSERT_EQ(stored.Flags.size(), (length + 31) / 32) << length;
        EXPECT_TRUE(stored.IsWellFormed()) << length;
        EXPECT_EQ(stored.ToBitArray(), bits) << length;
        const auto decoded = SerializedMaskData::Decode(stored.Encode());
        // Must stop the test on failure, because std::get on the wrong alternative throws.
        ASSERT_TRUE(std::holds_alternative<SerializedMaskData>(decoded)) << length;
        EXPECT_EQ(std::get<SerializedMaskData>(decoded).ToBitArray(), bits) << length;
    }
}

TEST(BitArrayTest, WordsPastTheCountAreIgnoredWhenRead)
{
    // -1 has all 32 bits set, so a count of 5 has 27 bits to ignore and a count of 40 has 8 to
    // add.
    const std::vector<std::int32_t> words = {-1};
    const BitArray bits = BitArrayUtils::ToBitArray(words, 5);
    EXPECT_EQ(bits.Length(), 5U);
    EXPECT_EQ(BitArrayUtils::GetCardinality(bits), 5);
    // Padded with clear bits when the count runs past the words.
    const BitArray padded = BitArrayUtils::ToBitArray(words, 40);
    EXPECT_EQ(padded.Length(), 40U);
    EXPECT_EQ(BitArrayUtils::GetCardinality(padded), 32);
}

TEST(BitArrayTest, CardinalityCountsOnlyTheBitsOfTheLength)
{
    BitArray full(32);
    for (std::size_t i = 0; i < 32; ++i)
        full.Set(i, true);
    EXPECT_EQ(BitArrayUtils::GetCardinality(full), 32);
    EXPECT_EQ(BitArrayUtils::GetCardinality(BitsOf(33, {32})), 1);
    // Cutting a full array drops the bits past the new length.
    full.Resize(10);
    EXPECT_EQ(BitArrayUtils::GetCardinality(full), 10);
    full.Resize(64);
    // Still 10, not 32: growing must not bring back the bits that the cut dropped.
    EXPECT_EQ(BitArrayUtils::GetCardinality(full), 10);
}

TEST(BitArrayTest, CombineGivesANewArrayForEachOperation)
{
    const BitArray a = BitsOf(70, {0, 1, 65});
    const BitArray b = BitsOf(70, {1, 2, 69});
    struct Case
    {
        BitArrayUtils::Operation Operation;
        BitArray Expected;
    };
    // Difference keeps what a has and b lacks: {0, 1, 65} without {1, 2, 69} is {0, 65}.
    const Case cases[] = {
        {BitArrayUtils::Operation::Union, BitsOf(70, {0, 1, 2, 65, 69})},
        {BitArrayUtils::Operation::Intersection, BitsOf(70, {1})},
        {BitArrayUtils::Operation::Difference, BitsOf(70, {0, 65})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BitArrayUtils::Combine(a, b, c.Operation), c.Expected) << static_cast<int>(c.Operation);
    EXPECT_EQ(a, BitsOf(70, {0, 1, 65}));
    EXPECT_EQ(b, BitsOf(70, {1, 2, 69}));
}

TEST(BitArrayTest, BoolsAndWordsConvertBothWays)
{
    const std::vector<bool> bools = {true, false, true, false, false, true};
    const BitArray bits = BitArrayUtils::ToBitArray(bools);
    EXPECT_EQ(bits, BitsOf(6, {0, 2, 5}));
    EXPECT_EQ(BitArrayUtils::ToIntArray(bools), std::vector<std::int32_t>{0b100101});
    // More bools than bits: the rest read false.
    const std::vector<bool> longer = BitArrayUtils::ToBoolArray(bits, 8);
    EXPECT_EQ(longer, (std::vector<bool>{true, false, true, false, false, true, false, false}));
    // A count below the array's length is raised to it.
    EXPECT_EQ(BitArrayUtils::ToIntArray(BitsOf(40, {39}), 3).size(), 2U);
    const SerializedMaskData fromBools(bools);
    EXPECT_EQ(fromBools.Count, 6);
    EXPECT_EQ(fromBools.ToBoolArray(), bools);
    EXPECT_EQ(SerializedMaskData(33).Flags, (std::vector<std::int32_t>{0, 0}));
}

TEST(BitArrayTest, DamagedStoredFormsAreRefusedWithAReason)
{
    struct Case
    {
        const char* What;
        std::vector<std::uint8_t> Bytes;
    };
    // A count of 70 needs (70 + 31) / 32 = 3 words, so announcing 2 is refused even with both
    // words present.
    const Case cases[] = {
        {"empty", {}},
        {"short header", {70, 0, 0, 0, 3}},
        {"negative count", {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}},
        {"too few words for the count", {70, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"words announced but missing", {70, 0, 0, 0, 3, 0, 0, 0, 1, 0, 0, 0}},
        {"bytes left over", {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 9}},
        {"huge word count", {0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF, 0x03}},
    };
    for (const Case& c : cases)
    {
        const auto decoded = SerializedMaskData::Decode(c.Bytes);
        ASSERT_TRUE(std::holds_alternative<std::string>(decoded)) << c.What;
        EXPECT_FALSE(std::get<std::string>(decoded).empty()) << c.What;
    }
    SerializedMaskData mismatched(70);
    mismatched.Flags.pop_back();
    EXPECT_FALSE(mismatched.IsWellFormed());
}

} // namespace
} // namespace Ruvadi::Avatar
