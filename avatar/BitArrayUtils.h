#pragma once
// Conversions between the bit arrays of masks, their stored form (32-bit words, bit i in bit i mod 32 of word i / 32,
// least significant bit first) and arrays of bools, and the combination of two bit arrays. Stateless.

#include "avatar/BitArray.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Ruvadi::Avatar
{

class BitArrayUtils
{
public:
    enum class Operation : std::int32_t
    {
        Union = 0,
        Intersection = 1,
        Difference = 2,
    };

    BitArrayUtils() = delete;

    // The bits of the words, cut or padded with clear bits to `count` (a negative count gives an empty array).
    [[nodiscard]] static BitArray ToBitArray(std::span<const std::int32_t> words, std::int32_t count);
    // One bit per bool.
    [[nodiscard]] static BitArray ToBitArray(const std::vector<bool>& bools);
    // `count` bools: the bits of the words first, then false.
    [[nodiscard]] static std::vector<bool> ToBoolArray(std::span<const std::int32_t> words, std::int32_t count);
    // `count` bools: the array's bits first, then false.
    [[nodiscard]] static std::vector<bool> ToBoolArray(const BitArray& bits, std::int32_t count);
    // (count + 31) / 32 words holding the bits; a count below the array's length is raised to it. Bits past the
    // array are clear.
    [[nodiscard]] static std::vector<std::int32_t> ToIntArray(const BitArray& bits, std::int32_t count);
    [[nodiscard]] static std::vector<std::int32_t> ToIntArray(const std::vector<bool>& bools);
    // The number of set bits among the first Length() bits.
    [[nodiscard]] static std::int32_t GetCardinality(const BitArray& bits);
    // A new array: b1 or b2, b1 and b2, or b1 and not b2. The inputs are unchanged. Of unequal lengths, the result
    // has b1's length and b2 reads as clear past its own end.
    [[nodiscard]] static BitArray Combine(const BitArray& b1, const BitArray& b2, Operation operation);
};

} // namespace Ruvadi::Avatar
