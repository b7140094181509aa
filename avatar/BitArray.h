#pragma once
// A packed sequence of bits with an explicit length: one bit per triangle of a mesh in the masks that hide
// triangles. Bits are held in 64-bit words, least significant bit first; the bits of the last word past the length
// are always clear, so whole-word operations never see them. Plain value.
//
//     BitArray hidden(70);
//     hidden.Set(69, true);
//     hidden.OrWith(other); // other must have the same length

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace Ruvadi::Avatar
{

class BitArray
{
public:
    using Word = std::uint64_t;
    static constexpr std::size_t kWordBits = 64;

    BitArray() = default;
    // `length` clear bits.
    explicit BitArray(std::size_t length) : m_words(WordCount(length), 0), m_length(length) {}

    [[nodiscard]] static constexpr std::size_t WordCount(std::size_t length)
    {
        return (length + kWordBits - 1) / kWordBits;
    }

    [[nodiscard]] std::size_t Length() const { return m_length; }
    // False for an index at or past the length.
    [[nodiscard]] bool Get(std::size_t index) const
    {
        return index < m_length && ((m_words[index / kWordBits] >> (index % kWordBits)) & 1U) != 0;
    }
    // Ignored for an index at or past the length.
    void Set(std::size_t index, bool value)
    {
        if (index >= m_length)
            return;
        const Word bit = Word{1} << (index % kWordBits);
        if (value)
            m_words[index / kWordBits] |= bit;
        else
            m_words[index / kWordBits] &= ~bit;
    }
    // Cuts or pads (with clear bits) to the new length.
    void Resize(std::size_t length);

    // The words; bits past the length read clear.
    [[nodiscard]] std::span<const Word> Words() const { return m_words; }

    // Word by word; both arrays must have the same length (another length leaves this array unchanged and gives
    // false).
    bool OrWith(const BitArray& other);
    bool AndWith(const BitArray& other);
    bool AndNotWith(const BitArray& other);

    // The number of set bits.
    [[nodiscard]] std::size_t Count() const;

    friend bool operator==(const BitArray& a, const BitArray& b) = default;

private:
    void ClearTail();

    std::vector<Word> m_words;
    std::size_t m_length = 0;
};

} // namespace Ruvadi::Avatar
