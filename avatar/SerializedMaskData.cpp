/*
 * Packs mask bits into 32-bit words and converts them to and from a byte form: bit count, word
 * count, then the words, each four bytes with the lowest first. Decode accepts only input whose
 * counts and length agree exactly, and otherwise returns a text saying what is wrong.
 */
#include "avatar/SerializedMaskData.h"

#include "avatar/BitArrayUtils.h"

#include <cstring>

namespace Ruvadi::Avatar
{

namespace
{

constexpr std::size_t kHeaderBytes = 8;

// Rounds up to whole words: 32 bits need 1, 33 need (33 + 31) / 32 = 2. Zero and negative counts
// need none.
std::size_t WordsFor(std::int32_t count)
{
    return count > 0 ? (static_cast<std::size_t>(count) + 31) / 32 : 0;
}

// Shifting the unsigned form keeps the byte order independent of the platform: 258 is written as
// 2, 1, 0, 0.
void PutInt(std::vector<std::uint8_t>& out, std::int32_t value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>(bits >> shift));
}

// Does no range check; Decode makes sure that four bytes exist at the offset before calling.
std::int32_t GetInt(std::span<const std::uint8_t> bytes, std::size_t at)
{
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < 4; ++i)
        bits |= static_cast<std::uint32_t>(bytes[at + i]) << (8 * i);
    return static_cast<std::int32_t>(bits);
}

} // namespace

SerializedMaskData::SerializedMaskData(std::int32_t count) : Flags(WordsFor(count), 0), Count(count > 0 ? count : 0) {}

SerializedMaskData::SerializedMaskData(const BitArray& bits, std::int32_t count)
    : Flags(BitArrayUtils::ToIntArray(bits, count)), Count(std::max(count, static_cast<std::int32_t>(bits.Length())))
{
}

SerializedMaskData::SerializedMaskData(const std::vector<bool>& bools)
    : Flags(BitArrayUtils::ToIntArray(bools)), Count(static_cast<std::int32_t>(bools.size()))
{
}

BitArray SerializedMaskData::ToBitArray() const
{
    return BitArrayUtils::ToBitArray(Flags, Count);
}

std::vector<bool> SerializedMaskData::ToBoolArray() const
{
    return BitArrayUtils::ToBoolArray(ToBitArray(), Count);
}

bool SerializedMaskData::IsWellFormed() const
{
    return Count >= 0 && Flags.size() == WordsFor(Count);
}

std::vector<std::uint8_t> SerializedMaskData::Encode() const
{
    std::vector<std::uint8_t> out;
    out.reserve(kHeaderBytes + Flags.size() * 4);
    PutInt(out, Count);
    PutInt(out, static_cast<std::int32_t>(Flags.size()));
    for (const std::int32_t word : Flags)
        PutInt(out, word);
    return out;
}

SerializedMaskData::DecodeResult SerializedMaskData::Decode(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() < kHeaderBytes)
        return std::string("stored mask too short: ") + std::to_string(bytes.size()) + " bytes, need 8";
    const std::int32_t count = GetInt(bytes, 0);
    const std::int32_t wordCount = GetInt(bytes, 4);
    if (count < 0)
        return std::string("stored mask has a negative count ") + std::to_string(count);
    // The word count is redundant and must match the bit count: 40 bits go with exactly 2 words.
    if (wordCount < 0 || static_cast<std::size_t>(wordCount) != WordsFor(count))
    {
        return std::string("stored mask of ") + std::to_string(count) + " bits holds " + std::to_string(wordCount) +
               " words, expected " + std::to_string(WordsFor(count));
    }
    const std::size_t words = static_cast<std::size_t>(wordCount);
    // Dividing the bytes present, and testing that first, keeps words * 4 from overflowing. The
    // exact size test then also rejects trailing bytes: 2 words need 8 + 8 = 16 bytes.
    const std::size_t available = (bytes.size() - kHeaderBytes) / 4;
    if (words > available || bytes.size() != kHeaderBytes + words * 4)
    {
        return std::string("stored mask of ") + std::to_string(words) + " words has " +
               std::to_string(bytes.size() - kHeaderBytes) + " bytes of words";
    }
    SerializedMaskData data;
    data.Count = count;
    data.Flags.resize(words);
    for (std::size_t i = 0; i < words; ++i)
        data.Flags[i] = GetInt(bytes, kHeaderBytes + i * 4);
    // Writers leave the bits past the count clear; a reader ignores them, so they are dropped here.
    const std::size_t used = static_cast<std::size_t>(count) % 32;
    // For 40 bits used is 8, so the last word keeps its low 8 bits. At 0 the last word is full, or
    // there is no word at all and back() must not be called.
    if (used != 0)
        data.Flags.back() =
            static_cast<std::int32_t>(static_cast<std::uint32_t>(data.Flags.back()) & ((1U << used) - 1));
    return data;
}

} // namespace Ruvadi::Avatar
