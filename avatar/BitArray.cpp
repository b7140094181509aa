/*
 * Combines, counts and resizes packed bits a whole word at a time. This relies on the bits past
 * the length staying clear: Count and the defaulted equality read full words, so a stray bit there
 * would change their results.
 */
#include "avatar/BitArray.h"

#include <bit>

namespace Ruvadi::Avatar
{

void BitArray::Resize(std::size_t length)
{
    m_words.resize(WordCount(length), 0);
    m_length = length;
    ClearTail();
}

bool BitArray::OrWith(const BitArray& other)
{
    if (other.m_length != m_length)
        return false;
    for (std::size_t i = 0; i < m_words.size(); ++i)
        m_words[i] |= other.m_words[i];
    return true;
}

bool BitArray::AndWith(const BitArray& other)
{
    if (other.m_length != m_length)
        return false;
    for (std::size_t i = 0; i < m_words.size(); ++i)
        m_words[i] &= other.m_words[i];
    return true;
}

bool BitArray::AndNotWith(const BitArray& other)
{
    if (other.m_length != m_length)
        return false;
    // The inverted word has ones past the length, but this array's clear tail keeps them out.
    for (std::size_t i = 0; i < m_words.size(); ++i)
        m_words[i] &= ~other.m_words[i];
    return true;
}

std::size_t BitArray::Count() const
{
    std::size_t count = 0;
    for (const Word word : m_words)
        count += static_cast<std::size_t>(std::popcount(word));
    return count;
}

void BitArray::ClearTail()
{
    // For length 70, used is 6 and the mask is 63, which keeps bits 64 to 69. At a multiple of 64
    // the last word is full and stays whole.
    const std::size_t used = m_length % kWordBits;
    if (used != 0 && !m_words.empty())
        m_words.back() &= (Word{1} << used) - 1;
}

} // namespace Ruvadi::Avatar
