/*
 * Moves mask bits between 32-bit stored words, bools and the 64-bit words of BitArray, and
 * combines two masks. The overloads for words and bools go through BitArray, so the bit order is
 * settled in one place. A negative count is treated as zero throughout.
 */
#include "avatar/BitArrayUtils.h"

#include <algorithm>

namespace Ruvadi::Avatar
{

BitArray BitArrayUtils::ToBitArray(std::span<const std::int32_t> words, std::int32_t count)
{
    const std::size_t length = count > 0 ? static_cast<std::size_t>(count) : 0;
    BitArray bits(length);
    const std::size_t available = std::min(length, words.size() * 32);
    for (std::size_t i = 0; i < available; ++i)
    {
        // Made unsigned so that the shift brings in zeros even when the stored word is negative.
        const auto word = static_cast<std::uint32_t>(words[i / 32]);
        if (((word >> (i % 32)) & 1U) != 0)
            bits.Set(i, true);
    }
    return bits;
}

BitArray BitArrayUtils::ToBitArray(const std::vector<bool>& bools)
{
    BitArray bits(bools.size());
    for (std::size_t i = 0; i < bools.size(); ++i)
    {
        if (bools[i])
            bits.Set(i, true);
    }
    return bits;
}

std::vector<bool> BitArrayUtils::ToBoolArray(std::span<const std::int32_t> words, std::int32_t count)
{
    return ToBoolArray(ToBitArray(words, count), count);
}

std::vector<bool> BitArrayUtils::ToBoolArray(const BitArray& bits, std::int32_t count)
{
    std::vector<bool> bools(count > 0 ? static_cast<std::size_t>(count) : 0, false);
    const std::size_t shared = std::min(bools.size(), bits.Length());
    for (std::size_t i = 0; i < shared; ++i)
        bools[i] = bits.Get(i);
    return bools;
}

std::vector<std::int32_t> BitArrayUtils::ToIntArray(const BitArray& bits, std::int32_t count)
{
    // The count can only lengthen the output, so no bit is dropped: 70 bits with a count of 0
    // still give 3 words.
    const std::size_t length = std::max(bits.Length(), count > 0 ? static_cast<std::size_t>(count) : 0);
    std::vector<std::int32_t> words((length + 31) / 32, 0);
    const auto source = bits.Words();
    for (std::size_t i = 0; i < words.size(); ++i)
    {
        const std::size_t wide = i / 2;
        if (wide >= source.size())
            break;
        // Each 64-bit word yields two stored words, the low half at even i and the high half at
        // odd i. For 70 bits, words 0 and 1 come from source[0] and word 2 from the low half of
        // source[1].
        const auto half = static_cast<std::uint32_t>(source[wide] >> ((i % 2) * 32));
        words[i] = static_cast<std::int32_t>(half);
    }
    return words;
}

std::vector<std::int32_t> BitArrayUtils::ToIntArray(const std::vector<bool>& bools)
{
    return ToIntArray(ToBitArray(bools), static_cast<std::int32_t>(bools.size()));
}

std::int32_t BitArrayUtils::GetCardinality(const BitArray& bits)
{
    return static_cast<std::int32_t>(bits.Count());
}

BitArray BitArrayUtils::Combine(const BitArray& b1, const BitArray& b2, Operation operation)
{
    BitArray result = b1;
    BitArray other = b2;
    // The word operations refuse unequal lengths, so a copy of b2 is fitted first. With 3 bits in
    // b1 and 5 in b2, bits 3 and 4 of b2 are lost, even in a union.
    other.Resize(b1.Length());
    switch (operation)
    {
    case Operation::Union:
        result.OrWith(other);
        break;
    case Operation::Intersection:
        result.AndWith(other);
        break;
    case Operation::Difference:
        result.AndNotWith(other);
        break;
    }
    return result;
}

} // namespace Ruvadi::Avatar
