#pragma once
// The stored form of one bit array of a mask: the number of bits and (count + 31) / 32 words, bit i being bit
// (i mod 32) of word i / 32, least significant bit first. Bits of the last word past the count carry no meaning:
// readers ignore them, writers leave them clear. Plain value.

#include "avatar/BitArray.h"

#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace Ruvadi::Avatar
{

class SerializedMaskData
{
public:
    SerializedMaskData() = default;
    // `count` clear bits (a negative count is taken as 0).
    explicit SerializedMaskData(std::int32_t count);
    // The bits of `bits`, at least `count` of them.
    SerializedMaskData(const BitArray& bits, std::int32_t count);
    explicit SerializedMaskData(const std::vector<bool>& bools);

    [[nodiscard]] BitArray ToBitArray() const;
    [[nodiscard]] std::vector<bool> ToBoolArray() const;

    // True when the count is not negative and there are exactly (count + 31) / 32 words: the only form that is
    // read. Anything else is a damaged asset.
    [[nodiscard]] bool IsWellFormed() const;

    // The bytes of the stored form: the count, the word count, then the words, each a little-endian 32-bit
    // integer.
    [[nodiscard]] std::vector<std::uint8_t> Encode() const;
    // The stored form back from bytes; a clear error for a short input, a negative count, a word count that does
    // not match the count, or bytes left over. Never reads past the input.
    using DecodeResult = std::variant<SerializedMaskData, std::string>;
    [[nodiscard]] static DecodeResult Decode(std::span<const std::uint8_t> bytes);

    std::vector<std::int32_t> Flags;
    std::int32_t Count = 0;
};

} // namespace Ruvadi::Avatar
